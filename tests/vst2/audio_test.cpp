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

}  // namespace
