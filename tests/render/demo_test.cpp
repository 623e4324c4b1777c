// The demo's two steps, as scripts/demo runs them: the generated clip, and
// Quellane widening it.

#include <gtest/gtest.h>

#include "built_programs.h"
#include "sound_files.h"
#include "tool_run.h"

namespace rendertest {
namespace {

// The energy of the difference between the channels: what widening raises.
double sideEnergy(const Sound& sound) {
    // Samples are interleaved, so frame i has its left sample at 2i and its right one at 2i + 1.
    // The sound must therefore be stereo. Left 0.5 and right 0.25 give a side of 0.25 and add
    // 0.0625.
    double energy = 0.0;
    for (int64_t i = 0; i < sound.frames(); ++i) {
        const double side = sound.samples[2 * i] - sound.samples[2 * i + 1];
        energy += side * side;
    }
    return energy;
}

TEST(Demo, RendersTheGeneratedClipWider) {
    ScratchFolder folder;
    const ToolRun generated = runTool(kDemoSignalTool, {folder.path("demo.wav")});
    // Fatal, because the render below needs the clip this run wrote.
    ASSERT_EQ(generated.exitCode, 0) << generated.err;
    const ToolRun rendered = runTool(kRenderTool, {"--param", "Soar=0.3", "--param", "Un/Wide=0.8",
                                                   folder.path("demo.wav"), folder.path("demo-wide.wav")});
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;

    const Sound clip = readSound(folder.path("demo.wav"));
    const Sound wide = readSound(folder.path("demo-wide.wav"));
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.sampleRate, 48000);
    // Six seconds at 48 kHz, which is 288000 frames.
    EXPECT_EQ(clip.frames(), 6 * 48000);
    EXPECT_EQ(wide.format, clip.format);
    EXPECT_EQ(wide.frames(), clip.frames());
    // The energies are sums, not means, so they compare fairly because both files have the same
    // number of frames. The factor asks for a clear rise of a fifth, more than rounding in the
    // sample format could bring.
    EXPECT_GT(sideEnergy(wide), 1.2 * sideEnergy(clip));
}

#if QUELLANE_RENDER_HAS_REPORT
TEST(Demo, ReportsTheRenderAsATableAndAPicture) {
    ScratchFolder folder;
    ASSERT_EQ(runTool(kDemoSignalTool, {folder.path("demo.wav")}).exitCode, 0);
    const ToolRun rendered = runTool(kRenderTool, {"--param", "Soar=0.3", "--param", "Un/Wide=0.8",
                                                   "--report", folder.path("demo-report.png"),
                                                   folder.path("demo.wav"), folder.path("demo-wide.wav")});
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix.
    EXPECT_EQ(rendered.out.rfind("                               input    output    change\n", 0), 0u)
        << rendered.out;
    EXPECT_EQ(lineCount(rendered.out), 12) << rendered.out;
    // The first six bytes of the PNG signature.
    EXPECT_EQ(readBytes(folder.path("demo-report.png")).rfind("\x89PNG\r\n", 0), 0u);
}
#endif

}  // namespace
}  // namespace rendertest
