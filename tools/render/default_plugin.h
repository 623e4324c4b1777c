#pragma once
// Where quellane-render finds Quellane.so when no --plugin is given.

#include <string>

namespace render {

// Quellane.so beside the executable if there is one, else the one built
// together with the tool. Throws RenderError if neither exists.
std::string defaultPluginPath();

}  // namespace render
