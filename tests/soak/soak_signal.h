#pragma once
// The input of a block from its seed, and a hash of the output bits. Every
// kind that takes its own path through the kernel has a share: full-scale
// noise, digital silence (the substituted noise), signals too quiet for the
// shared term, gaps of silence inside noise, and the odd NaN, infinity,
// subnormal and negative zero.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "soak_random.h"

namespace soak {

inline constexpr uint8_t kSignalKinds = 5;

template <class Sample>
void fillSignal(Sample* left, Sample* right, uint32_t frames, uint8_t kind, uint64_t seed) {
    Random r(seed);
    const double scale = kind == 2 ? 1e-30 : 1.0;
    bool silent = false;
    for (uint32_t i = 0; i < frames; ++i) {
        if (kind == 1) {
            left[i] = right[i] = 0;
            continue;
        }
        if (kind == 3 && r.chance(64)) silent = !silent;
        if (silent) {
            left[i] = right[i] = 0;
            continue;
        }
        left[i] = static_cast<Sample>((2.0 * r.unit() - 1.0) * scale);
        right[i] = static_cast<Sample>((2.0 * r.unit() - 1.0) * scale);
        if (kind == 4 && r.chance(256)) {
            const Sample odd[] = {std::numeric_limits<Sample>::quiet_NaN(), std::numeric_limits<Sample>::infinity(),
                                  -std::numeric_limits<Sample>::infinity(), std::numeric_limits<Sample>::denorm_min(),
                                  static_cast<Sample>(-0.0)};
            (r.chance(2) ? left : right)[i] = odd[r.below(5)];
        }
    }
}

template <class Sample>
uint64_t hashOutput(const Sample* left, const Sample* right, uint32_t frames) {
    uint64_t h = 0xCBF29CE484222325ull ^ frames;
    auto mix = [&h](const Sample& s) {
        uint64_t word = 0;
        std::memcpy(&word, &s, sizeof s);
        h = (h ^ word) * 0x100000001B3ull;
        h ^= h >> 29;
    };
    for (uint32_t i = 0; i < frames; ++i) {
        mix(left[i]);
        mix(right[i]);
    }
    return h;
}

}  // namespace soak
