// Instances coming and going as a host scanning its plug-ins makes them.

#include <string>

#include "allocation_hooks.h"
#include "audio_render.h"
#include "checks.h"
#include "vst2/opcodes.h"

namespace validation {

namespace {

constexpr int kCycles = 1000;

// What a scan asks between opening and closing: names, state, one short block.
void scan(const Instance& instance) {
    char name[256];
    for (int32_t opcode : {effGetEffectName, effGetVendorString, effGetProductString}) {
        instance.dispatch(opcode, 0, 0, name);
    }
    (void)instance.saveState(false);
    Channels<float> in(instance.record()->numInputs, 64);
    Channels<float> out(instance.record()->numOutputs, 64);
    instance.process(in.get(), out.get(), 64);
}

}  // namespace

Outcome openCloseCycles(const LoadedPlugin& plugin) {
    // The first instance may set up what the library keeps while it is loaded.
    { scan(Instance(plugin)); }
    const long before = liveHeapBlocks();
    for (int i = 0; i < kCycles; ++i) {
        scan(Instance(plugin));
    }
    const long left = liveHeapBlocks() - before;
    return {left == 0, std::to_string(kCycles) + " open/close cycles left " +
                           std::to_string(left) + " heap blocks behind"};
}

}  // namespace validation
