/*
 * Builds at compile time the tables that move a noise state 16, 32, 48 or 64 steps on, by stepping
 * each single bit alone and XORing the results.
 */
#include "noise_jumps.h"

#include "dsp/noise_source.h"

namespace dsp {

namespace {

constexpr NoiseJump makeNoiseJump(int steps) {
    // Column b: where the steps take the state with only bit b set.
    uint32_t columns[32] = {};
    for (int bit = 0; bit < 32; ++bit) {
        uint32_t state = uint32_t{1} << bit;
        for (int s = 0; s < steps; ++s) {
            // Must match nextState's shifts and order, or jumps and single steps would disagree.
            state ^= state << kNoiseShiftUp1;
            state ^= state >> kNoiseShiftDown;
            state ^= state << kNoiseShiftUp2;
        }
        columns[bit] = state;
    }
    NoiseJump jump{};
    for (int byte = 0; byte < 4; ++byte) {
        for (int value = 0; value < 256; ++value) {
            for (int b = 0; b < 8; ++b) {
                // Value 3 of byte 1 holds columns[8] ^ columns[9]; value 0 stays 0.
                if ((value >> b) & 1) jump.bytes[byte][value] ^= columns[8 * byte + b];
            }
        }
    }
    return jump;
}

}  // namespace

// The header's extern declaration gives this constexpr array external linkage.
constexpr NoiseJump kNoiseJumps[kNoiseJumpCount] = {
    makeNoiseJump(kNoiseJumpStride), makeNoiseJump(2 * kNoiseJumpStride),
    makeNoiseJump(3 * kNoiseJumpStride), makeNoiseJump(4 * kNoiseJumpStride)};

}  // namespace dsp
