#pragma once
// Loading the plug-in library whose path a test program is given, for the
// whole run; entryPoint (plugin_host.h) then reads its exports.

#include <string>

namespace testhost {

// Answers an empty text, or why the library could not be loaded.
std::string loadPlugin(const char* path);

}  // namespace testhost
