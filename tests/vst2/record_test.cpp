// What a host reads in the record and what the dispatcher answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vst2/effect_flags.h"
#include "host_cases.h"
#include "plugin_host.h"

// How GoogleTest shows a case: found by argument-dependent lookup.
namespace testhost {
void PrintTo(const Request& r, std::ostream* os) { *os << r.name; }
void PrintTo(const Capability& c, std::ostream* os) { *os << '"' << c.text << '"'; }
}  // namespace testhost

namespace {

using testhost::Capability;
using testhost::Effect;
using testhost::Request;

TEST(Record, HoldsWhatTheEffectDeclares) {
    Effect effect;
    EXPECT_EQ(effect->magic, 0x56737450);
    EXPECT_EQ(effect->numPrograms, 0);
    EXPECT_EQ(effect->numParams, 2);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->flags, 0x10 | 0x20 | 0x1000);
    EXPECT_EQ(effect->initialDelay, 0);
    EXPECT_EQ(effect->ioRatio, 1.0f);
    EXPECT_EQ(effect->uniqueID, 0x716C6E65);
    EXPECT_EQ(effect->version, 1);
    EXPECT_NE(effect->object, nullptr);
    EXPECT_EQ(effect->user, nullptr);
    EXPECT_EQ(effect->reserved[0], 0);
    EXPECT_EQ(effect->reserved[1], 0);
    EXPECT_NE(effect->dispatcher, nullptr);
    EXPECT_NE(effect->process, nullptr);
    EXPECT_NE(effect->setParameter, nullptr);
    EXPECT_NE(effect->getParameter, nullptr);
    EXPECT_NE(effect->processReplacing, nullptr);
    EXPECT_NE(effect->processDoubleReplacing, nullptr);
    for (char c : effect->future) EXPECT_EQ(c, 0);
}

TEST(Record, BothExportsAreOneFunction) {
    ASSERT_NE(testhost::entryPoint("VSTPluginMain"), nullptr);
    EXPECT_EQ(testhost::entryPoint("main"), testhost::entryPoint("VSTPluginMain"));
}

TEST(Record, TwoInstancesDeclareTheSame) {
    Effect a, b;
    EXPECT_NE(a.record(), b.record());
    EXPECT_EQ(a->flags, b->flags);
    EXPECT_EQ(a->uniqueID, b->uniqueID);
    EXPECT_EQ(a->getParameter(a.record(), 0), b->getParameter(b.record(), 0));
    EXPECT_EQ(a->getParameter(a.record(), 1), b->getParameter(b.record(), 1));
}

intptr_t silentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }

TEST(EntryPoint, AnswersNullWhenTheHostGivesNoVersion) {
    EXPECT_EQ(testhost::entryPoint()(silentHost), nullptr);
    EXPECT_EQ(testhost::entryPoint()(nullptr), nullptr);
}

class Dispatcher : public testing::TestWithParam<Request> {};

TEST_P(Dispatcher, Answers) {
    Effect effect;
    const Request& r = GetParam();
    EXPECT_EQ(effect.dispatch(r.opcode, r.index, r.value), r.answer);
}

INSTANTIATE_TEST_SUITE_P(Requests, Dispatcher, testing::ValuesIn(testhost::kRequests),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Dispatcher, ProgramNumberTakesOnlyValuesBelowTheProgramCount) {
    Effect effect;
    for (intptr_t program : {0, 1, 7}) {
        effect.dispatch(effSetProgram, 0, program);
        EXPECT_EQ(effect.dispatch(effGetProgram), 0);
    }
    // The comparison is signed: a negative number is below 0 programs.
    effect.dispatch(effSetProgram, 0, -2);
    EXPECT_EQ(effect.dispatch(effGetProgram), -2);
}

TEST(Dispatcher, SpeakerArrangementStoresNulls) {
    Effect effect;
    int a = 0, b = 0;
    void* input = &a;
    void* output = &b;
    EXPECT_EQ(effect.dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&input),
                              &output),
              0);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(output, nullptr);
}

class CanDo : public testing::TestWithParam<Capability> {};

TEST_P(CanDo, AnswersOnlyExactTexts) {
    Effect effect;
    std::string text = GetParam().text;
    EXPECT_EQ(effect.dispatch(effCanDo, 0, 0, text.data()), GetParam().answer) << text;
}

INSTANTIATE_TEST_SUITE_P(Texts, CanDo, testing::ValuesIn(testhost::kCapabilities));

// The host's callback sees every call the plug-in makes.
int hostCalls = 0;
intptr_t countingHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    ++hostCalls;
    return opcode == audioMasterVersion ? 2400 : 0;
}

TEST(Dispatcher, TheHostIsCalledOnlyByTheEntryPoint) {
    hostCalls = 0;
    Effect effect(countingHost);
    EXPECT_EQ(hostCalls, 1);
    effect.dispatch(effMainsChanged, 0, 1);
    effect.dispatch(effMainsChanged, 0, 0);
    effect.dispatch(effOpen);
    EXPECT_EQ(hostCalls, 1);
}

TEST(Dispatcher, NullBuffersAreAnsweredWithoutEffect) {
    Effect effect;
    for (int32_t opcode : testhost::kBufferRequests) {
        EXPECT_EQ(effect.dispatch(opcode, 0, 0, nullptr), 0) << opcode;
    }
    EXPECT_EQ(effect->getParameter(effect.record(), 0), 0.0f);
}

TEST(Dispatcher, CloseAnswersOne) {
    Effect effect;
    EXPECT_EQ(effect.close(), 1);
}

}  // namespace
