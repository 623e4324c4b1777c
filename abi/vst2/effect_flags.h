#pragma once
// Bits of AEffect::flags and the plug-in categories a host groups effects by.

#include <cstdint>

enum EffectFlags : int32_t {
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,   // processReplacing is filled in
    effFlagsProgramChunks = 1 << 5,  // state is saved as an opaque chunk
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12,  // processDoubleReplacing is filled in
};

enum PlugCategory : int32_t {
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
    kPlugCategAnalysis = 3,
    kPlugCategMastering = 4,
    kPlugCategSpacializer = 5,
    kPlugCategRoomFx = 6,
    kPlugCategSurroundFx = 7,
    kPlugCategRestoration = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell = 10,
    kPlugCategGenerator = 11,
};

// Text buffer sizes hosts provide, not counting the terminating NUL.
inline constexpr int kParamTextLength = 8;
inline constexpr int kProgramNameLength = 24;
inline constexpr int kNameLength = 64;  // effect, vendor and product names
