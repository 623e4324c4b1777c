// Every way a run can go wrong ends with one line on stderr and a non-zero
// exit, and leaves the input, an existing output and the folder as they were.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "built_programs.h"
#include "files/program_file.h"
#include "sound_files.h"
#include "tool_run.h"

namespace rendertest {
namespace {

// Runs the render tool once per table row with a command line that has to fail, and judges the
// refusal from outside: exit code, one line on stderr with the wanted text, nothing on stdout, and
// a folder left as it was. Every run gets its own scratch folder, which makeFiles fills, and
// inFolder turns the "@/" arguments of the row into paths inside it. The folder's state is
// recorded after makeFiles and before the run, so a difference can only come from the tool. Two
// tables, one of them chosen by the build, feed the same test body.
constexpr int kFailed = 1;
// Covers more than option syntax: an unknown parameter name or a value outside 0..1 ends with this
// code too, although the names come from the loaded plug-in. An unreadable file or a plug-in that
// does not load gives kFailed instead.
constexpr int kBadUsage = 2;

// Rows fill these fields by position, so a new field belongs at the end and needs a default;
// otherwise the existing rows change their meaning. A row that needs a later field must also spell
// out the ones before it, as the full-device preset case does with {} for setup.
struct ErrorCase {
    // Becomes part of the test's name, so GoogleTest wants it unique within its table and made of
    // letters, digits and underscores.
    const char* name;
    // An empty string among these makes the test skip, because it stands for a plug-in path that
    // is not available.
    std::vector<std::string> args;  // "@" stands for the scratch folder
    int exitCode;
    const char* message;  // a part of the one line
    RunSetup setup = {};
    bool needsDevice = false;  // the scratch folder's own node of /dev/full
};

// Makes the recording plug-in end the process during the render. The case wants exit code 1 and
// one line on stderr, so a plug-in's own exit must not pass for a finished run.
const RunSetup kPluginExits{{{"RECORDING_PLUGIN_INTERRUPT", "EXIT0"}}};
// A full device accepts the open and refuses the write with "No space left on device". Buffered
// output may meet that error only when it is flushed, so these cases fail if the tool ends without
// looking at the result of the flush.
const RunSetup kStdoutFull{{}, Stdout::FullDevice};
const RunSetup kStdoutClosed{{}, Stdout::Closed};
// Serves the case that sends WAV to "-". The wanted message is about seeking, which a pipe cannot
// do, and not about a failed write.
const RunSetup kStdoutPipeClosed{{}, Stdout::ClosedPipe};
// in.wav has 2000 frames of two 16-bit samples, so its render needs 2000 * 2 * 2 = 8000 bytes for
// the audio alone and runs into this limit partway through the output.
const RunSetup kSmallFileLimit{{}, Stdout::Captured, 1000};

// The kind of every entry in the folder (file, link, FIFO, device...).
std::vector<std::string> kindsIn(const ScratchFolder& folder) {
    std::vector<std::string> kinds;
    for (const std::string& name : folder.names()) {
        struct stat status {};
        // lstat looks at the entry itself. With stat, soft.wav would count as a regular file, and
        // loop-a and loop-b could not be examined at all. If the call fails, the zeroed struct
        // gives kind 0.
        lstat(folder.path(name).c_str(), &status);
        // The mask drops the permission bits and keeps the type, so a regular file reads "in.wav
        // 32768" and a FIFO "fifo 4096". A FIFO replaced by a plain file of the same name
        // therefore shows up as a difference.
        kinds.push_back(name + " " + std::to_string(status.st_mode & S_IFMT));
    }
    return kinds;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Encodes a valid preset with the tool's own encoder and then keeps only its first keptBytes
// bytes, so that a truncated preset differs from a good one in nothing but its length.
std::string programFile(int32_t pluginId, size_t keptBytes) {
    render::ProgramFile program;
    program.pluginId = pluginId;
    program.pluginVersion = 1;
    program.parameterCount = 2;
    program.chunk = {0, 0, 0, 0, 0, 0, 0, 0x3F};
    const std::vector<unsigned char> bytes = render::encodeProgramFile(program);
    // The clamp lets a caller ask for more than there is: 1000 means the whole file. Without it
    // the end iterator would pass the end of the vector.
    return std::string(bytes.begin(), bytes.begin() + std::min(keptBytes, bytes.size()));
}

// in.wav (stereo), quad.wav (three channels), notes.txt, presets, links to
// the input, and out.wav: a user's earlier result that no failure may touch.
void makeFiles(const ScratchFolder& folder) {
    writeSound(folder.path("in.wav"), {44100, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, testSignal(2000, 2)});
    writeSound(folder.path("quad.wav"), {44100, 3, SF_FORMAT_WAV | SF_FORMAT_PCM_16, testSignal(100, 3)});
    // Plays two parts, an input that is no audio and a --plugin argument that is no library.
    writeBytes(folder.path("notes.txt"), "not audio, not a library\n");
    writeBytes(folder.path("out.wav"), "an earlier result, kept whatever happens");
    // Complete apart from belonging to another plug-in, so the identifier is the one thing left to
    // refuse.
    writeBytes(folder.path("foreign.fxp"), programFile(0x61626364, 1000));  // 'abcd'
    // A program file has 60 bytes before its chunk, so with the 8 chunk bytes it is 68 long.
    // Keeping 64 leaves half the chunk, while the 40 of the next file end inside the header,
    // before the chunk's size is reached.
    writeBytes(folder.path("cut-chunk.fxp"), programFile(0x716C6E65, 64));
    writeBytes(folder.path("cut-header.fxp"), programFile(0x716C6E65, 40));
    // A hard link has the same inode as in.wav but a path that resolves to itself, so a comparison
    // of resolved paths alone would miss it. The ASSERT macros return from the function they stand
    // in, which is why makeFiles has to return void.
    ASSERT_EQ(link(folder.path("in.wav").c_str(), folder.path("hard.wav").c_str()), 0);
    // The target is relative and is looked up from the link's own folder, so the link works
    // wherever the scratch folder lies.
    ASSERT_EQ(symlink("in.wav", folder.path("soft.wav").c_str()), 0);
    // The two links point at each other, so opening either one fails with "too many levels of
    // symbolic links". Neither target has to exist when its link is made.
    ASSERT_EQ(symlink("loop-b", folder.path("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", folder.path("loop-b").c_str()), 0);
    // Used as a wrong input, output, preset or picture, and also as a step in
    // "@/folder/../in.wav", which reaches the input by a detour.
    mkdir(folder.path("folder").c_str(), 0755);
    ASSERT_EQ(mkfifo(folder.path("fifo").c_str(), 0644), 0);
    // The header is followed by 400 zero bytes of sample data, so the file is not empty and the
    // rate of 0 is what the case is about.
    writeBytes(folder.path("rate0.wav"), wavHeader(0, 2, 400) + std::string(400, '\0'));
    // Too long for AIFF once rendered to float32, yet no room on disk.
    writeSparseSilence(folder.path("huge.wav"), 540'000'000);
    // The node may be impossible to create, so its absence is no error here. The test looks for it
    // later and skips only the cases marked needsDevice.
    makeDeviceNode(folder.path("full"), 1, 7);
}

// Takes the arguments by value, so the shared table row keeps its "@/" form while the copy is
// rewritten.
std::vector<std::string> inFolder(const ScratchFolder& folder, std::vector<std::string> args) {
    for (std::string& a : args) {
        // rfind with position 0 can match only at the start, which makes it a prefix test:
        // "@/in.wav" becomes the path of in.wav, while "-", "--info" and "Soar=1.5" pass through
        // unchanged.
        if (a.rfind("@/", 0) == 0) {
            a = folder.path(a.substr(2));
        }
    }
    return args;
}

class BadRun : public testing::TestWithParam<ErrorCase> {};

TEST_P(BadRun, GivesOneLineAndChangesNothing) {
    const ErrorCase& c = GetParam();
    // Runs before any file is made. A row without arguments, such as nothing_to_do, passes through
    // the loop and is run.
    for (const std::string& arg : c.args) {
        if (arg.empty()) GTEST_SKIP() << "a third-party plug-in it needs is not installed";
    }
    ScratchFolder folder;
    makeFiles(folder);
    if (c.needsDevice && access(folder.path("full").c_str(), F_OK) != 0) {
        GTEST_SKIP() << "a device node cannot be made here (it needs root, and a folder without nodev)";
    }
    // These snapshots have to follow makeFiles and precede the run. Contents are compared for
    // in.wav and out.wav; for the other entries the name and kind are compared.
    const std::vector<std::string> kindsBefore = kindsIn(folder);
    const std::string inputBefore = readBytes(folder.path("in.wav"));
    const std::string outputBefore = readBytes(folder.path("out.wav"));

    const ToolRun run = runToolWith(kRenderTool, inFolder(folder, c.args), c.setup);

    EXPECT_EQ(run.exitCode, c.exitCode);
    // Together with the line count below, this means that the wanted text stands in the tool's own
    // single line and that no library or plug-in added a line to stderr.
    EXPECT_EQ(run.err.rfind("quellane-render: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readBytes(folder.path("in.wav")), inputBefore);
    EXPECT_EQ(readBytes(folder.path("out.wav")), outputBefore);
    EXPECT_EQ(kindsIn(folder), kindsBefore) << "a temporary file was left behind, or an entry replaced";
}

// Some rows rest on numbers or on a detail of the text. huge.wav as float32 needs 540,000,000 * 2
// * 4 = 4,320,000,000 bytes, more than the 4,294,967,295 that AIFF's 32-bit sizes can express. The
// doubled backslashes in the control-character row mean that the tool prints the escapes as
// visible text, which also keeps the message on one line. Rows ending in keeps_the_audio name an
// output as well: when the preset cannot be saved, the earlier out.wav must survive.
const ErrorCase kErrorCases[] = {
    // The files.
    {"missing_input", {"@/missing.wav", "@/out.wav"}, kFailed, "cannot read"},
    {"input_is_a_folder", {"@/folder", "@/out.wav"}, kFailed, "is a folder"},
    {"input_is_not_audio", {"@/notes.txt", "@/out.wav"}, kFailed, "cannot read"},
    {"more_than_two_channels", {"@/quad.wav", "@/out.wav"}, kFailed, "3 channels"},
    {"output_in_a_missing_folder", {"@/in.wav", "@/missing/out.wav"}, kFailed, "cannot write"},
    {"output_is_a_folder", {"@/in.wav", "@/folder"}, kFailed, "is a folder"},
    {"output_is_the_input", {"@/in.wav", "@/in.wav"}, kFailed, "is the input file"},
    {"output_is_the_input_by_another_path", {"@/in.wav", "@/folder/../in.wav"}, kFailed, "is the input file"},
    {"output_is_a_hard_link_to_the_input", {"@/in.wav", "@/hard.wav"}, kFailed, "is the input file"},
    {"output_is_a_symbolic_link_to_the_input", {"@/in.wav", "@/soft.wav"}, kFailed, "is the input file"},
    {"output_is_a_fifo_and_wav_needs_seeking", {"@/in.wav", "@/fifo"}, kFailed, "cannot seek"},
    {"output_is_standard_output_into_a_pipe_and_wav_needs_seeking", {"@/in.wav", "-"}, kFailed, "cannot seek", kStdoutPipeClosed},
    {"output_is_a_link_loop", {"@/in.wav", "@/loop-a"}, kFailed, "too many levels of symbolic links"},
    {"output_too_large_for_aiff", {"--format", "float32", "@/huge.wav", "@/out.aiff"}, kFailed, "AIFF files cannot hold 540000000 stereo frames"},
    {"output_over_the_file_size_limit", {"@/in.wav", "@/out.wav"}, kFailed, "File too large", kSmallFileLimit},
    {"input_with_sample_rate_zero", {"@/rate0.wav", "@/out.wav"}, kFailed, "sample rate of 0 Hz"},
    {"flac_cannot_hold_floats", {"--format", "float32", "@/in.wav", "@/out.flac"}, kFailed, "cannot hold float32"},
    {"float64_needs_the_64_bit_path", {"--format", "float64", "@/in.wav", "@/out.wav"}, kBadUsage, "--precision 64"},
    {"unknown_sample_format", {"--format", "int20", "@/in.wav", "@/out.wav"}, kBadUsage, "unknown sample format"},
    // The plug-in.
    {"library_does_not_exist", {"--plugin", "@/missing.so", "--info"}, kFailed, "cannot load plug-in"},
    {"library_is_not_a_library", {"--plugin", "@/notes.txt", "@/in.wav", "@/out.wav"}, kFailed, "cannot load plug-in"},
    {"library_without_entry_point", {"--plugin", kNoEntryPlugin, "--info"}, kFailed, "has no entry point"},
    {"entry_point_answers_null", {"--plugin", kNullEntryPlugin, "--info"}, kFailed, "answered null"},
    {"record_without_magic", {"--plugin", kBadMagicPlugin, "--info"}, kFailed, "magic 0x56737458, not VstP"},
    {"plugin_not_two_in_two_out", {"--plugin", kMonoPlugin, "@/in.wav", "@/out.wav"}, kFailed, "has 1 inputs and 1 outputs"},
    {"plugin_calls_exit_while_rendering", {"--plugin", kRecordingPlugin, "@/in.wav", "@/out.wav"}, kFailed, "the plug-in ended the program", kPluginExits},
    {"plugin_texts_with_control_characters", {"--plugin", kControlTextPlugin, "--param", "Width=0.5", "@/in.wav", "@/out.wav"}, kBadUsage, "(the plug-in has Two\\nlines\\x1b[31m)"},
    {"plugin_without_64_bit_path", {"--plugin", kThreeBandEq, "--precision", "64", "@/in.wav", "@/out.wav"}, kFailed, "no 64-bit path"},
    // Parameters.
    {"unknown_parameter_name", {"--param", "Width=0.5", "@/in.wav", "@/out.wav"}, kBadUsage, "unknown parameter 'Width' (the plug-in has Soar, Un/Wide)"},
    {"parameter_index_out_of_range", {"--param", "2=0.5", "@/in.wav", "@/out.wav"}, kBadUsage, "unknown parameter '2'"},
    {"parameter_value_not_a_number", {"--param", "Soar=loud", "@/in.wav", "@/out.wav"}, kBadUsage, "'loud' is not a number"},
    {"parameter_value_with_trailing_text", {"--param", "Soar=0.5x", "@/in.wav", "@/out.wav"}, kBadUsage, "is not a number"},
    {"parameter_value_outside_range", {"--param", "Soar=1.5", "@/in.wav", "@/out.wav"}, kBadUsage, "outside 0..1"},
    {"parameter_without_value", {"--param", "Soar", "@/in.wav", "@/out.wav"}, kBadUsage, "NAME=VALUE"},
    // Presets.
    {"preset_for_another_plugin", {"--load-preset", "@/foreign.fxp", "@/in.wav", "@/out.wav"}, kFailed, "made for plug-in 'abcd', not for 'qlne'"},
    {"preset_with_cut_chunk", {"--load-preset", "@/cut-chunk.fxp", "@/in.wav", "@/out.wav"}, kFailed, "truncated"},
    {"preset_with_cut_header", {"--load-preset", "@/cut-header.fxp", "@/in.wav", "@/out.wav"}, kFailed, "truncated"},
    {"preset_that_is_not_a_program_file", {"--load-preset", "@/in.wav", "@/in.wav", "@/out.wav"}, kFailed, "not a VST program file"},
    {"preset_missing", {"--load-preset", "@/missing.fxp", "--info"}, kFailed, "cannot read preset"},
    {"preset_for_plugin_without_chunks", {"--plugin", kThreeBandEq, "--save-preset", "@/eq.fxp"}, kFailed, "keeps no chunk state"},
    {"preset_for_plugin_without_chunks_keeps_the_audio", {"--plugin", kThreeBandEq, "--save-preset", "@/eq.fxp", "@/in.wav", "@/out.wav"}, kFailed, "keeps no chunk state"},
    {"preset_for_recording_plugin_fails_on_a_full_device_and_keeps_the_audio", {"--plugin", kRecordingPlugin, "--save-preset", "@/full", "@/in.wav", "@/out.wav"}, kFailed, "cannot write", {}, true},
    {"preset_in_a_missing_folder_keeps_the_audio", {"--save-preset", "@/missing/p.fxp", "@/in.wav", "@/out.wav"}, kFailed, "cannot write"},
    {"preset_that_is_a_folder", {"--load-preset", "@/folder", "--info"}, kFailed, "is a folder"},
    {"preset_saved_over_the_input", {"--save-preset", "@/hard.wav", "@/in.wav", "@/out.wav"}, kFailed, "is the input file"},
    // The command line.
    {"nothing_to_do", {}, kBadUsage, "nothing to do"},
    {"one_file_only", {"@/in.wav"}, kBadUsage, "INPUT and an OUTPUT"},
    {"unknown_option", {"--wet", "1", "@/in.wav", "@/out.wav"}, kBadUsage, "unknown option --wet"},
    {"block_of_zero", {"--block", "0", "@/in.wav", "@/out.wav"}, kBadUsage, "--block must lie within"},
    {"block_far_beyond_the_largest", {"--block", "2147483647", "@/in.wav", "@/out.wav"}, kBadUsage, "--block must lie within 1..1048576, not 2147483647"},
    {"block_not_a_number", {"--block", "big", "@/in.wav", "@/out.wav"}, kBadUsage, "--block wants a number"},
    {"precision_neither_32_nor_64", {"--precision", "16", "@/in.wav", "@/out.wav"}, kBadUsage, "--precision wants 32 or 64"},
    {"option_without_value", {"@/in.wav", "@/out.wav", "--block"}, kBadUsage, "--block wants a value"},
    {"unknown_option_at_the_end", {"@/in.wav", "@/out.wav", "--bogus"}, kBadUsage, "unknown option --bogus"},
    {"info_and_audio_both_to_standard_output", {"--info", "@/in.wav", "-"}, kBadUsage, "both go to standard output"},
    {"block_given_twice", {"--block", "64", "@/in.wav", "@/out.wav", "--block=128"}, kBadUsage, "--block is given twice"},
    {"plugin_given_twice", {"--plugin", kRecordingPlugin, "--plugin", kRecordingPlugin, "--info"}, kBadUsage, "--plugin is given twice"},
    {"save_preset_given_twice", {"--save-preset", "@/a.fxp", "--save-preset", "@/b.fxp"}, kBadUsage, "--save-preset is given twice"},
    // Standard output that takes nothing.
    {"help_into_a_full_device", {"--help"}, kFailed, "cannot write to standard output: No space left on device", kStdoutFull},
    {"info_into_a_full_device", {"--info"}, kFailed, "cannot write to standard output: No space left on device", kStdoutFull},
    {"info_with_standard_output_closed", {"--info"}, kFailed, "cannot write to standard output", kStdoutClosed},
    {"version_with_standard_output_closed", {"--version"}, kFailed, "cannot write to standard output", kStdoutClosed},
};

// The lambda names each test after its row, as in
// Cases/BadRun.GivesOneLineAndChangesNothing/missing_input, so a single case can be picked with a
// filter instead of by its index.
INSTANTIATE_TEST_SUITE_P(Cases, BadRun, testing::ValuesIn(kErrorCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

#if QUELLANE_RENDER_HAS_REPORT
// Both branches define the same name, so the instantiation below needs no condition of its own. A
// picture that would overwrite the input ends with kFailed, also through hard.wav or soft.wav; one
// that clashes with another output of the same command is kBadUsage.
const ErrorCase kReportErrorCases[] = {
    {"picture_in_a_missing_folder", {"--report", "@/missing/p.png", "@/in.wav", "@/out.wav"}, kFailed, "cannot write"},
    {"picture_is_a_folder", {"--report", "@/folder", "@/in.wav", "@/out.wav"}, kFailed, "is a folder"},
    {"picture_is_the_input", {"--report", "@/hard.wav", "@/in.wav", "@/out.wav"}, kFailed, "is the input file"},
    {"picture_is_the_output", {"--report", "@/out.wav", "@/in.wav", "@/out.wav"}, kBadUsage, "the picture and the rendered audio cannot both go to"},
    {"picture_is_the_preset", {"--report", "@/p.fxp", "--save-preset", "@/p.fxp", "@/in.wav", "@/out.wav"}, kBadUsage, "the picture and the preset cannot both go to"},
    {"report_without_a_render", {"--report", "@/p.png", "--info"}, kBadUsage, "--report needs INPUT and OUTPUT"},
    {"report_without_a_picture", {"@/in.wav", "@/out.wav", "--report"}, kBadUsage, "--report wants a value"},
    {"report_table_and_audio_on_stdout", {"--report", "@/p.png", "@/in.wav", "-"}, kBadUsage, "cannot both go to standard output"},
    {"analyze_with_a_render_option", {"--analyze", "@/in.wav", "--param", "Soar=1"}, kBadUsage, "takes no --param"},
    {"analyze_with_files", {"--analyze", "@/in.wav", "@/in.wav", "@/out.wav"}, kBadUsage, "takes no INPUT or OUTPUT"},
    {"analyze_a_missing_file", {"--analyze", "@/missing.wav"}, kFailed, "cannot read"},
    {"analyze_not_audio", {"--analyze", "@/notes.txt", "--report", "@/p.png"}, kFailed, "cannot read"},
    {"analyze_more_than_two_channels", {"--analyze", "@/quad.wav"}, kFailed, "3 channels; only mono and stereo files are analyzed"},
    {"analyze_picture_to_standard_output", {"--analyze", "@/in.wav", "--report", "-"}, kBadUsage, "table and its picture cannot both go to standard output"},
    {"report_given_twice", {"--report", "@/p.png", "--report", "@/q.png", "@/in.wav", "@/out.wav"}, kBadUsage, "--report is given twice"},
    {"analyze_given_twice", {"--analyze", "@/in.wav", "--analyze", "@/in.wav"}, kBadUsage, "--analyze is given twice"},
    {"analyze_picture_given_twice", {"--analyze", "@/in.wav", "--report", "@/p.png", "--report", "@/q.png"}, kBadUsage, "--report is given twice"},
    {"analyze_picture_is_the_file", {"--analyze", "@/in.wav", "--report", "@/soft.wav"}, kFailed, "is the input file"},
};
#else
// A build without libebur128 or cairo still knows the options, and says why it refuses them.
const ErrorCase kReportErrorCases[] = {
    {"report_not_built", {"--report", "@/p.png", "@/in.wav", "@/out.wav"}, kFailed, "built without the report"},
    {"analyze_not_built", {"--analyze", "@/in.wav"}, kFailed, "built without the report"},
};
#endif

// The prefix has to differ from Cases, since both tables instantiate the same suite. The test body
// is shared, so these rows are held to the same unchanged folder.
INSTANTIATE_TEST_SUITE_P(Report, BadRun, testing::ValuesIn(kReportErrorCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace rendertest
