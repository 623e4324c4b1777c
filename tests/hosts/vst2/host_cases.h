#pragma once
// The tables of cases that every test host checks against the loaded
// library, on Linux and on Windows alike.

#include <cstdint>
#include <limits>

#include "display_cases.h"
#include "abi/vst2/effect_flags.h"
#include "abi/vst2/opcodes.h"

namespace testhost {

// A dispatcher request and the answer it must get.
struct Request {
    const char* name;
    int32_t opcode;
    int32_t index;
    intptr_t value;
    intptr_t answer;
};

inline const Request kRequests[] = {
    {"open", effOpen, 0, 0, 0},
    {"get_program", effGetProgram, 0, 0, 0},
    {"set_program", effSetProgram, 0, 3, 0},
    {"set_sample_rate", effSetSampleRate, 0, 0, 0},
    {"set_block_size", effSetBlockSize, 0, 512, 0},
    {"mains_on", effMainsChanged, 0, 1, 0},
    {"mains_off", effMainsChanged, 0, 0, 0},
    {"edit_get_rect", effEditGetRect, 0, 0, 0},
    {"edit_open", effEditOpen, 0, 0, 0},
    {"edit_idle", effEditIdle, 0, 0, 0},
    {"identify", effIdentify, 0, 0, 0x4E764566},
    {"can_be_automated_0", effCanBeAutomated, 0, 0, 1},
    {"can_be_automated_99", effCanBeAutomated, 99, 0, 1},
    {"plug_category", effGetPlugCategory, 0, 0, kPlugCategEffect},
    {"vendor_version", effGetVendorVersion, 0, 0, 1000},
    {"vst_version", effGetVstVersion, 0, 0, 2400},
    {"current_midi_program", effGetCurrentMidiProgram, 0, 0, -1},
    {"total_samples", effSetTotalSampleToProcess, 0, 123456, 123456},
    {"start_process", effStartProcess, 0, 0, 0},
    {"stop_process", effStopProcess, 0, 0, 0},
    {"set_bypass", effSetBypass, 0, 1, 0},
    {"process_precision", effSetProcessPrecision, 0, 1, 0},
    {"parameter_properties", effGetParameterProperties, 0, 0, 0},
    {"tail_size", effGetTailSize, 0, 0, 0},
    {"unknown_200", 200, 0, 0, 0},
    {"unknown_negative", -1, 0, 0, 0},
};

// Requests whose buffer is null: each answers 0 and writes nothing.
inline const int32_t kBufferRequests[] = {
    effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay,
    effGetParamName,   effGetChunk,       effSetChunk,      effGetEffectName,
    effGetVendorString, effGetProductString, effCanDo,      effGetSpeakerArrangement,
};

// canDo answers only exact texts.
struct Capability {
    const char* text;
    intptr_t answer;
};

inline const Capability kCapabilities[] = {
    {"x2in2out", 1},   {"plugAsChannelInsert", 1}, {"plugAsSend", 1},
    {"X2in2out", -1},  {"x2in2out ", -1},          {"x2in", -1},
    {"", -1},          {"receiveVstMidiEvent", -1}, {"sendVstMidiEvent", -1},
    {"bypass", -1},
};

// The name and display of each parameter right after construction.
struct ParameterTexts {
    int32_t index;
    const char* name;
    const char* display;
};

inline const ParameterTexts kParameterTexts[] = {
    {0, "Soar", "0.000000"},
    {1, "Un/Wide", "0.500000"},
};

// A restored chunk and the parameters it leaves. A NaN cannot be limited:
// that value stays as it was (0.0 and 0.5 here).
struct Restore {
    float soar, unWide;
    float wantSoar, wantUnWide;
};

inline const Restore kRestores[] = {
    {1.5f, -0.25f, 1.0f, 0.0f},
    {0.25f, 0.75f, 0.25f, 0.75f},
    {0.0f, 1.0f, 0.0f, 1.0f},
    {-0.0f, 1.0f, -0.0f, 1.0f},
    {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1.0f, 0.0f},
    {std::numeric_limits<float>::quiet_NaN(), 0.9f, 0.0f, 0.9f},
    {0.3f, std::numeric_limits<float>::quiet_NaN(), 0.3f, 0.5f},
};

}  // namespace testhost
