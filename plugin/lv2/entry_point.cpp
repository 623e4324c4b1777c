// The binary's one export, lv2_descriptor, and the descriptor's functions.

#include <lv2/core/lv2.h>

#include <cstring>
#include <new>

#include "instance.h"

namespace {

using quellane::lv2::Instance;

LV2_Handle instantiate(const LV2_Descriptor* descriptor, double /*sampleRate*/,
                       const char* /*bundlePath*/, const LV2_Feature* const* /*features*/) {
    if (!descriptor || !descriptor->URI || std::strcmp(descriptor->URI, quellane::ids::kLv2Uri) != 0) {
        return nullptr;
    }
    return new (std::nothrow) Instance;
}

void connectPort(LV2_Handle instance, uint32_t port, void* location) {
    static_cast<Instance*>(instance)->connect(port, location);
}

// The noise states are the instance's history, but they are never reset:
// suspending and resuming change nothing, in every format.
void activate(LV2_Handle) {}
void deactivate(LV2_Handle) {}

void run(LV2_Handle instance, uint32_t frames) { static_cast<Instance*>(instance)->run(frames); }

void cleanup(LV2_Handle instance) { delete static_cast<Instance*>(instance); }

// No extension: the controls are ports, which hosts save themselves.
const void* extensionData(const char* /*uri*/) { return nullptr; }

const LV2_Descriptor kDescriptor = {quellane::ids::kLv2Uri, instantiate, connectPort, activate,
                                    run, deactivate, cleanup, extensionData};

}  // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index == 0 ? &kDescriptor : nullptr;
}
