#pragma once
// What this host answers when a plug-in asks it something.

#include "abi/vst2/aeffect.h"

namespace render {

// The host's side of one loaded effect, reached through AEffect::user.
struct HostContext {
    float sampleRate = 44100.0f;
    int32_t blockSize = 512;
};

intptr_t VST_CALL hostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                               void* ptr, float opt);

}  // namespace render
