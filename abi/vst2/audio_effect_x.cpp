/*
 * Answers host requests by calling the virtual methods an effect overrides; opcodes without a case
 * here go on to AudioEffect::dispatcher.
 */
#include "audio_effect_x.h"

#include "opcodes.h"

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) {
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case effGetPlugCategory:
        return getPlugCategory();
    case effGetEffectName:
        // The null test comes first, so getEffectName is not called without a buffer; a null
        // buffer answers 0, as an unwritten name does.
        return text && getEffectName(text) ? 1 : 0;
    case effGetVendorString:
        return text && getVendorString(text) ? 1 : 0;
    case effGetProductString:
        return text && getProductString(text) ? 1 : 0;
    case effGetVendorVersion:
        return getVendorVersion();
    case effCanDo:
        return text ? canDo(text) : 0;
    case effGetVstVersion:
        return kVstVersion;
    case effGetCurrentMidiProgram:
        return -1;
    case effGetSpeakerArrangement:
        // No arrangement of its own: the host's two places get null.
        if (value) *reinterpret_cast<void**>(value) = nullptr;
        if (ptr) *static_cast<void**>(ptr) = nullptr;
        return 0;
    case effSetTotalSampleToProcess:
        return value;
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

void AudioEffectX::resume() {
    // A writable array, since canDo takes a non-const char* and a string literal would not
    // convert.
    char wantsMidi[] = "receiveVstMidiEvent";
    // Compares with 1 because -1, meaning cannot, would also pass a plain truth test.
    if (canDo(wantsMidi) == 1 && audioMaster) {
        audioMaster(&cEffect, audioMasterWantMidi, 0, 1, nullptr, 0.0f);
    }
}
