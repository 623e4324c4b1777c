// What a host reads in the record and what the dispatcher answers.

#include <string>

#include "host_cases.h"
#include "host_checks.h"
#include "plugin_host.h"

namespace testhost {

namespace {

using checks::Check;
using checks::Findings;

void holdsWhatTheEffectDeclares(Findings& f) {
    Effect effect;
    f.expectEqual(effect->magic, 0x56737450, "magic");
    f.expectEqual(effect->numPrograms, 0, "numPrograms");
    f.expectEqual(effect->numParams, 2, "numParams");
    f.expectEqual(effect->numInputs, 2, "numInputs");
    f.expectEqual(effect->numOutputs, 2, "numOutputs");
    f.expectEqual(effect->flags, 0x10 | 0x20 | 0x1000, "flags");
    f.expectEqual(effect->initialDelay, 0, "initialDelay");
    f.expectEqualFloat(effect->ioRatio, 1.0f, "ioRatio");
    f.expectEqual(effect->uniqueID, 0x716C6E65, "uniqueID");
    f.expectEqual(effect->version, 1, "version");
    f.expect(effect->object != nullptr, "object is set");
    f.expect(effect->user == nullptr, "user is left to the host");
    f.expectEqual(effect->reserved[0], 0, "reserved[0]");
    f.expectEqual(effect->reserved[1], 0, "reserved[1]");
    // The && joins the six pointers into one condition, so a finding here says that at least one
    // is null but not which.
    f.expect(effect->dispatcher && effect->process && effect->setParameter &&
                 effect->getParameter && effect->processReplacing && effect->processDoubleReplacing,
             "every entry is filled in");
    for (char c : effect->future) f.expectEqual(c, 0, "future");
}

// The first expectation carries the second: if both lookups gave null, comparing them alone would
// pass.
void bothExportsAreOneFunction(Findings& f) {
    f.expect(entryPoint("VSTPluginMain") != nullptr, "VSTPluginMain is exported");
    f.expect(entryPoint("main") == entryPoint("VSTPluginMain"), "main is VSTPluginMain");
}

// Both instances are alive at once, so different addresses show that the record is not one shared
// object, while the declared fields and the default parameters must still agree.
void twoInstancesDeclareTheSame(Findings& f) {
    Effect a, b;
    f.expect(a.record() != b.record(), "two records");
    f.expectEqual(a->flags, b->flags, "flags");
    f.expectEqual(a->uniqueID, b->uniqueID, "uniqueID");
    f.expectEqualFloat(a->getParameter(a.record(), 0), b->getParameter(b.record(), 0), "Soar");
    f.expectEqualFloat(a->getParameter(a.record(), 1), b->getParameter(b.record(), 1), "Un/Wide");
}

// Answers 0 to every opcode, the question for the host's version included.
intptr_t VST_CALL silentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }

void answersNullWhenTheHostGivesNoVersion(Findings& f) {
    const EntryPoint entry = entryPoint();
    f.expect(entry != nullptr, "VSTPluginMain is exported");
    // Going on would call through a null pointer; the finding is already noted.
    if (!entry) return;
    f.expect(entry(silentHost) == nullptr, "a host answering 0 gets null");
    f.expect(entry(nullptr) == nullptr, "no host gets null");
}

void programNumberTakesOnlyValuesBelowTheProgramCount(Findings& f) {
    Effect effect;
    // The effect declares 0 programs, so even program 0 is not below the count. All three requests
    // are refused and the number stays at its initial 0.
    for (intptr_t program : {0, 1, 7}) {
        effect.dispatch(effSetProgram, 0, program);
        f.expectEqual(effect.dispatch(effGetProgram), 0, "after " + std::to_string(program));
    }
    // The comparison is signed: a negative number is below 0 programs.
    effect.dispatch(effSetProgram, 0, -2);
    f.expectEqual(effect.dispatch(effGetProgram), -2, "after -2");
}

// The address of input travels in the integer value and that of output in the data pointer. Both
// point at real variables beforehand, so a null afterwards must have been written by the effect.
void speakerArrangementStoresNulls(Findings& f) {
    Effect effect;
    int a = 0, b = 0;
    void* input = &a;
    void* output = &b;
    f.expectEqual(effect.dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&input),
                                  &output),
                  0, "answer");
    f.expect(input == nullptr, "input arrangement is null");
    f.expect(output == nullptr, "output arrangement is null");
}

