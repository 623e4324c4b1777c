// The instance's life cycle. The effect holds nothing that depends on the
// sample rate, the block size or whether it is processing, and allocates
// nothing after it is made: every activation and start succeeds, in any
// order a host makes them, and the audio thread's calls take no lock.

#include "instance.h"

#include <cstring>
#include <new>

#include "block_process.h"

namespace quellane::clap_shell {

namespace {

bool CLAP_CALL init(const clap::Plugin*) { return true; }

void CLAP_CALL destroy(const clap::Plugin* plugin) { delete &instanceOf(plugin); }

bool CLAP_CALL activate(const clap::Plugin*, double, uint32_t, uint32_t) { return true; }

void CLAP_CALL deactivate(const clap::Plugin*) {}

bool CLAP_CALL startProcessing(const clap::Plugin*) { return true; }

void CLAP_CALL stopProcessing(const clap::Plugin*) {}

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

const clap::Plugin* createInstance() {
    auto* instance = new (std::nothrow) Instance{
        {&descriptor(), nullptr, init, destroy, activate, deactivate, startProcessing,
         stopProcessing, reset, process, extension, onMainThread},
        Engine(),
    };
    if (!instance) return nullptr;
    instance->plugin.pluginData = instance;
    return &instance->plugin;
}

}  // namespace quellane::clap_shell
