#pragma once
// The noise many steps on at once. xorshift32 is linear over GF(2), so a
// fixed number of steps is one 32 x 32 bit matrix, kept as four tables, one
// per byte of the state, of the sums of the columns that byte selects: the
// state so many steps on is four lookups, not a chain of steps.

#include <cstdint>

namespace dsp {

// Jumps of 1 .. kNoiseJumpCount times kNoiseJumpStride steps.
inline constexpr int kNoiseJumpStride = 16;
inline constexpr int kNoiseJumpCount = 4;

struct NoiseJump {
    uint32_t bytes[4][256];
};

// Built at compile time; data only, so every kernel's file may read it,
// whatever instruction set it is built for. kNoiseJumps[i] is
// (i + 1) * kNoiseJumpStride steps.
extern const NoiseJump kNoiseJumps[kNoiseJumpCount];

}  // namespace dsp
