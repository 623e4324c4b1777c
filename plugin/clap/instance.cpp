// The instance's life cycle. The host keeps to the threads and states each
// call is made in; the flags only keep a host that does not from leaving the
// instance in a state it cannot leave.

#include "instance.h"

#include <cstring>
#include <new>

#include "block_process.h"

namespace quellane::clap_shell {

namespace {

bool CLAP_CALL init(const clap::Plugin*) { return true; }

void CLAP_CALL destroy(const clap::Plugin* plugin) { delete &instanceOf(plugin); }

// Nothing depends on the sample rate or the block size, and nothing is
// allocated for processing: any activation succeeds.
bool CLAP_CALL activate(const clap::Plugin* plugin, double, uint32_t, uint32_t) {
    instanceOf(plugin).active = true;
    return true;
}

void CLAP_CALL deactivate(const clap::Plugin* plugin) {
    Instance& instance = instanceOf(plugin);
    instance.active = false;
    instance.processing = false;
}

bool CLAP_CALL startProcessing(const clap::Plugin* plugin) {
    instanceOf(plugin).processing = true;
    return true;
}

void CLAP_CALL stopProcessing(const clap::Plugin* plugin) { instanceOf(plugin).processing = false; }

// The effect has no delay line or filter to clear; the noise goes on.
void CLAP_CALL reset(const clap::Plugin*) {}

int32_t CLAP_CALL process(const clap::Plugin* plugin, const clap::Process* block) {
    return processBlock(instanceOf(plugin).engine, block);
}

const void* CLAP_CALL extension(const clap::Plugin*, const char* id) {
    if (!id) return nullptr;
    if (std::strcmp(id, clap::kExtAudioPorts) == 0) return &kAudioPorts;
    if (std::strcmp(id, clap::kExtParams) == 0) return &kParams;
    if (std::strcmp(id, clap::kExtState) == 0) return &kState;
    return nullptr;
}

void CLAP_CALL onMainThread(const clap::Plugin*) {}

}  // namespace

const clap::Plugin* createInstance(const clap::Host* host) {
    auto* instance = new (std::nothrow) Instance{
        {&descriptor(), nullptr, init, destroy, activate, deactivate, startProcessing,
         stopProcessing, reset, process, extension, onMainThread},
        host,
        Engine(),
    };
    if (!instance) return nullptr;
    instance->plugin.pluginData = instance;
    return &instance->plugin;
}

}  // namespace quellane::clap_shell
