#pragma once
// The test host's side of the interface: its own host record, the loaded
// library's entry and factory, and one plug-in instance at a time, reached
// only through the records the library hands out.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "abi/clap/entry.h"
#include "abi/clap/ext/audio_ports.h"
#include "abi/clap/ext/params.h"
#include "abi/clap/ext/state.h"
#include "abi/clap/plugin.h"
#include "abi/clap/process.h"

namespace claphost {

// The library's entry, loaded once by main before any check runs.
const clap::PluginEntry& entry();
void setEntry(const clap::PluginEntry* loaded);
// Loads the library at path and sets its entry; throws with the loader's
// message when it cannot.
void useLibrary(const char* path);

// The host record handed to create_plugin: it offers no extension.
const clap::Host& hostRecord();

// init, the plug-in factory, and deinit when done.
class Session {
public:
    Session();
    ~Session() { entry().deinit(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    const clap::PluginFactory& factory() const { return *plugins; }

private:
    const clap::PluginFactory* plugins;
};

// One instance of the factory's plug-in, created and initialised; destroyed,
// deactivated first if need be, when the check is done with it.
class Instance {
public:
    explicit Instance(const Session& session);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    const clap::Plugin* operator->() const { return plugin; }
    const clap::Plugin* get() const { return plugin; }

    template <class Extension>
    const Extension& extension(const char* id) const {
        const void* found = plugin->getExtension(plugin, id);
        if (!found) throw std::runtime_error(std::string("no extension ") + id);
        return *static_cast<const Extension*>(found);
    }
    const clap::PluginParams& params() const { return extension<clap::PluginParams>(clap::kExtParams); }
    const clap::PluginState& state() const { return extension<clap::PluginState>(clap::kExtState); }
    const clap::PluginAudioPorts& audioPorts() const {
        return extension<clap::PluginAudioPorts>(clap::kExtAudioPorts);
    }

    // activate and start_processing, as a host does before the first block.
    void startAudio(uint32_t maxFrames = 4096);
    int32_t process(const clap::Process& block) const { return plugin->process(plugin, &block); }

    double value(clap::Id id) const;

private:
    const clap::Plugin* plugin;
    bool active = false;
    bool processing = false;
};

}  // namespace claphost
