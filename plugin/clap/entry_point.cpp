// The library's one export, clap_entry, and the plug-in factory behind it.

#include <cstring>

#include "abi/clap/entry.h"
#include "instance.h"

namespace {

using quellane::clap_shell::descriptor;

// The library holds nothing that init would set up or deinit release: the
// factory and descriptor are constants, and each instance owns all it uses.
// So any number of init and deinit calls, paired or not, leave it as it was,
// as a wrapper and its host both calling them need.
bool CLAP_CALL init(const char* /*pluginPath*/) { return true; }

void CLAP_CALL deinit() {}

uint32_t CLAP_CALL pluginCount(const clap::PluginFactory*) { return 1; }

const clap::PluginDescriptor* CLAP_CALL pluginDescriptor(const clap::PluginFactory*, uint32_t index) {
    return index == 0 ? &descriptor() : nullptr;
}

const clap::Plugin* CLAP_CALL createPlugin(const clap::PluginFactory*, const clap::Host* host,
                                           const char* pluginId) {
    // The instance has no use for the host, but a host that passes none is broken.
    if (!host || !pluginId || std::strcmp(pluginId, descriptor().id) != 0) return nullptr;
    return quellane::clap_shell::createInstance();
}

constexpr clap::PluginFactory kFactory = {pluginCount, pluginDescriptor, createPlugin};

const void* CLAP_CALL factory(const char* factoryId) {
    return factoryId && std::strcmp(factoryId, clap::kPluginFactoryId) == 0 ? &kFactory : nullptr;
}

}  // namespace

#if defined(_WIN32)
#define QUELLANE_EXPORT
#else
#define QUELLANE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" QUELLANE_EXPORT const clap::PluginEntry clap_entry = {clap::kVersion, init, deinit, factory};
