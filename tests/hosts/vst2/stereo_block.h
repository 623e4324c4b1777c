#pragma once
// A stereo test block: a fixed mix of levels and signs, with the samples that
// take the unusual paths (digital silence, an infinity, a NaN) at known frames.

#include <cstring>
#include <limits>
#include <vector>

namespace testhost {

template <class Sample>
struct Stereo {
    std::vector<Sample> left, right;
    explicit Stereo(int frames, int salt = 0) : left(frames), right(frames) {
        for (int i = 0; i < frames; ++i) {
            left[i] = static_cast<Sample>(((i * 37 + salt) % 200 - 100) / 101.0);
            right[i] = static_cast<Sample>(((i * 53 + salt) % 190 - 95) / 97.0);
        }
        left[3] = 0;  // digital silence takes the noise path
        right[3] = 0;
        right[5] = std::numeric_limits<Sample>::infinity();
        left[7] = std::numeric_limits<Sample>::quiet_NaN();
    }
    Sample* channels[2] = {nullptr, nullptr};
    Sample** pointers() {
        channels[0] = left.data();
        channels[1] = right.data();
        return channels;
    }
};

template <class Sample>
bool sameBits(const std::vector<Sample>& a, const std::vector<Sample>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Sample)) == 0;
}

}  // namespace testhost
