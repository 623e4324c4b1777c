#pragma once
// The AVX2 lanes: four doubles per __m256d. Included only by files built
// with -mavx2; the anonymous namespace gives each such file its own copy, so
// no member is ever shared with a file built without AVX2.

#include <cstdint>
#include <immintrin.h>

namespace dsp {

namespace {

struct Avx2Lanes {
    static constexpr int kLanes = 4;
    using Vec = __m256d;
    using Mask = Vec;  // all bits set in a lane where true

    static Vec broadcast(double value) { return _mm256_set1_pd(value); }

    static Vec load(const double* p) { return _mm256_loadu_pd(p); }
    static Vec load(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }
    static void store(double* p, Vec v) { _mm256_storeu_pd(p, v); }
    static void store(float* p, Vec v) { _mm_storeu_ps(p, _mm256_cvtpd_ps(v)); }

    static Vec add(Vec a, Vec b) { return _mm256_add_pd(a, b); }
    static Vec sub(Vec a, Vec b) { return _mm256_sub_pd(a, b); }
    static Vec mul(Vec a, Vec b) { return _mm256_mul_pd(a, b); }
    static Vec div(Vec a, Vec b) { return _mm256_div_pd(a, b); }
    static Vec sqrt(Vec a) { return _mm256_sqrt_pd(a); }
    // a > b ? a : b, so b for a NaN a.
    static Vec max(Vec a, Vec b) { return _mm256_max_pd(a, b); }

    static Vec bitAnd(Vec a, Vec b) { return _mm256_and_pd(a, b); }
    static Vec andNot(Vec a, Vec b) { return _mm256_andnot_pd(a, b); }
    static Vec bitOr(Vec a, Vec b) { return _mm256_or_pd(a, b); }
    static Vec bitXor(Vec a, Vec b) { return _mm256_xor_pd(a, b); }

    static Vec less(Vec a, Vec b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }  // false for NaN
    static Vec select(Vec mask, Vec ifSet, Vec ifClear) {
        return _mm256_blendv_pd(ifClear, ifSet, mask);
    }
    static bool any(Vec mask) { return _mm256_movemask_pd(mask) != 0; }
    static bool all(Vec mask) { return _mm256_movemask_pd(mask) == 0xF; }

    // Rounded per MXCSR, as a scalar cast to float is.
    static Vec roundedToFloat(Vec v) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(v)); }
    static Vec addToBits(Vec v, int64_t bits) {
        return _mm256_castsi256_pd(
            _mm256_add_epi64(_mm256_castpd_si256(v), _mm256_set1_epi64x(bits)));
    }

    // Noise states, 32-bit words.
    using Words = __m256i;
    static Words broadcastWord(uint32_t word) { return _mm256_set1_epi32(static_cast<int>(word)); }
    template <int bits>
    static Words shiftLeftWords(Words w) { return _mm256_slli_epi32(w, bits); }
    template <int bits>
    static Words shiftRightWords(Words w) { return _mm256_srli_epi32(w, bits); }
    static Words xorWords(Words a, Words b) { return _mm256_xor_si256(a, b); }
    // Four states of each channel, channel 0's in the low half: a group's
    // frames.
    static Words loadWords(const uint32_t* left, const uint32_t* right) {
        return _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(left))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(right)), 1);
    }
    static uint32_t laneWord(Words s, int channel, int lane) {
        alignas(32) uint32_t all[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(all), s);
        return all[4 * channel + lane];
    }
    // A channel's states as the doubles whose low words they are and whose
    // high words are `high`'s.
    template <int channel>
    static Vec stateDoubles(Words w, Words high) {
        const __m128i half =
            channel == 0 ? _mm256_castsi256_si128(w) : _mm256_extracti128_si256(w, 1);
        return _mm256_castsi256_pd(_mm256_blend_epi32(_mm256_cvtepu32_epi64(half), high, 0xAA));
    }
};

}  // namespace

}  // namespace dsp
