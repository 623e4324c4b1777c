// Audio through the record's entries: bit for bit what the kernel gives for
// the same samples, parameters and noise seeds (audio_plans.h: two
// instances on one thread, on both paths; parameter changes between blocks).
// The cross builds' test hosts play the same scenarios, computed by this
// build's kernel, from a file.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "fresh_thread.h"
#include "plugin_host.h"
#include "stereo_block.h"
#include "tests/hosts/console/check.h"

#if !QUELLANE_CHECKS_CONSOLE
#include "audio_plans.h"
#include "play_scenario.h"

namespace audiocases {
std::string checkName(const Scenario& s) { return s.name; }
// GoogleTest shows each case's parameter when it registers the tests; without
// this it dumps the record's bytes, padding included.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
}  // namespace audiocases
#endif

namespace {

using testhost::Effect;
using testhost::sameBits;
using testhost::Stereo;

#if !QUELLANE_CHECKS_CONSOLE
CHECK_EACH(Audio, PlaysAsTheKernelComputes, testhost::computeScenarios(), scenario) {
    testhost::onFreshThread([&] { testhost::playScenario(scenario); });
}
#endif

CHECK_CASE(Audio, TheOldAccumulatingEntryDoesNothing) {
    Effect effect;
    Stereo<float> in(16), out(16, 5);
    const Stereo<float> before = out;
    effect->process(effect.record(), in.pointers(), out.pointers(), 16);
    CHECK_TRUE(sameBits(out.left, before.left));
    CHECK_TRUE(sameBits(out.right, before.right));
}

// A host that passes a null channel array or channel gets a block that
// touches nothing; the next whole block gives the bits of a fresh instance's first.
CHECK_CASE(Audio, ABlockMissingAChannelTouchesNothing) {
    struct Missing {
        bool inputs, outputs;
        int nullInput, nullOutput;  // -1: none
    };
    const Missing cases[] = {{true, false, -1, -1}, {false, true, -1, -1}, {false, false, 0, -1},
                             {false, false, 1, -1}, {false, false, -1, 0}, {false, false, -1, 1}};
    Stereo<float> firstIn(16), firstOut(16);
    testhost::onFreshThread([&] {
        Effect fresh;
        fresh->processReplacing(fresh.record(), firstIn.pointers(), firstOut.pointers(), 16);
    });
    for (const Missing& m : cases) {
        testhost::onFreshThread([&] {
            Effect effect;
            Stereo<float> in(16), out(16, 5);
            const Stereo<float> before = out;
            float** inputs = in.pointers();
            float** outputs = out.pointers();
            if (m.nullInput >= 0) inputs[m.nullInput] = nullptr;
            if (m.nullOutput >= 0) outputs[m.nullOutput] = nullptr;
            effect->processReplacing(effect.record(), m.inputs ? nullptr : inputs, m.outputs ? nullptr : outputs, 16);
            effect->processDoubleReplacing(effect.record(), nullptr, nullptr, 16);
            CHECK_TRUE(sameBits(out.left, before.left));
            CHECK_TRUE(sameBits(out.right, before.right));
            Stereo<float> whole(16);
            effect->processReplacing(effect.record(), in.pointers(), whole.pointers(), 16);
            CHECK_TRUE(sameBits(whole.left, firstOut.left));
            CHECK_TRUE(sameBits(whole.right, firstOut.right));
        });
    }
}

}  // namespace
