#pragma once
// The plug-in factory, the descriptor it lists, the instance a host drives
// and the host's own record that the instance may call back.

#include "version.h"

namespace clap {

struct Process;

struct PluginDescriptor {
    Version clapVersion;
    const char* id;           // unique, reverse-domain style; hosts store it in projects
    const char* name;
    const char* vendor;       // this and the other optional texts may be empty
    const char* url;
    const char* manualUrl;
    const char* supportUrl;
    const char* version;      // e.g. "1.0.0"
    const char* description;
    const char* const* features;  // category, kinds, channels; ended by a null pointer
};

struct Host {
    Version clapVersion;
    void* hostData;  // the host's own
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    // These four are thread-safe. get_extension: not before the instance's init.
    const void*(CLAP_CALL* getExtension)(const Host* host, const char* extensionId);
    void(CLAP_CALL* requestRestart)(const Host* host);
    void(CLAP_CALL* requestProcess)(const Host* host);
    void(CLAP_CALL* requestCallback)(const Host* host);
};

// One instance. The thread each call comes on, and the state it needs, are
// the host's side of the contract:
//   main thread: init, destroy (not active), activate (not active),
//                deactivate (active), on_main_thread
//   audio thread: start_processing (active, not processing), stop_processing
//                (processing), reset (active), process (processing)
//   any thread: get_extension (from init on)
struct Plugin {
    const PluginDescriptor* desc;
    void* pluginData;  // the plug-in's own; the host never touches it
    bool(CLAP_CALL* init)(const Plugin* plugin);
    void(CLAP_CALL* destroy)(const Plugin* plugin);
    // Every later process call has a frame count in [minFrames, maxFrames].
    bool(CLAP_CALL* activate)(const Plugin* plugin, double sampleRate, uint32_t minFrames,
                              uint32_t maxFrames);
    void(CLAP_CALL* deactivate)(const Plugin* plugin);
    bool(CLAP_CALL* startProcessing)(const Plugin* plugin);
    void(CLAP_CALL* stopProcessing)(const Plugin* plugin);
    void(CLAP_CALL* reset)(const Plugin* plugin);
    int32_t(CLAP_CALL* process)(const Plugin* plugin, const Process* process);
    // Null when the extension is not supported; the answer lives until destroy.
    const void*(CLAP_CALL* getExtension)(const Plugin* plugin, const char* extensionId);
    void(CLAP_CALL* onMainThread)(const Plugin* plugin);
};

// Every function is thread-safe. The descriptors live until the entry's deinit.
struct PluginFactory {
    uint32_t(CLAP_CALL* getPluginCount)(const PluginFactory* factory);
    const PluginDescriptor*(CLAP_CALL* getPluginDescriptor)(const PluginFactory* factory,
                                                            uint32_t index);
    // host stays valid until after the instance's destroy; creating must not
    // call it (that waits for the instance's init).
    const Plugin*(CLAP_CALL* createPlugin)(const PluginFactory* factory, const Host* host,
                                           const char* pluginId);
};

}  // namespace clap
