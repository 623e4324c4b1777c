#pragma once
// The block every format renders, and the comparison of what they give.

#include <cmath>
#include <cstring>
#include <vector>

#include "format_views.h"

namespace formats {

// A signal with silence (where the noise takes over), full scale and a tail
// of small values, so that every branch of the arithmetic is crossed.
inline Block testSignal(size_t frames) {
    Block block{std::vector<float>(frames), std::vector<float>(frames)};
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i);
        block.left[i] = i < 32 ? 0.0f : static_cast<float>(0.8 * std::sin(t * 0.05));
        block.right[i] = i % 97 == 0 ? 1.0f : static_cast<float>(0.3 * std::cos(t * 0.031) * std::exp(-t / 300.0));
    }
    return block;
}

inline bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

inline bool sameBits(const Block& a, const Block& b) { return sameBits(a.left, b.left) && sameBits(a.right, b.right); }

}  // namespace formats
