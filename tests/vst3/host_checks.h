#pragma once
// The VST 3 host-level checks, as tables of named checks that run the same
// on Linux (CTest) and on Windows (a console program under Wine). They meet
// the module only through its exports and its factory.

#include <string>
#include <vector>

#include "check_runner.h"
#include "tests/hosts/vst3/counted.h"
#include "tests/hosts/vst3/module.h"
#include "tests/hosts/vst3/plugin_instance.h"

namespace vst3checks {

// The module under test, loaded once for the whole run.
vst3host::LoadedModule& loaded();
// Its factory.
inline vst3::IPluginFactory& factory() { return *loaded().factory; }

// The class ID of Quellane's audio module as hosts see it on this platform.
const char* quellaneClassId();

// A new, initialized instance of Quellane; f records why it could not be made.
bool openQuellane(vst3host::PluginInstance& instance, checks::Findings& f);

std::vector<checks::Check> factoryChecks();
std::vector<checks::Check> componentChecks();
std::vector<checks::Check> parameterChecks();
std::vector<checks::Check> stateChecks();
std::vector<checks::Check> audioChecks();
// The native build's audio cases (tests/hosts/windows/audio_cases.h), played with
// each block's values as changes at its first sample: the same bits on every
// platform. Scenarios with values beyond 0..1, which VST 3 cannot carry, are left out.
std::vector<checks::Check> audioCaseChecks(const char* casesFile);
// Any module's audio classes: what a host reads of them, and audio through one.
std::vector<checks::Check> thirdPartyChecks();

}  // namespace vst3checks

namespace vst3checks {

// UTF-16 text up to its 0 unit (or capacity units) as 8-bit text, any unit
// beyond ASCII as '?'.
inline std::string narrow(const vst3::char16* text, size_t capacity) {
    std::string out;
    for (size_t i = 0; i < capacity && text[i]; ++i) out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

// One queryInterface question and whether the object must answer it.
struct InterfaceCase {
    const char* name;
    const char* id;
    bool answered;
};

// Asks object each case's ID: an answer where one is due with a pointer
// stored, else kNoInterface with null stored. Answers the pointers given,
// in case order (null where none), each released again.
std::vector<void*> expectInterfaces(checks::Findings& f, vst3::FUnknown& object,
                                    const std::vector<InterfaceCase>& cases);

inline std::string bounded(const char* text, size_t capacity) {
    size_t n = 0;
    while (n < capacity && text[n]) ++n;
    return std::string(text, n);
}

}  // namespace vst3checks
