#pragma once
// The test host's loader on Windows: LoadLibrary of the DLL the host is told.

#include <string>

namespace testhost {

// Loads the DLL for the whole run; answers an empty text, or why it failed.
std::string loadPlugin(const char* path);

}  // namespace testhost
