#pragma once
// Per-channel noise: a xorshift32 state that stands in for near-silent input
// samples and dithers the 32-bit output at the level of its last bit.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace dsp {

// Input samples quieter than this are replaced by noise, so that zeros and
// denormals never enter the arithmetic.
inline constexpr double kNearSilenceLimit = 1.18e-23;
inline constexpr double kSubstituteScale = 1.18e-17;

inline constexpr double kDitherCentre = 2147483647.0;
inline constexpr double kDitherScale = 5.5e-36;
// 5.5e-36 * 2^31 * 2^62 is just under 2^-24: about one float ulp of a value
// with binary exponent 0, so the dither scales with the output's own ulp.
inline constexpr int kDitherExponentOffset = 62;

// Seeds below this are drawn again; it also keeps every seed nonzero.
inline constexpr uint32_t kMinimumSeed = 16386;

// Marsaglia's xorshift32 (13, 17, 5): maps every nonzero state to a nonzero state.
inline constexpr int kNoiseShiftUp1 = 13;
inline constexpr int kNoiseShiftDown = 17;
inline constexpr int kNoiseShiftUp2 = 5;

inline void nextNoise(uint32_t& state) {
    state ^= state << kNoiseShiftUp1;
    state ^= state >> kNoiseShiftDown;
    state ^= state << kNoiseShiftUp2;
}

// A strict test: NaN never qualifies, both zeros do. The state is not advanced.
inline double substituteNearSilence(double sample, uint32_t state) {
    return std::fabs(sample) < kNearSilenceLimit ? static_cast<double>(state) * kSubstituteScale
                                                 : sample;
}

// The exponent e that frexp gives (value = m * 2^e, 0.5 <= |m| < 1), read from
// the bits so that no C library's frexp is involved: 0 for zeros, and for
// infinities and NaN too, where any finite scale leaves the sum unchanged.
inline int frexpExponent(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0x7FF || (bits << 1) == 0) {
        return 0;
    }
    if (biased == 0) {  // a double denormal: normalise by 2^64 first
        value *= 0x1p64;
        std::memcpy(&bits, &value, sizeof bits);
        return static_cast<int>((bits >> 52) & 0x7FF) - 1022 - 64;
    }
    return biased - 1022;
}

// 2^n for -1022 <= n <= 1023, built from the exponent bits: exact, with no
// dependence on a C library's pow or ldexp.
inline double powerOfTwo(int n) {
    const uint64_t bits = static_cast<uint64_t>(n + 1023) << 52;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Adds noise of about +-0.91 float ulp of the value's magnitude, advancing the state once.
inline double dither(double value, uint32_t& state) {
    const int exponent = frexpExponent(static_cast<double>(static_cast<float>(value)));
    nextNoise(state);
    // exponent + 62 lies within -86 .. 190.
    const double scale = powerOfTwo(exponent + kDitherExponentOffset);
    return value + scale * ((static_cast<double>(state) - kDitherCentre) * kDitherScale);
}

// Draws until the wrapped product r * (2^32 - 1) reaches kMinimumSeed.
// `draw` yields values like the C runtime's rand(): 0..32767.
template <class Draw>
uint32_t seedNoiseState(Draw&& draw) {
    uint32_t state;
    do {
        state = static_cast<uint32_t>(draw()) * 4294967295u;
    } while (state < kMinimumSeed);
    return state;
}

}  // namespace dsp
