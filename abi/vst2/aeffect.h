#pragma once
// The AEffect record: the one structure a VST 2.4 host and a plug-in share.
// Its layout is a binary contract that hosts hard-code, so every field keeps
// its place; the static_asserts below pin it for 64-bit and 32-bit targets.

#include <cstddef>
#include <cstdint>

// Every entry of the record, the entry point and the host callback use the C
// calling convention; only 32-bit x86 Windows needs to say so.
#if defined(_WIN32) && !defined(_WIN64)
#define VST_CALL __cdecl
#else
#define VST_CALL
#endif

struct AEffect;

using HostCallback = intptr_t(VST_CALL*)(AEffect* effect, int32_t opcode, int32_t index,
                                         intptr_t value, void* ptr, float opt);
using DispatcherProc = intptr_t(VST_CALL*)(AEffect* effect, int32_t opcode, int32_t index,
                                           intptr_t value, void* ptr, float opt);
using ProcessProc = void(VST_CALL*)(AEffect* effect, float** inputs, float** outputs,
                                    int32_t sampleFrames);
using ProcessDoubleProc = void(VST_CALL*)(AEffect* effect, double** inputs, double** outputs,
                                          int32_t sampleFrames);
using SetParameterProc = void(VST_CALL*)(AEffect* effect, int32_t index, float value);
using GetParameterProc = float(VST_CALL*)(AEffect* effect, int32_t index);

// The four characters 'VstP', most significant byte first.
inline constexpr int32_t kEffectMagic = 0x56737450;

#if defined(_WIN32)
#pragma pack(push, 8)
#endif

struct AEffect {
    int32_t magic;                  // kEffectMagic; hosts refuse a record without it
    DispatcherProc dispatcher;      // every request that is not audio or a parameter value
    ProcessProc process;            // the old accumulating call; hosts of 2.4 do not use it
    SetParameterProc setParameter;  // may be called from any thread, during processing too
    GetParameterProc getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;                  // effFlags... bits
    intptr_t reserved[2];           // zero
    int32_t initialDelay;           // latency in frames
    int32_t unusedQualities[2];     // zero
    float ioRatio;
    void* object;                   // the plug-in's pointer back to its instance
    void* user;                     // the host's own; the plug-in never touches it
    int32_t uniqueID;               // four characters that identify the plug-in
    int32_t version;
    ProcessProc processReplacing;
    ProcessDoubleProc processDoubleReplacing;
    char future[56];                // zero
};

#if defined(_WIN32)
#pragma pack(pop)
#endif

#if INTPTR_MAX == INT64_MAX
static_assert(sizeof(AEffect) == 192);
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, reserved) == 64);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, processDoubleReplacing) == 128);
static_assert(offsetof(AEffect, future) == 136);
#else
static_assert(sizeof(AEffect) == 144);
static_assert(offsetof(AEffect, dispatcher) == 4);
static_assert(offsetof(AEffect, numPrograms) == 20);
static_assert(offsetof(AEffect, flags) == 36);
static_assert(offsetof(AEffect, reserved) == 40);
static_assert(offsetof(AEffect, initialDelay) == 48);
static_assert(offsetof(AEffect, ioRatio) == 60);
static_assert(offsetof(AEffect, object) == 64);
static_assert(offsetof(AEffect, uniqueID) == 72);
static_assert(offsetof(AEffect, processReplacing) == 80);
static_assert(offsetof(AEffect, processDoubleReplacing) == 84);
static_assert(offsetof(AEffect, future) == 88);
#endif
