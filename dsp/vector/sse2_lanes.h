#pragma once
// The SSE2 lanes: two doubles per __m128d. Included only by files built for
// SSE2 alone (its members must never be shared with a file built for more);
// the anonymous namespace gives each such file its own copy.

#include <cstdint>
#include <emmintrin.h>

namespace dsp {

namespace {

struct Sse2Lanes {
    static constexpr int kLanes = 2;
    using Vec = __m128d;
    using Mask = Vec;  // all bits set in a lane where true

    static Vec broadcast(double value) { return _mm_set1_pd(value); }

    static Vec load(const double* p) { return _mm_loadu_pd(p); }
    static Vec load(const float* p) {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
    }
    static void store(double* p, Vec v) { _mm_storeu_pd(p, v); }
    static void store(float* p, Vec v) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(_mm_cvtpd_ps(v)));
    }

    static Vec add(Vec a, Vec b) { return _mm_add_pd(a, b); }
    static Vec sub(Vec a, Vec b) { return _mm_sub_pd(a, b); }
    static Vec mul(Vec a, Vec b) { return _mm_mul_pd(a, b); }
    static Vec div(Vec a, Vec b) { return _mm_div_pd(a, b); }
    static Vec sqrt(Vec a) { return _mm_sqrt_pd(a); }
    // a > b ? a : b, so b for a NaN a.
    static Vec max(Vec a, Vec b) { return _mm_max_pd(a, b); }

    static Vec bitAnd(Vec a, Vec b) { return _mm_and_pd(a, b); }
    static Vec andNot(Vec a, Vec b) { return _mm_andnot_pd(a, b); }
    static Vec bitOr(Vec a, Vec b) { return _mm_or_pd(a, b); }
    static Vec bitXor(Vec a, Vec b) { return _mm_xor_pd(a, b); }

    static Vec less(Vec a, Vec b) { return _mm_cmplt_pd(a, b); }  // false for NaN
    static Vec select(Vec mask, Vec ifSet, Vec ifClear) {
        return _mm_or_pd(_mm_and_pd(mask, ifSet), _mm_andnot_pd(mask, ifClear));
    }
    static bool any(Vec mask) { return _mm_movemask_pd(mask) != 0; }
    static bool all(Vec mask) { return _mm_movemask_pd(mask) == 0x3; }

    // Rounded per MXCSR, as a scalar cast to float is.
    static Vec roundedToFloat(Vec v) { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); }
    static Vec addToBits(Vec v, int64_t bits) {
        return _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(v), _mm_set1_epi64x(bits)));
    }

    // Noise states, 32-bit words.
    using Words = __m128i;
    static Words broadcastWord(uint32_t word) { return _mm_set1_epi32(static_cast<int>(word)); }
    template <int bits>
    static Words shiftLeftWords(Words w) { return _mm_slli_epi32(w, bits); }
    template <int bits>
    static Words shiftRightWords(Words w) { return _mm_srli_epi32(w, bits); }
    static Words xorWords(Words a, Words b) { return _mm_xor_si128(a, b); }
    // Two states of each channel, channel 0's first: a group's frames.
    static Words loadWords(const uint32_t* left, const uint32_t* right) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(right)));
    }
    static uint32_t laneWord(Words s, int channel, int lane) {
        alignas(16) uint32_t all[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(all), s);
        return all[2 * channel + lane];
    }
    // A channel's states as the doubles whose low words they are and whose
    // high words are `high`'s.
    template <int channel>
    static Vec stateDoubles(Words w, Words high) {
        return _mm_castsi128_pd(channel == 0 ? _mm_unpacklo_epi32(w, high)
                                             : _mm_unpackhi_epi32(w, high));
    }
};

}  // namespace

}  // namespace dsp
