// A file rendered through Quellane holds, bit for bit, what the width kernel
// gives for the same samples, parameters and noise seeds.

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "built_programs.h"
#include "dsp/seed_random.h"
#include "dsp/width_processor.h"
#include "sound_files.h"
#include "tests/hosts/vst2/thread_seeds.h"
#include "tool_run.h"

namespace rendertest {
namespace {

// The tool builds its one instance on its main thread, which has drawn no
// seeds before: the instance takes the first two draws of a fresh thread.
using testhost::firstSeedsOfAThread;

// What the kernel makes of the input, in one call: the noise states carry
// from block to block and nothing else does, so block boundaries do not show.
template <class Sample>
std::vector<Sample> kernelOutput(const Sound& input, float soar, float unWide) {
    const int64_t frames = input.frames();
    std::vector<Sample> left(frames), right(frames), outL(frames), outR(frames);
    for (int64_t i = 0; i < frames; ++i) {
        left[i] = static_cast<Sample>(input.samples[i * input.channels]);
        right[i] = static_cast<Sample>(input.samples[i * input.channels + input.channels - 1]);
    }
    const Sample* inputs[] = {left.data(), right.data()};
    Sample* outputs[] = {outL.data(), outR.data()};
    testhost::Seeds seeds = firstSeedsOfAThread();
    dsp::processWidth(inputs, outputs, static_cast<int32_t>(frames), soar, unWide, seeds.left,
                      seeds.right);
    std::vector<Sample> interleaved;
    for (int64_t i = 0; i < frames; ++i) {
        interleaved.push_back(outL[i]);
        interleaved.push_back(outR[i]);
    }
    return interleaved;
}

template <class Sample>
std::vector<Sample> samplesAs(const Sound& sound) {
    return std::vector<Sample>(sound.samples.begin(), sound.samples.end());
}

template <class Sample>
bool sameBits(const std::vector<Sample>& a, const std::vector<Sample>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Sample)) == 0;
}

struct ExactCase {
    const char* name;
    int channels;
    int sampleFormat;  // of the input, and so of the output
    bool doublePrecision;
    const char* block;
    float soar, unWide;
    const char* soarText;
    const char* unWideText;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class RenderedThroughQuellane : public testing::TestWithParam<ExactCase> {};

TEST_P(RenderedThroughQuellane, EqualsTheKernelBitForBit) {
    const ExactCase& c = GetParam();
    ScratchFolder folder;
    Sound input{44100, c.channels, SF_FORMAT_WAV | c.sampleFormat, testSignal(5000, c.channels)};
    writeSound(folder.path("in.wav"), input);
    const std::vector<std::string> precision = {"--precision", c.doublePrecision ? "64" : "32"};
    std::vector<std::string> args = {"--param", std::string("Soar=") + c.soarText,
                                     "--param", std::string("Un/Wide=") + c.unWideText,
                                     "--block", c.block};
    args.insert(args.end(), precision.begin(), precision.end());
    args.push_back(folder.path("in.wav"));
    args.push_back(folder.path("out.wav"));

    const ToolRun run = runTool(kRenderTool, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Sound output = readSound(folder.path("out.wav"));
    ASSERT_EQ(output.format, SF_FORMAT_WAV | c.sampleFormat);
    ASSERT_EQ(output.channels, 2);
    if (c.doublePrecision) {
        EXPECT_TRUE(sameBits(samplesAs<double>(output), kernelOutput<double>(input, c.soar, c.unWide)));
    } else {
        EXPECT_TRUE(sameBits(samplesAs<float>(output), kernelOutput<float>(input, c.soar, c.unWide)));
    }
}

const ExactCase kExactCases[] = {
    {"float32_stereo", 2, SF_FORMAT_FLOAT, false, "512", 0.3f, 0.8f, "0.3", "0.8"},
    {"float32_mono_feeds_both_inputs", 1, SF_FORMAT_FLOAT, false, "512", 0.3f, 0.8f, "0.3", "0.8"},
    {"float32_odd_blocks_narrowing", 2, SF_FORMAT_FLOAT, false, "37", 1.0f, 0.1f, "1", "0.1"},
    {"float32_block_of_one", 2, SF_FORMAT_FLOAT, false, "1", 0.0f, 1.0f, "0", "1"},
    {"float64_stereo", 2, SF_FORMAT_DOUBLE, true, "512", 0.3f, 0.8f, "0.3", "0.8"},
    {"float64_mono_odd_blocks", 1, SF_FORMAT_DOUBLE, true, "700", 0.65f, 0.25f, "0.65", "0.25"},
};

INSTANTIATE_TEST_SUITE_P(Files, RenderedThroughQuellane, testing::ValuesIn(kExactCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace rendertest
