#pragma once
// The AVX-512 lanes: eight doubles per __m512d, AVX-512F alone. Included
// only by files built with -mavx512f; the anonymous namespace gives each
// such file its own copy, so no member is ever shared with a file built
// without it. Comparisons give mask registers, not vectors of all-ones
// lanes, so this type's Mask is __mmask8.

#include <cstdint>
// GCC 12.2's AVX-512 intrinsics start their results from a register set
// to itself, which its own uninitialized-use warnings then report.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace dsp {

namespace {

struct Avx512Lanes {
    static constexpr int kLanes = 8;
    using Vec = __m512d;
    using Mask = __mmask8;

    static Vec broadcast(double value) { return _mm512_set1_pd(value); }

    static Vec load(const double* p) { return _mm512_loadu_pd(p); }
    static Vec load(const float* p) { return _mm512_cvtps_pd(_mm256_loadu_ps(p)); }
    static void store(double* p, Vec v) { _mm512_storeu_pd(p, v); }
    static void store(float* p, Vec v) { _mm256_storeu_ps(p, _mm512_cvtpd_ps(v)); }

    static Vec add(Vec a, Vec b) { return _mm512_add_pd(a, b); }
    static Vec sub(Vec a, Vec b) { return _mm512_sub_pd(a, b); }
    static Vec mul(Vec a, Vec b) { return _mm512_mul_pd(a, b); }
    static Vec div(Vec a, Vec b) { return _mm512_div_pd(a, b); }
    static Vec sqrt(Vec a) { return _mm512_sqrt_pd(a); }
    // a > b ? a : b, so b for a NaN a.
    static Vec max(Vec a, Vec b) { return _mm512_max_pd(a, b); }

    // The bitwise operations on doubles are AVX-512DQ's; AVX-512F has the
    // integer ones, with the same bits.
    static __m512i ints(Vec v) { return _mm512_castpd_si512(v); }
    static Vec fromInts(__m512i i) { return _mm512_castsi512_pd(i); }
    static Vec bitAnd(Vec a, Vec b) { return fromInts(_mm512_and_si512(ints(a), ints(b))); }
    static Vec andNot(Vec a, Vec b) { return fromInts(_mm512_andnot_si512(ints(a), ints(b))); }
    static Vec bitOr(Vec a, Vec b) { return fromInts(_mm512_or_si512(ints(a), ints(b))); }
    static Vec bitXor(Vec a, Vec b) { return fromInts(_mm512_xor_si512(ints(a), ints(b))); }
    static Mask bitAnd(Mask a, Mask b) { return a & b; }
    static Mask bitOr(Mask a, Mask b) { return a | b; }

    // a < b lane by lane, false for NaN.
    static Mask less(Vec a, Vec b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    static Vec select(Mask mask, Vec ifSet, Vec ifClear) {
        return _mm512_mask_blend_pd(mask, ifClear, ifSet);
    }
    static bool any(Mask mask) { return mask != 0; }
    static bool all(Mask mask) { return mask == 0xFF; }

    // Rounded per MXCSR, as a scalar cast to float is.
    static Vec roundedToFloat(Vec v) { return _mm512_cvtps_pd(_mm512_cvtpd_ps(v)); }
    static Vec addToBits(Vec v, int64_t bits) {
        return fromInts(_mm512_add_epi64(ints(v), _mm512_set1_epi64(bits)));
    }

    // Noise states, 32-bit words.
    using Words = __m512i;
    static Words broadcastWord(uint32_t word) { return _mm512_set1_epi32(static_cast<int>(word)); }
    template <int bits>
    static Words shiftLeftWords(Words w) { return _mm512_slli_epi32(w, bits); }
    template <int bits>
    static Words shiftRightWords(Words w) { return _mm512_srli_epi32(w, bits); }
    static Words xorWords(Words a, Words b) { return _mm512_xor_si512(a, b); }
    // Eight states of each channel, channel 0's in the low half: a group's
    // frames.
    static Words loadWords(const uint32_t* left, const uint32_t* right) {
        return _mm512_inserti64x4(_mm512_castsi256_si512(_mm256_loadu_si256(
                                      reinterpret_cast<const __m256i*>(left))),
                                  _mm256_loadu_si256(reinterpret_cast<const __m256i*>(right)), 1);
    }
    static uint32_t laneWord(Words s, int channel, int lane) {
        alignas(64) uint32_t all[16];
        _mm512_store_si512(all, s);
        return all[8 * channel + lane];
    }
    // A channel's states as the doubles whose low words they are and whose
    // high words are `high`'s.
    template <int channel>
    static Vec stateDoubles(Words w, Words high) {
        const __m256i half =
            channel == 0 ? _mm512_castsi512_si256(w) : _mm512_extracti64x4_epi64(w, 1);
        return fromInts(_mm512_mask_blend_epi32(0xAAAA, _mm512_cvtepu32_epi64(half), high));
    }
};

}  // namespace

}  // namespace dsp
