// An output past 4 GiB, the size where WAV's 32-bit lengths wrap: it is
// written as RF64, and every reader sees all its frames. The input is silence
// in a sparse file that takes no room on disk; the output, 4.3 GB, is really
// written (once), so this test carries the CTest label "large".

#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <fstream>

#include "built_programs.h"
#include "sound_files.h"
#include "tool_run.h"

namespace rendertest {
namespace {

// 540 million frames: 2.16 GB as 16-bit input, 4.32 GB as float32 output.
constexpr int64_t kFrames = 540'000'000;

TEST(LargeOutput, PastFourGibibytesIsRf64WithEveryFrame) {
    ScratchFolder folder;
    struct statvfs space {};
    if (statvfs(folder.path("").c_str(), &space) == 0 &&
        static_cast<uint64_t>(space.f_bavail) * space.f_frsize < kFrames * 8 + (256ull << 20)) {
        GTEST_SKIP() << "the temporary folder has less than 4.6 GB free";
    }
    writeSparseSilence(folder.path("long.wav"), kFrames);
    const ToolRun run = runTool(kRenderTool, {"--plugin", kRecordingPlugin, "--block", "1048576",
                                              "--format", "float32", folder.path("long.wav"),
                                              folder.path("out.wav")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string magic(4, '\0');
    std::ifstream(folder.path("out.wav"), std::ios::binary).read(magic.data(), 4);
    EXPECT_EQ(magic, "RF64");
    SF_INFO info{};
    SNDFILE* file = sf_open(folder.path("out.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_close(file);
    EXPECT_EQ(info.frames, kFrames);
    EXPECT_EQ(info.format, SF_FORMAT_RF64 | SF_FORMAT_FLOAT);
}

}  // namespace
}  // namespace rendertest
