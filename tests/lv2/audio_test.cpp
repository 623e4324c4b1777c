// Audio through lilv's instance of the bundle: bit for bit the kernel's
// 32-bit path, for the same samples, control values and noise seeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

#include "lv2_host.h"

namespace {

using lv2test::Ports;
using lv2test::Seeds;
using lv2test::StereoSignal;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The ports' values and the values the block is processed with: limited to
// the declared 0..1, a NaN keeping the value before it (here the default).
struct Controls {
    // Becomes part of the GoogleTest case name, so it may hold only letters, digits and
    // underscores, and must differ between the rows of kControls.
    const char* name;
    float soar, unWide;
    float processedSoar, processedUnWide;
};

// The last two columns are what the kernel is given, the first two what the ports are given. In
// "outside_the_range", 1.5 is processed as 1 and -0.25 as 0. In "nans" no earlier value exists, so
// the defaults 0 and 0.5 of the first row apply.
const Controls kControls[] = {
    {"defaults", 0.0f, 0.5f, 0.0f, 0.5f},
    {"soar_0_3_un_wide_0_8", 0.3f, 0.8f, 0.3f, 0.8f},
    {"soar_1_un_wide_0", 1.0f, 0.0f, 1.0f, 0.0f},
    {"outside_the_range", 1.5f, -0.25f, 1.0f, 0.0f},
    {"infinities", kInf, -kInf, 1.0f, 0.0f},
    {"nans", kNaN, kNaN, 0.0f, 0.5f},
};

// GoogleTest finds this by the argument's namespace and prints the name in a failure instead of
// the struct's raw bytes.
void PrintTo(const Controls& c, std::ostream* os) { *os << c.name; }

enum class Buffers { Separate, InPlace };

void PrintTo(Buffers b, std::ostream* os) { *os << (b == Buffers::InPlace ? "in place" : "separate"); }

class AudioThroughLilv
    : public testing::TestWithParam<std::tuple<Controls, uint32_t, Buffers>> {};

// Several runs one after another, so that the noise states must carry over.
TEST_P(AudioThroughLilv, IsTheKernelsOutput) {
    const Controls controls = std::get<0>(GetParam());
    const uint32_t frames = std::get<1>(GetParam());
    const Buffers buffers = std::get<2>(GetParam());
    // At least three runs and at least 64 frames: block sizes 1, 64 and 4096 give 64, 192 and
    // 12288 frames. Each total is a multiple of its block size, so the last run ends exactly at
    // the buffers' end.
    const uint32_t total = std::max(3 * frames, 64u);
    const StereoSignal signal(total);
    StereoSignal want(total);
    // One Seeds object goes by reference through all the kernel calls, so each block continues
    // from the noise state the block before it left.
    Seeds seeds = lv2test::firstSeedsOfAThread();
    for (uint32_t first = 0; first < total; first += frames) {
        lv2test::kernel(signal, want, first, frames, controls.processedSoar, controls.processedUnWide, seeds);
    }

    lv2test::LoadedBundle bundle;
    const Ports ports(bundle);
    // The plug-in works on a copy, because in place it overwrites its input; signal stays
    // untouched for the comparison below.
    StereoSignal in = signal, separate(total);
    StereoSignal& out = buffers == Buffers::InPlace ? in : separate;
    // The instance must be made on a thread that has drawn no seeds, or its noise would not start
    // from the seeds used for want.
    lv2test::onFreshThread([&] {
        lv2test::Instance instance = bundle.instantiate();
        // A failed ASSERT returns from the lambda only, so the comparisons after it still run.
        ASSERT_NE(instance, nullptr);
        float soar = controls.soar, unWide = controls.unWide;
        ports.connectControls(instance.get(), &soar, &unWide);
        lilv_instance_activate(instance.get());
        for (uint32_t first = 0; first < total; first += frames) {
            // Connected anew before each run, since the audio ports must point at the frames of
            // this block.
            ports.connectAudio(instance.get(), in, out, first);
            lilv_instance_run(instance.get(), frames);
        }
        lilv_instance_deactivate(instance.get());
    });
    EXPECT_TRUE(lv2test::sameBits(out, want));
    // In place, in holds the output by now, so only separate buffers can show a stray write to the
    // input.
    if (buffers == Buffers::Separate) {
        EXPECT_TRUE(lv2test::sameBits(in, signal)) << "an input was written";
    }
}

// Builds names such as nans_64_in_place, one for each of the 6 x 3 x 2 combinations.
std::string caseName(const testing::TestParamInfo<AudioThroughLilv::ParamType>& param) {
    const auto& [controls, frames, buffers] = param.param;
    return std::string(controls.name) + "_" + std::to_string(frames) +
           (buffers == Buffers::InPlace ? "_in_place" : "_separate");
}

INSTANTIATE_TEST_SUITE_P(ControlsBlocksAndBuffers, AudioThroughLilv,
                         testing::Combine(testing::ValuesIn(kControls), testing::Values(1u, 64u, 4096u),
                                          testing::Values(Buffers::Separate, Buffers::InPlace)),
                         caseName);

// Each run reads the controls as they stand when it starts; a NaN keeps the
// last good value.
TEST(Audio, AControlChangedBetweenRunsAppliesFromTheNextRun) {
    constexpr uint32_t kFrames = 64;
    // Run by run, a NaN falls back on the last number that port received, not on its default. The
    // fourth run keeps soar at 0.7 while un_wide moves to 0.25, and the fifth keeps both, although
    // the defaults are 0 and 0.5.
    const Controls sequence[] = {{"", 0.0f, 0.5f, 0.0f, 0.5f}, {"", 0.0f, 0.0f, 0.0f, 0.0f},
                                 {"", 0.7f, 0.0f, 0.7f, 0.0f}, {"", kNaN, 0.25f, 0.7f, 0.25f},
                                 {"", kNaN, kNaN, 0.7f, 0.25f}, {"", 0.7f, 1.0f, 0.7f, 1.0f}};
    constexpr uint32_t kTotal = kFrames * std::size(sequence);
    const StereoSignal signal(kTotal);
    StereoSignal want(kTotal), out(kTotal), in = signal;
    Seeds seeds = lv2test::firstSeedsOfAThread();
    for (uint32_t run = 0; run < std::size(sequence); ++run) {
        lv2test::kernel(signal, want, run * kFrames, kFrames, sequence[run].processedSoar,
                        sequence[run].processedUnWide, seeds);
    }

    lv2test::LoadedBundle bundle;
    const Ports ports(bundle);
    lv2test::onFreshThread([&] {
        lv2test::Instance instance = bundle.instantiate();
        ASSERT_NE(instance, nullptr);
        float soar = 0, unWide = 0;
        // The control ports are connected once. The loop then writes new values to the same two
        // variables, which the plug-in reads through the connected addresses, so both must outlive
        // the last run.
        ports.connectControls(instance.get(), &soar, &unWide);
        for (uint32_t run = 0; run < std::size(sequence); ++run) {
            soar = sequence[run].soar;
            unWide = sequence[run].unWide;
            ports.connectAudio(instance.get(), in, out, run * kFrames);
            lilv_instance_run(instance.get(), kFrames);
        }
    });
    EXPECT_TRUE(lv2test::sameBits(out, want));
}

// Instances made one after another on a thread take successive seeds.
TEST(Audio, ASecondInstanceTakesTheNextSeeds) {
    constexpr uint32_t kFrames = 64;
    const StereoSignal signal(kFrames);
    StereoSignal want(kFrames), in = signal, out(kFrames);
    Seeds seeds{};
    lv2test::onFreshThread([&] {
        // An instance takes two seeds, left before right. The first two draws stand for the first
        // instance and are dropped; the third and fourth belong to the second.
        dsp::seedNoiseState();
        dsp::seedNoiseState();
        seeds.left = dsp::seedNoiseState();
        seeds.right = dsp::seedNoiseState();
    });
    lv2test::kernel(signal, want, 0, kFrames, 0.0f, 0.5f, seeds);

    lv2test::LoadedBundle bundle;
    const Ports ports(bundle);
    lv2test::onFreshThread([&] {
        // Never run: it exists only to use up the thread's first two seeds, so it has to be made
        // before the second.
        lv2test::Instance first = bundle.instantiate();
        lv2test::Instance second = bundle.instantiate();
        ASSERT_NE(second, nullptr);
        float soar = 0.0f, unWide = 0.5f;
        ports.connectAll(second.get(), in, out, &soar, &unWide);
        lilv_instance_run(second.get(), kFrames);
    });
    EXPECT_TRUE(lv2test::sameBits(out, want));
}

}  // namespace
