#pragma once
// One Quellane instance as a CLAP host sees it: the engine behind a
// clap::Plugin record, with the extensions it answers.

#include "abi/clap/ext/audio_ports.h"
#include "abi/clap/ext/params.h"
#include "abi/clap/ext/state.h"
#include "abi/clap/plugin.h"
#include "effect/engine.h"

namespace quellane::clap_shell {

struct Instance {
    clap::Plugin plugin;  // the record handed to the host; pluginData points back here
    Engine engine;        // seeded from the creating thread's sequence
};

const clap::PluginDescriptor& descriptor();
// A new instance, or null when out of memory. It never calls the host.
const clap::Plugin* createInstance();

inline Instance& instanceOf(const clap::Plugin* plugin) {
    return *static_cast<Instance*>(plugin->pluginData);
}

extern const clap::PluginAudioPorts kAudioPorts;
extern const clap::PluginParams kParams;
extern const clap::PluginState kState;

}  // namespace quellane::clap_shell
