#pragma once
// "--info": what a host learns about an effect from its record and its
// answers to the usual requests.

#include <ostream>

namespace render {

class PluginInstance;

void printEffectInfo(const PluginInstance& plugin, std::ostream& out);

}  // namespace render
