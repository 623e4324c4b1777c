// Instances coming and going as a host scanning its plug-ins makes them.

#include <string>

#include "allocation_hooks.h"
#include "audio_render.h"
#include "checks.h"
#include "abi/vst2/effect_flags.h"
#include "abi/vst2/opcodes.h"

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

Outcome recordEntries(const LoadedPlugin& plugin) {
    AEffect* effect = plugin.create();
    if (!effect) return {false, "the entry point answered null"};
    if (effect->magic != kEffectMagic) return {false, "the record does not start with the VstP magic"};
    // Checked before anything is called through them: calling a null entry
    // would be the host's crash, not the plug-in's.
    const char* missing = !effect->dispatcher         ? "dispatcher"
                          : !effect->processReplacing ? "processReplacing"
                          : !effect->setParameter     ? "setParameter"
                          : !effect->getParameter     ? "getParameter"
                          : (effect->flags & effFlagsCanDoubleReplacing) && !effect->processDoubleReplacing
                              ? "processDoubleReplacing (effFlagsCanDoubleReplacing is set)"
                              : nullptr;
    if (missing) return {false, std::string("the record's ") + missing + " is null"};
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    return {true, "the VstP magic and every entry a host calls"};
}

}  // namespace validation
