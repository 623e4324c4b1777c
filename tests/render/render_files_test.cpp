// Containers, sample formats and sample rates, through a plug-in that passes
// audio through unchanged, so that every difference would be the host's.

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>

#include "built_programs.h"
#include "sound_files.h"
#include "tool_run.h"

namespace rendertest {
namespace {

// Renders short test signals through the recording plug-in and reads the results back, checking
// container, sample format, rate and every sample. Since the plug-in changes nothing, the expected
// output can be worked out from the input alone. Two tables drive the parameterized tests, one for
// formats and one for NaN and infinite samples. Two plain tests cover what happens to an earlier
// result at the output path, once when the run finishes and once when it is interrupted.
struct FileCase {
    const char* name;
    // Container and sample encoding combined in one libsndfile value, as in wantFormat.
    int inputFormat;
    int channels;
    int sampleRate;
    // The extension picks the container; one the tool does not know leaves the input's container
    // in place. The name must sort after "in" and "log" for the folder check in the test.
    const char* outputName;
    std::vector<std::string> options;
    int wantFormat;
    double tolerance;  // 0: the samples come back exactly
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class RenderedFile : public testing::TestWithParam<FileCase> {};

TEST_P(RenderedFile, HasTheFormatAndTheSamples) {
    const FileCase& c = GetParam();
    ScratchFolder folder;
    const Sound input{c.sampleRate, c.channels, c.inputFormat, testSignal(3000, c.channels)};
    // The name has no extension, so the container has to be recognized from the file's content.
    writeSound(folder.path("in"), input);
    const std::string inputBytes = readBytes(folder.path("in"));
    std::vector<std::string> args = {"--plugin", kRecordingPlugin};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(folder.path("in"));
    args.push_back(folder.path(c.outputName));

    const ToolRun run = runTool(kRenderTool, args, {{"RECORDING_PLUGIN_LOG", folder.path("log")}});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "nothing on stderr, and no progress bar off a terminal";
    EXPECT_EQ(readBytes(folder.path("in")), inputBytes);
    // The log is there because the environment variable above asks for it. Any further entry, such
    // as a leftover temporary file, makes the lists differ.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in", "log", c.outputName}));
    const Sound output = readSound(folder.path(c.outputName));
    EXPECT_EQ(output.format, c.wantFormat);
    EXPECT_EQ(output.sampleRate, c.sampleRate);
    // The channel and frame counts are asserted because the loop below indexes output.samples by
    // them; going on after a mismatch could read past its end.
    ASSERT_EQ(output.channels, 2);
    ASSERT_EQ(output.frames(), input.frames());
    for (int64_t i = 0; i < input.frames(); ++i) {
        for (int channel = 0; channel < 2; ++channel) {
            // A mono input feeds both channels.
            const double want = input.samples[i * c.channels + (c.channels == 2 ? channel : 0)];
            // With a tolerance of 0 this demands equality. For frame 5 a stereo input is read at
            // 10 and 11, a mono input at 5 for both channels. ASSERT stops at the first wrong
            // sample instead of reporting up to 6000 of them.
            ASSERT_NEAR(output.samples[i * 2 + channel], want, c.tolerance)
                << "frame " << i << " channel " << channel;
        }
    }
}

// The container and the encoding occupy separate bits of libsndfile's format number, so the table
// can join one of each with "|".
constexpr int kWav = SF_FORMAT_WAV;
constexpr int kAiff = SF_FORMAT_AIFF;
constexpr int kFlac = SF_FORMAT_FLAC;
constexpr int kInt16 = SF_FORMAT_PCM_16;
constexpr int kInt24 = SF_FORMAT_PCM_24;
constexpr int kFloat = SF_FORMAT_FLOAT;
constexpr int kDouble = SF_FORMAT_DOUBLE;

// A 24-bit sample has steps of 1/8388608, and rounding to the nearest moves a value by at most
// half a step, which is the one tolerance here that is not 0. The 0 for float input written as
// int16 requires a test signal whose values lie on 16-bit steps.
const FileCase kFileCases[] = {
    {"wav_int16_stays_int16", kWav | kInt16, 2, 44100, "out.wav", {}, kWav | kInt16, 0},
    {"wav_int24_mono_to_stereo", kWav | kInt24, 1, 48000, "out.wav", {}, kWav | kInt24, 0},
    {"aiff_int16_at_8_khz", kAiff | kInt16, 2, 8000, "out.aiff", {}, kAiff | kInt16, 0},
    {"flac_int24_at_96_khz", kFlac | kInt24, 2, 96000, "out.flac", {}, kFlac | kInt24, 0},
    {"wav_float_stays_float", kWav | kFloat, 2, 22050, "out.wav", {}, kWav | kFloat, 0},
    {"extension_chooses_the_container", kWav | kInt16, 2, 44100, "out.aif", {}, kAiff | kInt16, 0},
    {"unknown_extension_keeps_the_container", kFlac | kInt16, 2, 44100, "out.audio", {}, kFlac | kInt16, 0},
    {"flac_from_float_falls_back_to_int24", kWav | kFloat, 2, 44100, "out.flac", {}, kFlac | kInt24, 0.5 / 8388608.0},
    {"format_int16_asked", kWav | kFloat, 2, 44100, "out.wav", {"--format", "int16"}, kWav | kInt16, 0},
    {"format_float32_asked", kFlac | kInt16, 2, 44100, "out.wav", {"--format", "float32"}, kWav | kFloat, 0},
    {"format_int24_asked", kWav | kInt16, 2, 192000, "out.wav", {"--format", "int24"}, kWav | kInt24, 0},
    {"double_input_on_32_bit_path_gives_float", kWav | kDouble, 2, 44100, "out.wav", {}, kWav | kFloat, 0},
    {"double_input_on_64_bit_path_stays_double", kWav | kDouble, 1, 44100, "out.wav", {"--precision", "64"}, kWav | kDouble, 0},
    {"format_float64_asked", kAiff | kInt16, 2, 32000, "out.wav", {"--precision", "64", "--format", "float64"}, kWav | kDouble, 0},
};

INSTANTIATE_TEST_SUITE_P(Formats, RenderedFile, testing::ValuesIn(kFileCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A plain TEST, so it runs once. It can share the suite name because the parameterized tests are
// registered with their prefix, as Formats/RenderedFile.
TEST(RenderedFile, ReplacesAnEarlierResultOnlyWhenDone) {
    ScratchFolder folder;
    writeSound(folder.path("in.wav"), {44100, 2, kWav | kInt16, testSignal(500, 2)});
    // Text and not audio, so reading 500 frames back proves that the whole file was replaced.
    writeBytes(folder.path("out.wav"), "an earlier result");
    const ToolRun run = runTool(kRenderTool, {"--plugin", kRecordingPlugin, folder.path("in.wav"),
                                              folder.path("out.wav")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readSound(folder.path("out.wav")).frames(), 500);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.wav", "out.wav"}));
}

// What the effect makes of NaN and infinity is its own affair: the render
// goes on and says, in one line each, what it gave the effect and got back.
// A float file holds them as they are; an integer file cannot.
struct NonFiniteCase {
    const char* name;
    std::vector<std::string> options;
    // The end of the warning about the plug-in's output; the warning about the input always ends
    // with "rendered as they come".
    const char* written;
    double nanBecomes, infinityBecomes, minusInfinityBecomes;
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.name; }

class RenderedNonFinite : public testing::TestWithParam<NonFiniteCase> {};

TEST_P(RenderedNonFinite, GoesOnWithAWarningForEachSide) {
    const NonFiniteCase& c = GetParam();
    ScratchFolder folder;
    Sound input{48000, 2, kWav | kFloat, testSignal(4800, 2)};
    // Samples are interleaved, so 2 * frame is the left channel and 2 * frame + 1 the right. Four
    // bad samples are set in three frames, with frame 4000 bad on both sides, which shows that the
    // warning counts frames and not samples. The first is at 1200 / 48000 = 0.025 s.
    input.samples[2 * 1200] = std::nan("");  // 25 ms in
    input.samples[2 * 1201 + 1] = HUGE_VAL;
    input.samples[2 * 4000] = -HUGE_VAL;
    input.samples[2 * 4000 + 1] = std::nan("");
    writeSound(folder.path("in.wav"), input);
    std::vector<std::string> args = {"--plugin", kRecordingPlugin};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {folder.path("in.wav"), folder.path("out.wav")});

    const ToolRun run = runTool(kRenderTool, args);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string counted = " holds 3 frames with NaN or infinite samples, the first at 0.025 s; ";
    // Compares all of stderr, so the order of the two warnings matters and a warning repeated for
    // each block would fail.
    EXPECT_EQ(run.err, "quellane-render: warning: " + folder.path("in.wav") + counted + "rendered as they come\n" +
                           "quellane-render: warning: the plug-in's output" + counted + c.written + "\n");
    const Sound output = readSound(folder.path("out.wav"));
    ASSERT_EQ(output.frames(), input.frames());
    // NaN is unequal to itself, so a plain comparison would reject a NaN that came through
    // correctly.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    EXPECT_PRED2(same, output.samples[2 * 1200], c.nanBecomes);
    EXPECT_PRED2(same, output.samples[2 * 4000 + 1], c.nanBecomes);
    EXPECT_PRED2(same, output.samples[2 * 1201 + 1], c.infinityBecomes);
    EXPECT_PRED2(same, output.samples[2 * 4000], c.minusInfinityBecomes);
    // The left neighbour of the infinity in the same frame must come back untouched.
    EXPECT_PRED2(same, output.samples[2 * 1201], input.samples[2 * 1201]);
}

// 16-bit samples run from -32768 to 32767 and are read back divided by 32768, so the two
// infinities end at different distances from zero: 32767/32768 and exactly -1.
const NonFiniteCase kNonFiniteCases[] = {
    {"float_file_holds_them", {}, "written as they are", std::nan(""), HUGE_VAL, -HUGE_VAL},
    {"integer_file_holds_0_and_full_scale", {"--format", "int16"}, "written with NaN as 0 and infinities at full scale",
     0.0, 32767.0 / 32768, -1.0},
};

INSTANTIATE_TEST_SUITE_P(Outputs, RenderedNonFinite, testing::ValuesIn(kNonFiniteCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RenderedFile, InterruptedRunLeavesNoTraceAndKeepsTheEarlierResult) {
    ScratchFolder folder;
    writeSound(folder.path("in.wav"), {44100, 2, kWav | kInt16, testSignal(5000, 2)});
    writeBytes(folder.path("out.wav"), "an earlier result");
    const ToolRun run = runTool(kRenderTool,
                                {"--plugin", kRecordingPlugin, folder.path("in.wav"), folder.path("out.wav")},
                                {{"RECORDING_PLUGIN_INTERRUPT", "1"}});
    // SIGTERM is 15, so the wanted status is 143, the number a shell reports for a program ended
    // by that signal.
    EXPECT_EQ(run.exitCode, 128 + SIGTERM);
    EXPECT_EQ(readBytes(folder.path("out.wav")), "an earlier result");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.wav", "out.wav"}));
}

}  // namespace
}  // namespace rendertest
