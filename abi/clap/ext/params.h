#pragma once
// The parameters extension: each parameter's description, its value and
// its text. Values change by events in process, or in flush outside it.

#include "abi/clap/events.h"
#include "abi/clap/plugin.h"

namespace clap {

inline constexpr const char* kExtParams = "clap.params";

enum ParamInfoFlags : uint32_t {
    kParamIsStepped = 0x1,
    kParamIsPeriodic = 0x2,
    kParamIsHidden = 0x4,
    kParamIsReadonly = 0x8,
    kParamIsBypass = 0x10,
    kParamIsAutomatable = 0x20,
    kParamIsAutomatablePerNoteId = 0x40,
    kParamIsAutomatablePerKey = 0x80,
    kParamIsAutomatablePerChannel = 0x100,
    kParamIsAutomatablePerPort = 0x200,
    kParamIsModulatable = 0x400,
    kParamIsModulatablePerNoteId = 0x800,
    kParamIsModulatablePerKey = 0x1000,
    kParamIsModulatablePerChannel = 0x2000,
    kParamIsModulatablePerPort = 0x4000,
    kParamRequiresProcess = 0x8000,
    kParamIsEnum = 0x10000,
};

struct ParamInfo {
    Id id;  // stable forever: projects store automation by it
    uint32_t flags;
    void* cookie;  // handed back in this parameter's events, or null there
    char name[kNameSize];
    char module[kPathSize];  // a '/'-separated group, may be empty
    double minValue;
    double maxValue;
    double defaultValue;
};

// All main thread, but flush: on the audio thread when active, else the main
// thread, and never during process. get_value may overlap process.
struct PluginParams {
    uint32_t(CLAP_CALL* count)(const Plugin* plugin);
    bool(CLAP_CALL* getInfo)(const Plugin* plugin, uint32_t index, ParamInfo* info);
    bool(CLAP_CALL* getValue)(const Plugin* plugin, Id paramId, double* value);
    // The text and its NUL must fit in capacity bytes.
    bool(CLAP_CALL* valueToText)(const Plugin* plugin, Id paramId, double value, char* text,
                                 uint32_t capacity);
    bool(CLAP_CALL* textToValue)(const Plugin* plugin, Id paramId, const char* text,
                                 double* value);
    void(CLAP_CALL* flush)(const Plugin* plugin, const InputEvents* in, const OutputEvents* out);
};

}  // namespace clap
