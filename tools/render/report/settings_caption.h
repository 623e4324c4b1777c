#pragma once
// The line under the picture's heading that says what made the output: the
// effect's name and each parameter as the plug-in itself displays it, as a
// host's generic editor shows them.

#include <string>

namespace render {

class PluginInstance;

// "Quellane: Soar 0.300000, Un/Wide 0.699999; 32-bit processing": the texts
// as the plug-in gives them, their padding trimmed and control characters
// spelled out.
std::string settingsCaption(const PluginInstance& plugin, bool doublePrecision);

}  // namespace render
