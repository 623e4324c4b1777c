// A real third-party VST2 plug-in, Debian's DISTRHO 3 Band EQ, loaded and run
// by the tool: what shows the tool is a host, not a door into our own code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "built_programs.h"
#include "sound_files.h"
#include "tool_run.h"

namespace rendertest {
namespace {

// At 0 dB (parameter value 0.5) every band's gain is 1, and the EQ's three
// bands (a low part, a high part, and the input less both) add back up to
// the input. What remains is the rounding of those few additions in the
// plug-in's 32-bit float arithmetic: each is within half a float step of its
// result (2^-25 for values below 1), and the band sums reach at most about
// twice the input, so a few steps of 2^-24 at worst (one is what this signal
// shows). 2^-21 (4.8e-7) bounds that with room to spare, yet lies 64 times
// below one step of a 16-bit file: a filter left on, a gain off by 0.001 dB
// or a lost sample would show far above it.
constexpr double kNeutralTolerance = 0x1p-21;

TEST(ThirdPartyPlugin, ThreeBandEqAtNeutralPassesTheInput) {
    if (kThreeBandEq.empty()) GTEST_SKIP() << "3BandEQ-vst.so is not installed (dpf-plugins-vst)";
    ScratchFolder folder;
    const Sound input{44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, testSignal(44100, 2)};
    writeSound(folder.path("in.wav"), input);

    const ToolRun run = runTool(kRenderTool, {"--plugin", kThreeBandEq, "--param", "Low=0.5",
                                              "--param", "Mid=0.5", "--param", "High=0.5",
                                              "--param", "Master=0.5", folder.path("in.wav"),
                                              folder.path("out.wav")});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Sound output = readSound(folder.path("out.wav"));
    ASSERT_EQ(output.channels, 2);
    ASSERT_EQ(output.frames(), input.frames());
    double largest = 0.0;
    for (size_t i = 0; i < input.samples.size(); ++i) {
        largest = std::max(largest, std::fabs(output.samples[i] - input.samples[i]));
    }
    EXPECT_LE(largest, kNeutralTolerance);
}

TEST(ThirdPartyPlugin, ThreeBandEqCutsWhereAsked) {
    if (kThreeBandEq.empty()) GTEST_SKIP() << "3BandEQ-vst.so is not installed (dpf-plugins-vst)";
    // The other side of the same check: with the master at its lowest the
    // output is far quieter, so the neutral result above is not a bypass.
    ScratchFolder folder;
    const Sound input{44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, testSignal(4410, 2)};
    writeSound(folder.path("in.wav"), input);
    const ToolRun run = runTool(kRenderTool, {"--plugin", kThreeBandEq, "--param", "Master=0",
                                              folder.path("in.wav"), folder.path("out.wav")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Sound output = readSound(folder.path("out.wav"));
    double inPeak = 0.0, outPeak = 0.0;
    for (size_t i = 0; i < input.samples.size(); ++i) {
        inPeak = std::max(inPeak, std::fabs(input.samples[i]));
        outPeak = std::max(outPeak, std::fabs(output.samples[i]));
    }
    EXPECT_LT(outPeak, inPeak / 10.0);
}

TEST(ThirdPartyPlugin, ThreeBandEqIntroducesItself) {
    if (kThreeBandEq.empty()) GTEST_SKIP() << "3BandEQ-vst.so is not installed (dpf-plugins-vst)";
    const ToolRun run = runTool(kRenderTool, {"--plugin", kThreeBandEq, "--info"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("effect name     \"3 Band EQ\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("unique ID       'D3EQ' 0x44334551\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  0  name \"Low\"  label \"dB\"  display \"0.000000\"  value 0.5\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace rendertest
