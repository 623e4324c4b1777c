#pragma once
// The NEON lanes: two doubles per float64x2_t. Every AArch64 CPU has NEON,
// and its vector division and square root round as IEEE requires, like the
// scalar ones. The anonymous namespace gives each file that includes this
// its own copy.

#include <arm_neon.h>
#include <cstdint>

namespace dsp {

namespace {

struct NeonLanes {
    static constexpr int kLanes = 2;
    using Vec = float64x2_t;
    using Mask = Vec;  // all bits set in a lane where true

    static Vec broadcast(double value) { return vdupq_n_f64(value); }

    static Vec load(const double* p) { return vld1q_f64(p); }
    static Vec load(const float* p) { return vcvt_f64_f32(vld1_f32(p)); }
    static void store(double* p, Vec v) { vst1q_f64(p, v); }
    // Rounded per FPCR, as a scalar cast to float is.
    static void store(float* p, Vec v) { vst1_f32(p, vcvt_f32_f64(v)); }

    static Vec add(Vec a, Vec b) { return vaddq_f64(a, b); }
    static Vec sub(Vec a, Vec b) { return vsubq_f64(a, b); }
    static Vec mul(Vec a, Vec b) { return vmulq_f64(a, b); }
    static Vec div(Vec a, Vec b) { return vdivq_f64(a, b); }
    static Vec sqrt(Vec a) { return vsqrtq_f64(a); }
    // a > b ? a : b, so b for a NaN a. Not vmaxq_f64, which answers NaN
    // when either is one.
    static Vec max(Vec a, Vec b) { return vbslq_f64(vcgtq_f64(a, b), a, b); }

    static Vec bitAnd(Vec a, Vec b) { return fromBits(vandq_u64(bits(a), bits(b))); }
    // ~a & b
    static Vec andNot(Vec a, Vec b) { return fromBits(vbicq_u64(bits(b), bits(a))); }
    static Vec bitOr(Vec a, Vec b) { return fromBits(vorrq_u64(bits(a), bits(b))); }
    static Vec bitXor(Vec a, Vec b) { return fromBits(veorq_u64(bits(a), bits(b))); }

    static Vec less(Vec a, Vec b) { return fromBits(vcltq_f64(a, b)); }  // false for NaN
    static Vec select(Vec mask, Vec ifSet, Vec ifClear) {
        return vbslq_f64(bits(mask), ifSet, ifClear);
    }
    static bool any(Vec mask) { return vmaxvq_u32(vreinterpretq_u32_f64(mask)) != 0; }
    static bool all(Vec mask) { return vminvq_u32(vreinterpretq_u32_f64(mask)) != 0; }

    // Rounded per FPCR, as a scalar cast to float is.
    static Vec roundedToFloat(Vec v) { return vcvt_f64_f32(vcvt_f32_f64(v)); }
    static Vec addToBits(Vec v, int64_t add) {
        return vreinterpretq_f64_s64(vaddq_s64(vreinterpretq_s64_f64(v), vdupq_n_s64(add)));
    }

    // Noise states, 32-bit words.
    using Words = uint32x4_t;
    static Words broadcastWord(uint32_t word) { return vdupq_n_u32(word); }
    template <int n>
    static Words shiftLeftWords(Words w) { return vshlq_n_u32(w, n); }
    template <int n>
    static Words shiftRightWords(Words w) { return vshrq_n_u32(w, n); }
    static Words xorWords(Words a, Words b) { return veorq_u32(a, b); }
    // Two states of each channel, channel 0's first: a group's frames.
    static Words loadWords(const uint32_t* left, const uint32_t* right) {
        return vcombine_u32(vld1_u32(left), vld1_u32(right));
    }
    static uint32_t laneWord(Words s, int channel, int lane) {
        uint32_t all[4];
        vst1q_u32(all, s);
        return all[2 * channel + lane];
    }
    // A channel's states as the doubles whose low words they are and whose
    // high words are `high`'s.
    template <int channel>
    static Vec stateDoubles(Words w, Words high) {
        return vreinterpretq_f64_u32(channel == 0 ? vzip1q_u32(w, high) : vzip2q_u32(w, high));
    }

  private:
    static uint64x2_t bits(Vec v) { return vreinterpretq_u64_f64(v); }
    static Vec fromBits(uint64x2_t v) { return vreinterpretq_f64_u64(v); }
};

}  // namespace

}  // namespace dsp
