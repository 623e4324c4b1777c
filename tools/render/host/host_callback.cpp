#include "host/host_callback.h"

#include <cstring>

#include "abi/vst2/effect_flags.h"
#include "abi/vst2/opcodes.h"

namespace render {

namespace {

const HostContext* contextOf(const AEffect* effect) {
    return effect != nullptr ? static_cast<const HostContext*>(effect->user) : nullptr;
}

intptr_t copyName(void* ptr, const char* name) {
    if (ptr == nullptr) {
        return 0;
    }
    std::strncpy(static_cast<char*>(ptr), name, kNameLength);
    static_cast<char*>(ptr)[kNameLength] = '\0';
    return 1;
}

}  // namespace

// Plug-ins may call this before their record is returned (effect is then
// null or not yet ours) and from any thread; it only reads the context.
intptr_t VST_CALL hostCallback(AEffect* effect, int32_t opcode, int32_t /*index*/,
                               intptr_t /*value*/, void* ptr, float /*opt*/) {
    const HostContext* context = contextOf(effect);
    switch (opcode) {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterGetSampleRate:
        return context != nullptr ? static_cast<intptr_t>(context->sampleRate) : 0;
    case audioMasterGetBlockSize:
        return context != nullptr ? context->blockSize : 0;
    case audioMasterGetVendorString:
        return copyName(ptr, "Quellane");
    case audioMasterGetProductString:
        return copyName(ptr, "quellane-render");
    case audioMasterGetVendorVersion:
        return 1000;
    default:
        // No transport, no automation recording, no editor windows: every
        // other request gets the neutral answer.
        return 0;
    }
}

}  // namespace render
