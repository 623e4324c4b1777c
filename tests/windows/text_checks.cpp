// The texts the effect writes into host buffers: exactly the bytes each
// request allows, and none for an index it does not have.

#include <string>

#include "host_cases.h"
#include "host_checks.h"
#include "host_requests.h"
#include "plugin_host.h"
#include "text_probe.h"

namespace testhost {

namespace {

using checks::Check;
using checks::Findings;

// The sizes count the text and its terminating zero: "Quellane" has 8 characters and takes 9
// bytes, "corvask" takes 8, and the two joined by a space take 17.
void namesAreTerminatedAndNothingMore(Findings& f) {
    Effect effect;
    f.expectEqual(ask(effect, effGetEffectName), padded("Quellane", 9), "effect name");
    f.expectEqual(ask(effect, effGetVendorString), padded("corvask", 8), "vendor");
    f.expectEqual(ask(effect, effGetProductString), padded("corvask Quellane", 17), "product");
    TextProbe probe;
    f.expectEqual(effect.dispatch(effGetEffectName, 0, 0, probe.data()), 1, "answer");
}

void programNameIsTwentyFiveBytes(Findings& f) {
    Effect effect;
    f.expectEqual(ask(effect, effGetProgramName), padded("Default", 25), "initial");

    // Of the 30 characters the first 24, up to and including x, are kept; with the terminating
    // zero they fill the 25 bytes.
    std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    effect.dispatch(effSetProgramName, 0, 0, &thirty[0]);
    f.expectEqual(ask(effect, effGetProgramName), padded(thirty.substr(0, 24), 25), "30 characters");

    // Set after the longer name on the same instance, so anything left of those 24 characters
    // would show up behind "Wide".
    std::string shorter = "Wide";
    effect.dispatch(effSetProgramName, 0, 0, &shorter[0]);
    f.expectEqual(ask(effect, effGetProgramName), padded("Wide", 25), "shorter");
}

// The first instance is gone before the second is made, so a name held outside the instance, such
// as in a static buffer, would come back here.
void programNameIsNotKeptAcrossInstances(Findings& f) {
    std::string name = "Mine";
    {
        Effect effect;
        effect.dispatch(effSetProgramName, 0, 0, &name[0]);
    }
    Effect fresh;
    f.expectEqual(ask(fresh, effGetProgramName), padded("Default", 25), "fresh instance");
}

void unknownIndexesLeaveTheBufferUntouched(Findings& f) {
    Effect effect;
    // The effect has parameters 0 and 1. So 2 is the first index past the end, -1 would slip
    // through a test of the upper bound alone, and 1000 lies far outside.
    for (int32_t index : {2, 3, -1, 1000}) {
        for (int32_t opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
            // A new probe for each request, so that a write is reported with the opcode and index
            // that caused it.
            TextProbe probe;
            effect.dispatch(opcode, index, 0, probe.data());
            f.expect(probe.untouched(), "opcode " + std::to_string(opcode) + " index " +
                                            std::to_string(index) + " wrote \"" +
                                            checks::escaped(probe.written()) + "\"");
        }
        // Reading an unknown index must answer 0.0 as well, not some neighbouring value.
        f.expectEqualFloat(effect->getParameter(effect.record(), index), 0.0f,
                           "getParameter " + std::to_string(index));
    }
}

void parametersAreStoredUnchanged(Findings& f) {
    Effect effect;
    // All three lie outside 0..1, so a limit applied in setParameter would show. Values are
    // limited only when a chunk is restored, which is why 1.5 has to come back as 1.5 here.
    for (float value : {1.5f, -0.25f, 1e30f}) {
        effect->setParameter(effect.record(), 0, value);
        f.expectEqualFloat(effect->getParameter(effect.record(), 0), value, "Soar");
    }
    effect->setParameter(effect.record(), 5, 0.3f);  // no such parameter: no effect
    // 0.5 is the default, so the 0.3 sent to index 5 did not land in the last real parameter.
    f.expectEqualFloat(effect->getParameter(effect.record(), 1), 0.5f, "Un/Wide");
}

}  // namespace

std::vector<Check> textChecks() {
    std::vector<Check> list = {
        {"texts/names_are_terminated_and_nothing_more", namesAreTerminatedAndNothingMore},
        {"texts/program_name_is_twenty_five_bytes", programNameIsTwentyFiveBytes},
        {"texts/program_name_is_not_kept_across_instances", programNameIsNotKeptAcrossInstances},
        {"texts/unknown_indexes_leave_the_buffer_untouched", unknownIndexesLeaveTheBufferUntouched},
        {"texts/parameters_are_stored_unchanged", parametersAreStoredUnchanged},
    };
    // Name, label and display each take nine bytes, room for eight characters and the terminating
    // zero. The label is empty and must still fill its nine bytes. p is captured by value, so each
    // check keeps its own row.
    for (const ParameterTexts& p : kParameterTexts) {
        list.push_back({std::string("texts/parameter_writes_nine_bytes/") + p.name, [p](Findings& f) {
                            Effect effect;
                            f.expectEqual(ask(effect, effGetParamName, p.index), padded(p.name, 9),
                                          "name");
                            f.expectEqual(ask(effect, effGetParamLabel, p.index), padded("", 9),
                                          "label");
                            f.expectEqual(ask(effect, effGetParamDisplay, p.index),
                                          padded(p.display, 9), "display");
                        }});
    }
    for (const Display& d : kDisplays) {
        list.push_back({std::string("texts/display_shows_the_stored_value/") + d.text,
                        [d](Findings& f) {
                            Effect effect;
                            // Goes to parameter 1, and the display is asked for the same index.
                            // Since each row has its own Effect, the text can come only from this
                            // value or from the default 0.5.
                            effect->setParameter(effect.record(), 1, d.value);
                            f.expectEqual(ask(effect, effGetParamDisplay, 1), padded(d.text, 9),
                                          "display");
                        }});
    }
    return list;
}

}  // namespace testhost
