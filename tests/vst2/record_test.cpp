// What a host reads in the record and what the dispatcher answers.

#include <cstdint>
#include <string>

#include "abi/vst2/effect_flags.h"
#include "host_cases.h"
#include "plugin_host.h"
#include "tests/hosts/console/check.h"

// How a case is named: found by argument-dependent lookup.
namespace testhost {
std::string checkName(const Request& r) { return r.name; }
std::string checkName(const Capability& c) { return c.text; }
}  // namespace testhost

namespace {

using testhost::Capability;
using testhost::Effect;
using testhost::Request;

// The expected values are written out as literals, so a constant changed in a shared header shows
// up here as a failure.
CHECK_CASE(Record, HoldsWhatTheEffectDeclares) {
    Effect effect;
    CHECK_EQ(effect->magic, 0x56737450);
    CHECK_EQ(effect->numPrograms, 0);
    CHECK_EQ(effect->numParams, 2);
    CHECK_EQ(effect->numInputs, 2);
    CHECK_EQ(effect->numOutputs, 2);
    // The comparison is exact: the three bits make 0x1030, and one bit more or less fails.
    CHECK_EQ(effect->flags, 0x10 | 0x20 | 0x1000);
    CHECK_EQ(effect->initialDelay, 0);
    CHECK_EQ(effect->ioRatio, 1.0f);
    CHECK_EQ(effect->uniqueID, 0x716C6E65);
    CHECK_EQ(effect->version, 1);
    // Addresses differ from run to run, so the pointers are only checked for being set or null.
    CHECK_TRUE(effect->object != nullptr);
    CHECK_TRUE(effect->user == nullptr);
    CHECK_EQ(effect->reserved[0], 0);
    CHECK_EQ(effect->reserved[1], 0);
    CHECK_TRUE(effect->dispatcher != nullptr);
    CHECK_TRUE(effect->process != nullptr);
    CHECK_TRUE(effect->setParameter != nullptr);
    CHECK_TRUE(effect->getParameter != nullptr);
    CHECK_TRUE(effect->processReplacing != nullptr);
    CHECK_TRUE(effect->processDoubleReplacing != nullptr);
    for (char c : effect->future) CHECK_EQ(c, 0);
}

CHECK_CASE(Record, BothExportsAreOneFunction) {
    // Required first, because two failed lookups would both give null and the comparison below
    // would then pass.
    REQUIRE_TRUE(testhost::entryPoint("VSTPluginMain") != nullptr);
    CHECK_TRUE(testhost::entryPoint("main") == testhost::entryPoint("VSTPluginMain"));
}

// Both instances are alive at once, so equal record addresses would mean shared storage. The
// parameters are read through each record's own function pointer and still hold their starting
// values.
CHECK_CASE(Record, TwoInstancesDeclareTheSame) {
    Effect a, b;
    CHECK_TRUE(a.record() != b.record());
    CHECK_EQ(a->flags, b->flags);
    CHECK_EQ(a->uniqueID, b->uniqueID);
    CHECK_EQ(a->getParameter(a.record(), 0), b->getParameter(b.record(), 0));
    CHECK_EQ(a->getParameter(a.record(), 1), b->getParameter(b.record(), 1));
}

// Answers 0 to every opcode, the version question included, which the entry point takes as a host
// without a version.
intptr_t VST_CALL silentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }

CHECK_CASE(EntryPoint, AnswersNullWhenTheHostGivesNoVersion) {
    const testhost::EntryPoint entry = testhost::entryPoint();
    REQUIRE_TRUE(entry != nullptr);
    CHECK_TRUE(entry(silentHost) == nullptr);
    CHECK_TRUE(entry(nullptr) == nullptr);
}

// Each request gets an effect of its own, so nothing an earlier row sets can change a later row's
// answer.
CHECK_EACH(Dispatcher, Answers, testhost::kRequests, r) {
    Effect effect;
    CHECK_EQ(effect.dispatch(r.opcode, r.index, r.value), r.answer);
}

CHECK_CASE(Dispatcher, ProgramNumberTakesOnlyValuesBelowTheProgramCount) {
    Effect effect;
    // The record declares 0 programs, so 0, 1 and 7 all fail the test "below 0" and the number
    // stays at its starting 0.
    for (intptr_t program : {0, 1, 7}) {
        effect.dispatch(effSetProgram, 0, program);
        CHECK_EQ(effect.dispatch(effGetProgram), 0);
    }
    // The comparison is signed: a negative number is below 0 programs.
    effect.dispatch(effSetProgram, 0, -2);
    CHECK_EQ(effect.dispatch(effGetProgram), -2);
}

CHECK_CASE(Dispatcher, SpeakerArrangementStoresNulls) {
    Effect effect;
    // Both pointers start out non-null, so finding null afterwards proves the effect wrote them.
    // One address travels in the value argument, the other in the pointer argument.
    int a = 0, b = 0;
    void* input = &a;
    void* output = &b;
    CHECK_EQ(effect.dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&input),
                              &output),
              0);
    CHECK_TRUE(input == nullptr);
    CHECK_TRUE(output == nullptr);
}

CHECK_EACH(CanDo, AnswersOnlyExactTexts, testhost::kCapabilities, c) {
    Effect effect;
    // The copy gives the dispatcher a writable, null-terminated buffer, since its pointer argument
    // is not const.
    std::string text = c.text;
    CHECK_EQ(effect.dispatch(effCanDo, 0, 0, &text[0]), c.answer) << text;
}

// The host's callback sees every call the plug-in makes.
int hostCalls = 0;
// Unlike silentHost it answers the version question with 2400, so the entry point goes on to make
// an instance.
intptr_t VST_CALL countingHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    ++hostCalls;
    return opcode == audioMasterVersion ? 2400 : 0;
}

CHECK_CASE(Dispatcher, TheHostIsCalledOnlyByTheEntryPoint) {
    // The counter is global and would otherwise carry over calls counted earlier in the program.
    hostCalls = 0;
    Effect effect(countingHost);
    // The single call comes from making the effect. The count must still be 1 after the requests
    // below.
    CHECK_EQ(hostCalls, 1);
    effect.dispatch(effMainsChanged, 0, 1);
    effect.dispatch(effMainsChanged, 0, 0);
    effect.dispatch(effOpen);
    CHECK_EQ(hostCalls, 1);
}

CHECK_CASE(Dispatcher, NullBuffersAreAnsweredWithoutEffect) {
    Effect effect;
    for (int32_t opcode : testhost::kBufferRequests) {
        CHECK_EQ(effect.dispatch(opcode, 0, 0, nullptr), 0) << opcode;
    }
    // Parameter 0 still reads its starting value, so no request with a null buffer changed it.
    CHECK_EQ(effect->getParameter(effect.record(), 0), 0.0f);
}

CHECK_CASE(Dispatcher, CloseAnswersOne) {
    Effect effect;
    CHECK_EQ(effect.close(), 1);
}

}  // namespace
