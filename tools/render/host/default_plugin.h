#pragma once
// Where quellane-render finds Quellane.so when no --plugin is given.

#include <string>

namespace render {

// Quellane.so beside the executable if there is one, else the one named at
// build time: the one built together with the tool, or for a packaged build
// the installed one. Throws RenderError if neither exists.
std::string defaultPluginPath();

// The path named at build time, for the help text.
std::string builtInPluginPath();

}  // namespace render
