// The texts the effect writes into host buffers: exactly the bytes each
// request allows, and none for an index it does not have.

#include <string>

#include "host_cases.h"
#include "host_requests.h"
#include "plugin_host.h"
#include "tests/hosts/console/check.h"
#include "text_probe.h"

// How a case is named: found by argument-dependent lookup.
namespace testhost {
std::string checkName(const ParameterTexts& p) { return p.name; }
std::string checkName(const Display& d) { return d.text; }
}  // namespace testhost

namespace {

using testhost::ask;
using testhost::Display;
using testhost::Effect;
using testhost::ParameterTexts;
using testhost::padded;
using testhost::TextProbe;

// The lengths are the text plus its terminator: 8 + 1 = 9 for the effect name, 7 + 1 = 8 for the
// vendor and 16 + 1 = 17 for the product. A byte written beyond that makes the comparison fail.
CHECK_CASE(Texts, NamesAreTerminatedAndNothingMore) {
    Effect effect;
    CHECK_EQ(ask(effect, effGetEffectName), padded("Quellane", 9));
    CHECK_EQ(ask(effect, effGetVendorString), padded("corvask", 8));
    CHECK_EQ(ask(effect, effGetProductString), padded("corvask Quellane", 17));
    // Asked once more through dispatch itself, because the comparisons above cover the bytes
    // written and not the answer.
    TextProbe probe;
    CHECK_EQ(effect.dispatch(effGetEffectName, 0, 0, probe.data()), 1);
}

CHECK_CASE(Texts, ProgramNameIsTwentyFiveBytes) {
    Effect effect;
    CHECK_EQ(ask(effect, effGetProgramName), padded("Default", 25));

    // 30 characters do not fit: the first 24 are kept and the terminator takes the 25th byte.
    std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    effect.dispatch(effSetProgramName, 0, 0, &thirty[0]);
    CHECK_EQ(ask(effect, effGetProgramName), padded(thirty.substr(0, 24), 25));

    // A short name after a long one: all 25 bytes are compared, so a rest of the longer name
    // behind "Wide" would show.
    std::string shorter = "Wide";
    effect.dispatch(effSetProgramName, 0, 0, &shorter[0]);
    CHECK_EQ(ask(effect, effGetProgramName), padded("Wide", 25));
}

// The first effect is gone before the second is made, so a name held in storage shared by
// instances would turn up in the fresh one.
CHECK_CASE(Texts, ProgramNameIsNotKeptAcrossInstances) {
    std::string name = "Mine";
    {
        Effect effect;
        effect.dispatch(effSetProgramName, 0, 0, &name[0]);
    }
    Effect fresh;
    CHECK_EQ(ask(fresh, effGetProgramName), padded("Default", 25));
}

// Labels are empty, yet the request still writes all nine bytes, unlike the effect's names, which
// end at their terminator.
CHECK_EACH(Parameters, WriteNineBytes, testhost::kParameterTexts, p) {
    Effect effect;
    CHECK_EQ(ask(effect, effGetParamName, p.index), padded(p.name, 9));
    CHECK_EQ(ask(effect, effGetParamLabel, p.index), padded("", 9));
    CHECK_EQ(ask(effect, effGetParamDisplay, p.index), padded(p.display, 9));
}

CHECK_CASE(Texts, UnknownIndexesLeaveTheBufferUntouched) {
    Effect effect;
    // 2 and 3 lie just past the two parameters. -1 catches a check that looks only at the upper
    // bound.
    for (int32_t index : {2, 3, -1, 1000}) {
        for (int32_t opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
            // A new probe for each request, so a write is reported against the opcode and index
            // that caused it.
            TextProbe probe;
            effect.dispatch(opcode, index, 0, probe.data());
            CHECK_TRUE(probe.untouched())
                << opcode << " " << index << " wrote " << probe.written().size() << " bytes";
        }
        // Reading a value at an unknown index answers 0 instead of reaching outside the two
        // parameters.
        CHECK_EQ(effect->getParameter(effect.record(), index), 0.0f);
    }
}

CHECK_EACH(Displays, ShowTheStoredValue, testhost::kDisplays, d) {
    Effect effect;
    // Parameter 1 is set before its display is asked for, so the text has to come from the stored
    // value and not from the default.
    effect->setParameter(effect.record(), 1, d.value);
    const std::string written = ask(effect, effGetParamDisplay, 1);
    CHECK_EQ(written, padded(d.text, 9));
}

CHECK_CASE(Texts, ParametersAreStoredUnchanged) {
    Effect effect;
    // All three lie outside 0 to 1 and must come back exactly, so this interface does not limit
    // values.
    for (float value : {1.5f, -0.25f, 1e30f}) {
        effect->setParameter(effect.record(), 0, value);
        CHECK_EQ(effect->getParameter(effect.record(), 0), value);
    }
    effect->setParameter(effect.record(), 5, 0.3f);  // no such parameter: no effect
    // 0.5 is parameter 1's starting value; a write at index 5 that landed on it would show here.
    CHECK_EQ(effect->getParameter(effect.record(), 1), 0.5f);
}

}  // namespace
