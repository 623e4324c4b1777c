// The calls a plug-in gets from the tool, in their order: the life cycle of
// a host, seen from inside a plug-in that writes each call down.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "built_programs.h"
#include "sound_files.h"
#include "tool_run.h"

namespace rendertest {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// Runs the recording plug-in on 250 frames at 48 kHz and answers its log.
std::vector<std::string> callsOf(const std::vector<std::string>& options) {
    ScratchFolder folder;
    writeSound(folder.path("in.wav"), {48000, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, testSignal(250, 2)});
    std::vector<std::string> args = {"--plugin", kRecordingPlugin};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(folder.path("in.wav"));
    args.push_back(folder.path("out.wav"));
    const ToolRun run = runTool(kRenderTool, args, {{"RECORDING_PLUGIN_LOG", folder.path("log")}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return lines(readBytes(folder.path("log")));
}

// Each call as the plug-in writes it down: dispatch OPCODE INDEX VALUE OPT.
TEST(RenderLifecycle, Is32BitOpenPrepareSwitchOnBlocksSwitchOffClose) {
    const std::vector<std::string> want = {
        "dispatch 0 0 0 0",       // effOpen
        "dispatch 10 0 0 48000",  // effSetSampleRate
        "dispatch 11 0 100 0",    // effSetBlockSize
        "dispatch 77 0 0 0",      // effSetProcessPrecision: 32-bit
        "dispatch 12 0 1 0",      // effMainsChanged: on
        "dispatch 71 0 0 0",      // effStartProcess
        "process32 100",
        "process32 100",
        "process32 50",
        "dispatch 72 0 0 0",  // effStopProcess
        "dispatch 12 0 0 0",  // effMainsChanged: off
        "dispatch 1 0 0 0",   // effClose
    };
    EXPECT_EQ(callsOf({"--block", "100"}), want);
}

TEST(RenderLifecycle, Is64BitWhenAsked) {
    const std::vector<std::string> want = {
        "dispatch 0 0 0 0",     "dispatch 10 0 0 48000", "dispatch 11 0 512 0",
        "dispatch 77 0 1 0",    // effSetProcessPrecision: 64-bit
        "dispatch 12 0 1 0",    "dispatch 71 0 0 0",     "process64 250",
        "dispatch 72 0 0 0",    "dispatch 12 0 0 0",     "dispatch 1 0 0 0",
    };
    EXPECT_EQ(callsOf({"--precision", "64"}), want);
}

TEST(RenderLifecycle, RestoresThePresetThenSetsParametersBeforeSwitchingOn) {
    ScratchFolder presets;
    const ToolRun saved = runTool(kRenderTool, {"--plugin", kRecordingPlugin, "--param", "Left=0.25",
                                                "--save-preset", presets.path("p.fxp")});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;

    std::vector<std::string> calls = callsOf(
        {"--load-preset", presets.path("p.fxp"), "--param", "Right=0.5", "--param", "0=0.75"});
    // Text requests for the names are not part of the sequence asked about.
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const std::string& c) { return c.rfind("dispatch 8 ", 0) == 0; }),
                calls.end());
    const std::vector<std::string> want = {
        "dispatch 0 0 0 0",      "dispatch 10 0 0 48000", "dispatch 11 0 512 0",
        "dispatch 4 0 0 0",      // effSetProgramName
        "dispatch 24 1 8 0",     // effSetChunk: a program, 8 bytes
        "setParameter 1 0.5",    "setParameter 0 0.75",
        "dispatch 77 0 0 0",     "dispatch 12 0 1 0",     "dispatch 71 0 0 0",
        "process32 250",         "dispatch 72 0 0 0",     "dispatch 12 0 0 0",
        "dispatch 1 0 0 0",
    };
    EXPECT_EQ(calls, want);
}

TEST(RenderLifecycle, RefusedPresetNeverReachesThePlugin) {
    ScratchFolder folder;
    const ToolRun saved = runTool(kRenderTool, {"--save-preset", folder.path("quellane.fxp")});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const ToolRun run = runTool(kRenderTool,
                                {"--plugin", kRecordingPlugin, "--load-preset",
                                 folder.path("quellane.fxp"), "--info"},
                                {{"RECORDING_PLUGIN_LOG", folder.path("log")}});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("made for plug-in 'qlne', not for 'tRec'"), std::string::npos) << run.err;
    for (const std::string& call : lines(readBytes(folder.path("log")))) {
        EXPECT_EQ(call.rfind("dispatch 24 ", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("dispatch 4 ", 0), std::string::npos) << call;
    }
}

}  // namespace
}  // namespace rendertest
