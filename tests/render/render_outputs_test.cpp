// What the tool does with each kind of output (a file, a link, a stream, a
// device), what a replaced file keeps of the old one, and how a run that is
// ended from outside leaves the folder: as it was.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

#include "built_programs.h"
#include "effect/facts.h"
#include "sound_files.h"
#include "tool_run.h"

namespace rendertest {
namespace {

// Runs the render tool on small generated sounds in scratch folders and judges it by its exit
// code, its streams and what is left in the folder. Two tables of cases drive the output kinds and
// the interrupted runs: a case prepares or names the condition, a shared test body does the run,
// and the checks read the results back through libsndfile or lstat. A non-audio text stands in for
// an earlier output, so a file left alone and a file replaced cannot be confused. Where the output
// is a FIFO, a reader must be running before the tool starts and be joined before its copy is
// checked.
constexpr int kFrames = 3000;
const std::string kEarlier = "an earlier result";

bool isRoot() { return geteuid() == 0; }

// Uses lstat, so a symbolic link is described itself and not its target. If the path does not
// exist the zeroed struct comes back, whose mode matches no file type.
struct stat statusOf(const std::string& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status;
}

void writeInput(const ScratchFolder& folder) {
    writeSound(folder.path("in.wav"), {44100, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, testSignal(kFrames, 2)});
}

// Reads a FIFO to its end on a thread of its own, into a file beside it.
class FifoReader {
public:
    // The thread starts here and works on its own copies of both paths, not on the members.
    // Opening the FIFO for reading blocks it until a writer appears, which is why it cannot run on
    // the test's thread.
    FifoReader(std::string fifo, std::string into)
        : fifo_(fifo), thread_([fifo, into] { writeBytes(into, readBytes(fifo)); }) {}
    ~FifoReader() {
        // A reader still waiting for a writer (the run failed) gets its end.
        const int writer = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
        // After a run that wrote the FIFO the reader is gone, and the non-blocking open fails at
        // once instead of hanging. If it succeeds, closing this end straight away gives the
        // waiting reader an empty stream, so the join can return.
        if (writer >= 0) close(writer);
        thread_.join();
    }

private:
    std::string fifo_;
    std::thread thread_;
};

// One row of the table: prepare runs before the tool, check after it has succeeded. Both are plain
// function pointers, so the lambdas that fill them cannot capture anything.
struct OutputCase {
    const char* name;
    bool needsDevice;  // its own node of /dev/null
    void (*prepare)(const ScratchFolder& folder);  // makes what OUTPUT names
    const char* output;                            // in the scratch folder, or "-"
    void (*check)(const ScratchFolder& folder, const ToolRun& run);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

// Read to the end: a FLAC stream written through a pipe cannot go back to
// give its length in its header.
int64_t framesIn(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // A file that cannot be opened gives -1, which no expected frame count equals, so the caller's
    // comparison fails instead of passing on an empty read.
    if (file == nullptr) return -1;
    // Room for 4096 frames, not samples: a stereo file needs 8192 doubles, as sf_readf_double
    // counts in frames.
    std::vector<double> block(4096 * static_cast<size_t>(info.channels));
    int64_t frames = 0;
    for (sf_count_t count; (count = sf_readf_double(file, block.data(), 4096)) > 0;) frames += count;
    sf_close(file);
    return frames;
}

void expectRendered(const std::string& path, const char* why) {
    EXPECT_EQ(framesIn(path), kFrames) << why;
}

// The stream itself got the audio: nothing took its name's place.
void expectOnStandardOutput(const ScratchFolder& f, const ToolRun& run) {
    // The captured bytes go into a file first because the frame count is taken from a path.
    writeBytes(f.path("captured.wav"), run.out);
    expectRendered(f.path("captured.wav"), "standard output holds the audio");
}

const OutputCase kOutputCases[] = {
    {"link_to_a_file_replaces_the_file_and_keeps_the_link", false,
     [](const ScratchFolder& f) {
         writeBytes(f.path("real.wav"), kEarlier);
         // The target is relative, so it resolves from the folder that holds the link and not from
         // the working directory of the tool.
         symlink("real.wav", f.path("out.wav").c_str());
     },
     "out.wav",
     [](const ScratchFolder& f, const ToolRun&) {
         EXPECT_TRUE(S_ISLNK(statusOf(f.path("out.wav")).st_mode));
         expectRendered(f.path("real.wav"), "the link's target holds the audio");
     }},
    {"link_to_a_new_file_in_another_folder_makes_it_there", false,
     [](const ScratchFolder& f) {
         mkdir(f.path("sub").c_str(), 0755);
         symlink("sub/new.wav", f.path("out.wav").c_str());
     },
     "out.wav",
     [](const ScratchFolder& f, const ToolRun&) {
         EXPECT_TRUE(S_ISLNK(statusOf(f.path("out.wav")).st_mode));
         expectRendered(f.path("sub/new.wav"), "the link's target holds the audio");
     }},
    {"fifo_gets_a_flac_stream_and_stays_a_fifo", false,
     [](const ScratchFolder& f) { mkfifo(f.path("out.flac").c_str(), 0644); },
     "out.flac",
     [](const ScratchFolder& f, const ToolRun&) {
         EXPECT_TRUE(S_ISFIFO(statusOf(f.path("out.flac")).st_mode));
         expectRendered(f.path("read.flac"), "what the reader got is the whole file");
     }},
    {"standard_output_gets_the_file", false, [](const ScratchFolder&) {}, "-", expectOnStandardOutput},
    {"link_to_our_own_standard_output_is_that_stream", false,
     [](const ScratchFolder& f) { symlink("/proc/self/fd/1", f.path("stdout").c_str()); }, "stdout",
     expectOnStandardOutput},
    {"link_through_dev_fd_is_our_standard_output", false,
     [](const ScratchFolder& f) { symlink("/dev/fd/1", f.path("fd1").c_str()); }, "fd1",
     expectOnStandardOutput},
    {"character_device_is_written_and_stays_a_device", true,
     [](const ScratchFolder& f) {
         // Major 1, minor 3 is the null device on Linux. With a node in the scratch folder, a tool
         // that replaced its output would not touch the system's /dev/null.
         makeDeviceNode(f.path("null"), 1, 3);
     },
     "null",
     [](const ScratchFolder& f, const ToolRun&) {
         const struct stat status = statusOf(f.path("null"));
         EXPECT_TRUE(S_ISCHR(status.st_mode));
         // The device number is compared as well, since a different character device would pass
         // the type check alone.
         EXPECT_EQ(status.st_rdev, makedev(1, 3));
     }},
};

class OutputKind : public testing::TestWithParam<OutputCase> {};

TEST_P(OutputKind, IsWrittenAsItsKindWants) {
    const OutputCase& c = GetParam();
    ScratchFolder folder;
    writeInput(folder);
    c.prepare(folder);
    // Whether the node can be made is learnt by trying: prepare has just run, and its absence
    // skips the case instead of failing it.
    if (c.needsDevice && access(folder.path("null").c_str(), F_OK) != 0) {
        GTEST_SKIP() << "a device node cannot be made here (it needs root, and a folder without nodev)";
    }
    const std::string output = std::string(c.output) == "-" ? "-" : folder.path(c.output);
    std::unique_ptr<FifoReader> reader;
    // The reader has to exist before the run, as opening a FIFO for writing blocks until someone
    // reads. For "-" this looks up a file of that name, finds none and starts no reader.
    if (S_ISFIFO(statusOf(output).st_mode)) {
        reader = std::make_unique<FifoReader>(output, folder.path("read.flac"));
    }
    const ToolRun run = runTool(kRenderTool, {"--plugin", kRecordingPlugin, folder.path("in.wav"), output});
    // Joins the reader before any assertion can leave the test and before check opens read.flac,
    // which is complete only once the thread has ended.
    reader.reset();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    c.check(folder, run);
    // A leading dot is taken as the mark of a temporary file; none of the names made by the cases
    // begins with one.
    for (const std::string& name : folder.names()) {
        EXPECT_NE(name.front(), '.') << "a temporary file was left behind: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutputKind, testing::ValuesIn(kOutputCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// What a replaced file keeps of the one it replaces.
TEST(ReplacedFile, KeepsTheOldPermissionsAndOwner) {
    ScratchFolder folder;
    writeInput(folder);
    writeBytes(folder.path("out.wav"), kEarlier);
    // 0604 is a mode that a newly created file would hardly get by itself: under the common umask
    // 022 it would be 0644.
    chmod(folder.path("out.wav").c_str(), 0604);
    // Only root may give a file away, so elsewhere the ownership checks below are left out and the
    // permissions alone are tested.
    const bool chown_ = isRoot() && chown(folder.path("out.wav").c_str(), 4321, 4322) == 0;
    const ToolRun run = runTool(kRenderTool, {folder.path("in.wav"), folder.path("out.wav")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const struct stat status = statusOf(folder.path("out.wav"));
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    if (chown_) {
        EXPECT_EQ(status.st_uid, 4321u);
        EXPECT_EQ(status.st_gid, 4322u);
    }
}

TEST(ReplacedFile, WithOtherNamesSaysTheyKeepTheEarlierContent) {
    ScratchFolder folder;
    writeInput(folder);
    writeBytes(folder.path("out.wav"), kEarlier);
    // Both names now share one inode with a link count of 2. Putting a new file under out.wav
    // leaves other.wav on the old inode, hence the warning and the earlier content expected there.
    ASSERT_EQ(link(folder.path("out.wav").c_str(), folder.path("other.wav").c_str()), 0);
    const ToolRun run = runTool(kRenderTool, {folder.path("in.wav"), folder.path("out.wav")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("had 2 hard links"), std::string::npos) << run.err;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_EQ(readBytes(folder.path("other.wav")), kEarlier);
    expectRendered(folder.path("out.wav"), "the name given holds the audio");
}

TEST(ReplacedFile, NameAtTheFileSystemsLimitIsWritten) {
    ScratchFolder folder;
    writeInput(folder);
    // 251 letters and the four of the extension make 255, the longest name common Linux file
    // systems take. A temporary name formed by adding to this one would be refused.
    const std::string name = std::string(251, 'n') + ".wav";  // 255 bytes
    const ToolRun run = runTool(kRenderTool, {folder.path("in.wav"), folder.path(name)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    expectRendered(folder.path(name), "the long name holds the audio");
    // The whole listing is compared, order included, so any leftover fails whatever it is called.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.wav", name}));
}

// Runs ended from outside, in the middle of the render: the temporary files
// go, the earlier result stays.
struct EndedRun {
    const char* name;
    const char* interrupt;  // RECORDING_PLUGIN_INTERRUPT
    int exitCode;
};

void PrintTo(const EndedRun& c, std::ostream* os) { *os << c.name; }

// A run ended by a signal is expected to report 128 plus its number, as shells do: 131 for
// SIGQUIT, 139 for SIGSEGV. A plug-in that calls exit(3) must show as the tool's own failure, 1,
// and not as 3.
const EndedRun kEndedRuns[] = {
    {"sigquit", "QUIT", 128 + SIGQUIT},
    {"plugin_crashes", "SEGV", 128 + SIGSEGV},
    {"plugin_calls_exit_3", "EXIT3", 1},
};

class EndedFromOutside : public testing::TestWithParam<EndedRun> {};

// In a sanitizer build the tool's own crash handler is what is tested, not
// AddressSanitizer's report; elsewhere the option means nothing.
std::string withoutSanitizerCrashHandler() {
    const char* options = std::getenv("ASAN_OPTIONS");
    // Appended after the caller's options, as the last setting of a flag wins: "detect_leaks=0"
    // becomes "detect_leaks=0:handle_segv=0". An unset variable is turned into an empty string
    // first, since std::string cannot be built from null.
    return std::string(options != nullptr ? options : "") + ":handle_segv=0";
}

TEST_P(EndedFromOutside, LeavesNoTemporaryFileAndTheEarlierResult) {
    ScratchFolder folder;
    writeInput(folder);
    writeBytes(folder.path("out.wav"), kEarlier);
    // Saving a preset gives the run a second output, so the interruption has to clean up after
    // both the preset and the audio.
    const ToolRun run = runTool(kRenderTool,
                                {"--plugin", kRecordingPlugin, "--save-preset", folder.path("p.fxp"),
                                 folder.path("in.wav"), folder.path("out.wav")},
                                {{"RECORDING_PLUGIN_INTERRUPT", GetParam().interrupt},
                                 {"ASAN_OPTIONS", withoutSanitizerCrashHandler()}});
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    EXPECT_EQ(readBytes(folder.path("out.wav")), kEarlier);
    // p.fxp is absent from the list: a preset must not appear from a run that did not finish.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.wav", "out.wav"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, EndedFromOutside, testing::ValuesIn(kEndedRuns),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(EndedFromOutside, ClosedPipeForInfoLeavesNoPreset) {
    ScratchFolder folder;
    RunSetup setup;
    setup.output = Stdout::ClosedPipe;
    const ToolRun run = runToolWith(kRenderTool, {"--info", "--save-preset", folder.path("p.fxp")}, setup);
    // SIGPIPE is 13, so 141 is expected. The folder started empty and must still be so, as --info
    // takes no input file here.
    EXPECT_EQ(run.exitCode, 128 + SIGPIPE) << run.err;
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// Inputs and values near the edges that are rendered, with a word where due.
struct ShortInput {
    const char* name;
    int format;
    const char* chunk;  // the chunk of samples, whose size is made to claim more
    bool bigEndian;
};

void PrintTo(const ShortInput& c, std::ostream* os) { *os << c.name; }

const ShortInput kShortInputs[] = {
    {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "data", false},
    {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, "SSND", true},
};

class InputHoldingLessThanItsHeaderClaims : public testing::TestWithParam<ShortInput> {};

TEST_P(InputHoldingLessThanItsHeaderClaims, IsRenderedWithAWarning) {
    const ShortInput& c = GetParam();
    ScratchFolder folder;
    const std::string input = folder.path(std::string("short.") + c.name);
    writeSound(input, {44100, 2, c.format, testSignal(100, 2)});
    std::string bytes = readBytes(input);
    // Points just past the four-letter chunk name, where its 32-bit size begins. A failed find
    // gives npos, which wraps round to 3 when 4 is added, so the assertion compares with that same
    // wrapped sum.
    const size_t size = bytes.find(c.chunk) + 4;
    ASSERT_NE(size, std::string::npos + 4);
    for (int i = 0; i < 4; ++i) {  // 40000 more bytes than there are
        // 100 frames of two 16-bit channels are 400 bytes. AIFF counts 8 more for the offset and
        // block size fields ahead of its samples, so the claims are 40400 for WAV and 40408 for
        // AIFF.
        const uint32_t claimed = 40000 + 400 + (c.bigEndian ? 8 : 0);
        // WAV stores the lowest byte first and AIFF the highest: 40400 is written D0 9D 00 00,
        // while 40408 is written 00 00 9D D8.
        bytes[size + i] = static_cast<char>(claimed >> (8 * (c.bigEndian ? 3 - i : i)));
    }
    writeBytes(input, bytes);
    const ToolRun run = runTool(kRenderTool, {input, folder.path("out.wav")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("holds less audio than its header claims; rendering the 100 frames"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(lineCount(run.err), 1);
    // The output must hold the frames that were really there, with no silence added to reach the
    // claimed length.
    EXPECT_EQ(readSound(folder.path("out.wav")).frames(), 100);
#if QUELLANE_RENDER_HAS_REPORT
    const ToolRun analyzed = runTool(kRenderTool, {"--analyze", input});
    ASSERT_EQ(analyzed.exitCode, 0) << analyzed.err;
    EXPECT_EQ(analyzed.err, "quellane-render: warning: " + input +
                                " holds less audio than its header claims; analyzing the 100 frames it holds\n");
#endif
}

INSTANTIATE_TEST_SUITE_P(Containers, InputHoldingLessThanItsHeaderClaims, testing::ValuesIn(kShortInputs),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Input, SmallWavOutputStaysPlainWav) {
    ScratchFolder folder;
    writeInput(folder);
    ASSERT_EQ(runTool(kRenderTool, {folder.path("in.wav"), folder.path("out.wav")}).exitCode, 0);
    // A WAV in the RF64 form, meant for sizes beyond 32 bits, would begin with "RF64" instead.
    EXPECT_EQ(readBytes(folder.path("out.wav")).substr(0, 4), "RIFF");
}

TEST(Parameter, ValueBelowTheNormalDoublesIsANumber) {
    ScratchFolder folder;
    writeInput(folder);
    // 1e-320 lies below the smallest normal double, about 2.2e-308. strtod may set ERANGE for such
    // a value although it returns a usable number, so treating every ERANGE as an error would
    // refuse it.
    const ToolRun run =
        runTool(kRenderTool, {"--param", "Soar=1e-320", folder.path("in.wav"), folder.path("out.wav")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(Version, IsTheProjectsVersion) {
    const ToolRun run = runTool(kRenderTool, {"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::string("quellane-render ") + quellane::kVersion + "\n");
}

}  // namespace
}  // namespace rendertest
