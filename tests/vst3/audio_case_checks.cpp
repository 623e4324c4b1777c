// The audio cases the native build writes with the kernel, played through
// the module: on Windows this shows the module gives Linux's bits.

#include <cstdio>
#include <cstring>
#include <memory>

#include "audio_cases.h"
#include "host_checks.h"
#include "tests/hosts/vst2/fresh_thread.h"
#include "tests/hosts/vst3/parameter_changes.h"
#include "tests/hosts/vst3/stereo_process.h"

namespace vst3checks {

using checks::Check;
using checks::Findings;
using namespace vst3;

namespace {

// True if both parameters of every block lie in 0 to 1. The VST 3 side limits values to that
// range, so a scenario with a soar of 1.5 would be played with 1.0 and could not match its
// expected bits. The condition is written as a negated "in range" so that a NaN, which fails every
// comparison, also rejects the scenario.
bool carriesItsValues(const audiocases::Scenario& s) {
    for (const audiocases::Block& b : s.blocks) {
        if (!(b.soar >= 0.0f && b.soar <= 1.0f && b.unWide >= 0.0f && b.unWide <= 1.0f)) return false;
    }
    return true;
}

// Plays one block and compares it by its bytes, so 0.0 and -0.0 count as different and a NaN
// matches only the same NaN. The caller must already have set up processing for this sample size.
template <class Sample>
void playBlock(vst3host::PluginInstance& instance, const audiocases::Block& b, Findings& f) {
    const size_t bytes = static_cast<size_t>(b.frames) * sizeof(Sample);
    std::vector<Sample> in[2], out[2];
    for (int c = 0; c < 2; ++c) {
        in[c].resize(b.frames);
        out[c].resize(b.frames);
        // The case holds its samples as raw bytes; copying them into a typed vector gives the
        // module properly aligned samples. An empty block is left out because data() may then be
        // null, which memcpy does not allow.
        if (bytes) std::memcpy(in[c].data(), b.input[c].data(), bytes);
    }
    vst3host::ParameterChanges changes;
    // Both changes sit at offset 0, so the whole block is processed with the values of the case.
    // Going from float to double loses nothing.
    changes.add(0, 0, b.soar).add(1, 0, b.unWide);
    vst3host::StereoProcess<Sample> call(in[0].data(), in[1].data(), out[0].data(), out[1].data(),
                                         static_cast<int32_t>(b.frames), &changes);
    f.expectEqual(call.run(*instance.processor), kResultOk, "process");
    for (int c = 0; c < 2; ++c) {
        f.expect(bytes == 0 || std::memcmp(out[c].data(), b.expected[c].data(), bytes) == 0,
                 "a block differs from the native build's kernel");
    }
}

// Makes all the scenario's instances before the first block, then plays the blocks in their stored
// order, each on the instance it names. Order matters, since an instance carries its state from
// one block to the next.
void play(const audiocases::Scenario& s, Findings& f) {
    testhost::onFreshThread([&] {
        // Made first on a fresh thread, one after the other, as the cases were.
        std::vector<std::unique_ptr<vst3host::PluginInstance>> instances;
        for (uint32_t i = 0; i < s.instances; ++i) {
            instances.emplace_back(new vst3host::PluginInstance);
            // Leaves only the function run on the thread; openQuellane gets the findings to report
            // what failed.
            if (!openQuellane(*instances.back(), f)) return;
        }
        for (const audiocases::Block& b : s.blocks) {
            vst3host::PluginInstance& instance = *instances[b.instance];
            // Started and stopped around each block, because consecutive blocks of one instance
            // may differ in sample size.
            vst3host::startProcessing(*instance.component, *instance.processor, b.sampleBytes == 4 ? kSample32 : kSample64);
            if (b.sampleBytes == 4) {
                playBlock<float>(instance, b, f);
            } else {
                playBlock<double>(instance, b, f);
            }
            vst3host::stopProcessing(*instance.component, *instance.processor);
        }
    });
}

}  // namespace

// Reads the file while the list is built and adds one check for each scenario that can be played.
// A failed read does not stop the program: it is remembered and reported by the first check. That
// check keeps the casesFile pointer, so the string must outlive the list.
std::vector<Check> audioCaseChecks(const char* casesFile) {
    auto scenarios = std::make_shared<std::vector<audiocases::Scenario>>();
    FILE* file = std::fopen(casesFile, "rb");
    const bool read = file && audiocases::read(file, *scenarios);
    if (file) std::fclose(file);
    std::vector<Check> all = {
        {"reads_the_audio_cases",
         [read, casesFile](Findings& f) { f.expect(read, std::string("cannot read ") + casesFile); }},
    };
    for (const audiocases::Scenario& s : *scenarios) {
        if (!carriesItsValues(s)) continue;
        // The reference points into the vector, which the captured shared pointer keeps alive
        // after this function returns. The vector must not grow or shrink from here on, or the
        // references would dangle.
        all.push_back({"audio_case_" + s.name, [scenarios, &s](Findings& f) { play(s, f); }});
    }
    return all;
}

}  // namespace vst3checks