// Global because the callback has no argument through which a check could pass its own counter.
// The check using it sets it back to 0 before it creates its effect.
int hostCalls = 0;
intptr_t VST_CALL countingHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    ++hostCalls;
    // The version must not be 0, or the entry point would answer null and there would be no effect
    // to test.
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The count has to be 1 right after creation and still 1 after switching the mains on and off and
// opening, so none of these requests may call back into the host.
void theHostIsCalledOnlyByTheEntryPoint(Findings& f) {
    hostCalls = 0;
    Effect effect(countingHost);
    f.expectEqual(hostCalls, 1, "calls while created");
    effect.dispatch(effMainsChanged, 0, 1);
    effect.dispatch(effMainsChanged, 0, 0);
    effect.dispatch(effOpen);
    f.expectEqual(hostCalls, 1, "calls in all");
}

// Returning at all is part of the check, since a write through the null pointer would crash before
// the answer is compared. Soar still at its default 0.0 shows that no request stored anything in
// it.
void nullBuffersAreAnsweredWithoutEffect(Findings& f) {
    Effect effect;
    for (int32_t opcode : kBufferRequests) {
        f.expectEqual(effect.dispatch(opcode, 0, 0, nullptr), 0, "opcode " + std::to_string(opcode));
    }
    f.expectEqualFloat(effect->getParameter(effect.record(), 0), 0.0f, "Soar");
}

void closeAnswersOne(Findings& f) {
    Effect effect;
    f.expectEqual(effect.close(), 1, "effClose");
}

}  // namespace

std::vector<Check> recordChecks() {
    std::vector<Check> list = {
        {"record/holds_what_the_effect_declares", holdsWhatTheEffectDeclares},
        {"record/both_exports_are_one_function", bothExportsAreOneFunction},
        {"record/two_instances_declare_the_same", twoInstancesDeclareTheSame},
        {"entry_point/answers_null_when_the_host_gives_no_version",
         answersNullWhenTheHostGivesNoVersion},
        {"dispatcher/program_number_takes_only_values_below_the_program_count",
         programNumberTakesOnlyValuesBelowTheProgramCount},
        {"dispatcher/speaker_arrangement_stores_nulls", speakerArrangementStoresNulls},
        {"dispatcher/the_host_is_called_only_by_the_entry_point", theHostIsCalledOnlyByTheEntryPoint},
        {"dispatcher/null_buffers_are_answered_without_effect", nullBuffersAreAnsweredWithoutEffect},
        {"dispatcher/close_answers_one", closeAnswersOne},
    };
    // One check per table row, so a wrong answer fails under its own request's name and the other
    // rows still run. Each check makes its own Effect, which keeps the state left by one request
    // away from the next.
    for (const Request& r : kRequests) {
        list.push_back({std::string("dispatcher/answers/") + r.name, [r](Findings& f) {
                            Effect effect;
                            f.expectEqual(effect.dispatch(r.opcode, r.index, r.value), r.answer,
                                          "answer");
                        }});
    }
    for (const Capability& c : kCapabilities) {
        list.push_back({std::string("can_do/\"") + c.text + "\"", [c](Findings& f) {
                            Effect effect;
                            // The dispatcher takes its data as writable memory, so it is given a
                            // copy of the text that belongs to this check.
                            std::string text = c.text;
                            f.expectEqual(effect.dispatch(effCanDo, 0, 0, &text[0]), c.answer,
                                          "answer");
                        }});
    }
    return list;
}

}  // namespace testhost
