// The texts the effect writes into host buffers: exactly the bytes each
// request allows, and none for an index it does not have.

#include <gtest/gtest.h>

#include <string>

#include "host_cases.h"
#include "host_requests.h"
#include "plugin_host.h"
#include "text_probe.h"

// How GoogleTest shows a case: found by argument-dependent lookup.
namespace testhost {
void PrintTo(const ParameterTexts& p, std::ostream* os) { *os << p.name; }
void PrintTo(const Display& d, std::ostream* os) { *os << d.text; }
}  // namespace testhost

namespace {

using testhost::ask;
using testhost::Display;
using testhost::Effect;
using testhost::ParameterTexts;
using testhost::padded;
using testhost::TextProbe;

TEST(Texts, NamesAreTerminatedAndNothingMore) {
    Effect effect;
    EXPECT_EQ(ask(effect, effGetEffectName), padded("Quellane", 9));
    EXPECT_EQ(ask(effect, effGetVendorString), padded("corvask", 8));
    EXPECT_EQ(ask(effect, effGetProductString), padded("corvask Quellane", 17));
    TextProbe probe;
    EXPECT_EQ(effect.dispatch(effGetEffectName, 0, 0, probe.data()), 1);
}

TEST(Texts, ProgramNameIsTwentyFiveBytes) {
    Effect effect;
    EXPECT_EQ(ask(effect, effGetProgramName), padded("Default", 25));

    std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    effect.dispatch(effSetProgramName, 0, 0, thirty.data());
    EXPECT_EQ(ask(effect, effGetProgramName), padded(thirty.substr(0, 24), 25));

    std::string shorter = "Wide";
    effect.dispatch(effSetProgramName, 0, 0, shorter.data());
    EXPECT_EQ(ask(effect, effGetProgramName), padded("Wide", 25));
}

TEST(Texts, ProgramNameIsNotKeptAcrossInstances) {
    std::string name = "Mine";
    {
        Effect effect;
        effect.dispatch(effSetProgramName, 0, 0, name.data());
    }
    Effect fresh;
    EXPECT_EQ(ask(fresh, effGetProgramName), padded("Default", 25));
}

class Parameters : public testing::TestWithParam<ParameterTexts> {};

TEST_P(Parameters, WriteNineBytes) {
    Effect effect;
    const ParameterTexts& p = GetParam();
    EXPECT_EQ(ask(effect, effGetParamName, p.index), padded(p.name, 9));
    EXPECT_EQ(ask(effect, effGetParamLabel, p.index), padded("", 9));
    EXPECT_EQ(ask(effect, effGetParamDisplay, p.index), padded(p.display, 9));
}

INSTANTIATE_TEST_SUITE_P(Both, Parameters, testing::ValuesIn(testhost::kParameterTexts));

TEST(Texts, UnknownIndexesLeaveTheBufferUntouched) {
    Effect effect;
    for (int32_t index : {2, 3, -1, 1000}) {
        for (int32_t opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
            TextProbe probe;
            effect.dispatch(opcode, index, 0, probe.data());
            EXPECT_TRUE(probe.untouched()) << opcode << " " << index;
        }
        EXPECT_EQ(effect->getParameter(effect.record(), index), 0.0f);
    }
}

class Displays : public testing::TestWithParam<Display> {};

TEST_P(Displays, ShowTheStoredValue) {
    Effect effect;
    effect->setParameter(effect.record(), 1, GetParam().value);
    const std::string written = ask(effect, effGetParamDisplay, 1);
    EXPECT_EQ(written, padded(GetParam().text, 9));
}

INSTANTIATE_TEST_SUITE_P(Values, Displays, testing::ValuesIn(testhost::kDisplays));

TEST(Texts, ParametersAreStoredUnchanged) {
    Effect effect;
    for (float value : {1.5f, -0.25f, 1e30f}) {
        effect->setParameter(effect.record(), 0, value);
        EXPECT_EQ(effect->getParameter(effect.record(), 0), value);
    }
    effect->setParameter(effect.record(), 5, 0.3f);  // no such parameter: no effect
    EXPECT_EQ(effect->getParameter(effect.record(), 1), 0.5f);
}

}  // namespace
