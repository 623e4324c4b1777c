#pragma once
// The 2.x extensions of the base: names, category, capabilities and the
// requests added after version 1.

#include <cstdint>

#include "audio_effect.h"

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(HostCallback host, int32_t programCount, int32_t paramCount)
        : AudioEffect(host, programCount, paramCount) {}

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                        float opt) override;

    // Switching on asks whether the effect wants MIDI, and tells the host if so.
    void resume() override;

    // Names are at most 64 characters and a NUL; true when one was written.
    virtual bool getEffectName(char* /*name*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual bool getProductString(char* /*text*/) { return false; }
    virtual int32_t getVendorVersion() { return 0; }

    // 1: can do, -1: cannot, 0: does not know.
    virtual intptr_t canDo(char* /*text*/) { return 0; }
    virtual int32_t getPlugCategory() { return kPlugCategUnknown; }
};
