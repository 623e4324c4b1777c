// --info: what a host learns about a plug-in, for Quellane and for a plug-in
// whose texts overrun every limit; and the progress bar, on a terminal only.

#include <gtest/gtest.h>

#include "built_programs.h"
#include "sound_files.h"
#include "tool_run.h"

namespace rendertest {
namespace {

// The part may stand anywhere in the text, so callers add a line's newline or closing quote where
// the end matters.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Info, TellsWhatQuellaneDeclares) {
    const ToolRun run = runTool(kRenderTool, {"--info"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each entry ends in its newline, so a longer value cannot pass for a shorter one: "value 0\n"
    // does not match a line ending in "value 0.5". The ID is the four characters' codes in order:
    // q is 71, l 6C, n 6E and e 65. The flags word is the sum of the three named bits, 0x10, 0x20
    // and 0x1000.
    const char* const want[] = {
        "effect name     \"Quellane\"\n",
        "vendor          \"corvask\"\n",
        "product         \"corvask Quellane\"\n",
        "vendor version  1000\n",
        "unique ID       'qlne' 0x716C6E65\n",
        "version         1\n",
        "inputs          2\n",
        "outputs         2\n",
        ("flags           0x00001030 effFlagsCanReplacing effFlagsProgramChunks "
         "effFlagsCanDoubleReplacing\n"),
        "category        1 (effect)\n",
        "parameters      2\n",
        "  0  name \"Soar\"  label \"\"  display \"0.000000\"  value 0\n",
        "  1  name \"Un/Wide\"  label \"\"  display \"0.500000\"  value 0.5\n",
        "  x2in2out              yes\n",
        "  plugAsSend            yes\n",
        "  receiveVstMidiEvent   no\n",
    };
    // The lines are looked up one by one, so their order in the output is not checked, and a
    // failure names the missing line.
    for (const char* line : want) {
        EXPECT_TRUE(contains(run.out, line)) << "missing: " << line << "in:\n" << run.out;
    }
}

TEST(Info, ShowsParametersAsSetOrRestored) {
    ScratchFolder folder;
    // Sets the parameter by its index, where the second run uses a name. Un/Wide is left at its
    // default of 0.5 and is saved so.
    ASSERT_EQ(runTool(kRenderTool, {"--param", "0=0.7", "--save-preset", folder.path("p.fxp")}).exitCode, 0);
    // The preset brings back 0.7 for the first parameter, and --param then changes the second.
    const ToolRun run = runTool(kRenderTool, {"--load-preset", folder.path("p.fxp"), "--param",
                                              "Un/Wide=1", "--info"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 0.7 as a float lies just below 0.7, and the display truncates.
    EXPECT_TRUE(contains(run.out, "display \"0.699999\"  value 0.7\n")) << run.out;
    // If the preset were applied after --param, this would show the saved 0.5 instead of 1.
    EXPECT_TRUE(contains(run.out, "display \"1.000000\"  value 1\n")) << run.out;
}

TEST(Info, WorksForAPluginThatIsNotStereoAndTerminatesItsTexts) {
    const ToolRun run = runTool(kRenderTool, {"--plugin", kMonoPlugin, "--info"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The plug-in fills all 256 bytes it is given; the tool keeps 255 of them.
    const std::string overrun(255, 'x');
    // The closing quote right after 255 letters proves the cut: a 256th letter would break the
    // match.
    EXPECT_TRUE(contains(run.out, "effect name     \"" + overrun + "\"\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "  0  name \"" + overrun + "\"  label \"" + overrun + "\"")) << run.out;
    EXPECT_TRUE(contains(run.out, "inputs          1\n"));
    EXPECT_TRUE(contains(run.out, "unique ID       'mono' 0x6D6F6E6F\n"));
}

TEST(Info, SpellsOutControlCharactersInThePluginsTexts) {
    const ToolRun run = runTool(kRenderTool, {"--plugin", kControlTextPlugin, "--info"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The doubled backslashes stand for a backslash in the output, so the tool must print the line
    // break as \n and the escape byte as the four characters \x1b.
    EXPECT_TRUE(contains(run.out, "effect name     \"Two\\nlines\\x1b[31m\"\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "display \"Two\\nlines\\x1b[31m\"")) << run.out;
    // Here the single backslash makes the real escape byte, which would let a plug-in's text
    // recolour the terminal.
    EXPECT_FALSE(contains(run.out, "\x1b")) << "an escape sequence reached the output";
}

// Eleven seconds at 8 kHz: long enough to be worth a bar, quick to render.
void writeLongFile(const std::string& path) {
    // 88000 frames of one channel at 8000 Hz make the eleven seconds.
    writeSound(path, {8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, testSignal(88000, 1)});
}

TEST(Progress, ShowsOnATerminal) {
    ScratchFolder folder;
    writeLongFile(folder.path("in.wav"));
    const ToolRun run = runToolOnTerminal(kRenderTool, {folder.path("in.wav"), folder.path("out.wav")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The bar is looked for on stderr, which keeps it out of whatever the tool sends to standard
    // output.
    EXPECT_TRUE(contains(run.err, "rendering [")) << run.err;
    EXPECT_TRUE(contains(run.err, "] 100%")) << run.err;
}

// Each run drops one of the two conditions for a bar: the first has the long file but no terminal,
// the second a terminal but just one second of sound. Both must leave stderr empty.
TEST(Progress, StaysOffATerminalOrForShortFiles) {
    ScratchFolder folder;
    writeLongFile(folder.path("long.wav"));
    writeSound(folder.path("short.wav"), {8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, testSignal(8000, 1)});
    const ToolRun piped = runTool(kRenderTool, {folder.path("long.wav"), folder.path("out.wav")});
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.err, "");
    const ToolRun shortOnTerminal =
        runToolOnTerminal(kRenderTool, {folder.path("short.wav"), folder.path("out.wav")});
    EXPECT_EQ(shortOnTerminal.exitCode, 0) << shortOnTerminal.err;
    EXPECT_EQ(shortOnTerminal.err, "");
}

}  // namespace
}  // namespace rendertest
