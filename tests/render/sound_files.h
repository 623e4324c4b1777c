#pragma once
// Real audio files for the tests, written and read through libsndfile, in a
// scratch folder that each test gets fresh.

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rendertest {

struct Sound {
    int sampleRate = 0;
    int channels = 0;
    int format = 0;                // libsndfile's container | sample format
    std::vector<double> samples;   // interleaved
    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Writes exactly the samples given (integer formats: multiples of their step).
void writeSound(const std::string& path, const Sound& sound);
Sound readSound(const std::string& path);

// A deterministic signal with loud, quiet and exactly silent stretches, each
// value a float, and a multiple of 2^-15 so that 16-bit files hold it exactly.
std::vector<double> testSignal(int64_t frames, int channels);

// The 44-byte header of a 16-bit PCM WAV file whose data chunk claims
// `dataBytes`, whatever follows it.
std::string wavHeader(int sampleRate, int channels, uint32_t dataBytes);

// A 16-bit stereo WAV of `frames` frames of silence that takes no room on
// disk: its header, then a hole of the length it claims.
void writeSparseSilence(const std::string& path, int64_t frames);

// A character device node of the machine's (1, 3 is /dev/null, 1, 7
// /dev/full) under a name of the test's own, so that a tool that wrongly
// replaced it would replace only that name. False where this cannot be
// made or opened (not root, a folder mounted nodev).
bool makeDeviceNode(const std::string& path, unsigned major, unsigned minor);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    // The names in the folder, sorted: shows what a run left behind.
    std::vector<std::string> names() const;

private:
    std::string folder_;
};

}  // namespace rendertest
