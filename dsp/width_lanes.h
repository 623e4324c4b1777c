#pragma once
// The width kernel over several frames at once, written once for any set of
// vector lanes. `Lanes` supplies the instruction set: a vector of kLanes
// doubles and the few operations the kernel needs. Every step gives exactly
// the bits of the plain per-sample form (width_reference.h).
//
// A file that instantiates this with its own Lanes type is built for that
// instruction set alone. An inline function it compiled out of line could be
// the copy the linker keeps for every file, so the code here calls no shared
// inline function: everything is a member of a template on the file's own
// Lanes type (even the noise advance), and the coefficients come in computed.
//
// The divider, which the two divisions and two square roots of every frame
// share, bounds the kernel; the rest is arranged to keep it busy.

#include <cstdint>
#include <limits>

#include "noise_source.h"
#include "width_coefficients.h"

namespace dsp {

template <class Lanes>
struct WidthLanes {
    using Vec = typename Lanes::Vec;
    static constexpr int kLanes = Lanes::kLanes;

    // States as doubles 2^52 + state: exact, and one subtraction from the
    // plain conversion (double)state or from its centred form.
    static constexpr double kUnsignedOffset = 0x1p52;
    static constexpr uint32_t kUnsignedOffsetHighWord = 0x43300000u;
    static constexpr double kCentredOffset = kUnsignedOffset + kDitherCentre;
    // All exponent bits set, no others.
    static constexpr double kExponentField = std::numeric_limits<double>::infinity();
    // The dither scale 2^(e + 62) for frexp's e = 0 of zero, infinity and NaN.
    static constexpr double kZeroExponentScale =
        static_cast<double>(uint64_t{1} << kDitherExponentOffset);

    using Words = typename Lanes::Words;

    // Per call, the coefficients and constants in every lane.
    struct Constants {
        Vec threshold, floorTerm, wetGain, dryGain;
        Vec signBit, nearSilenceLimit, substituteScale, unsignedOffset;
        Vec exponentField, belowEveryScale, zeroExponentScale, centredOffset, ditherScale;
        Words unsignedOffsetHighWords;

        explicit Constants(const WidthCoefficients& c)
            : threshold(Lanes::broadcast(c.threshold)),
              floorTerm(Lanes::broadcast(c.floorTerm)),
              wetGain(Lanes::broadcast(c.wetGain)),
              dryGain(Lanes::broadcast(c.dryGain)),
              signBit(Lanes::broadcast(-0.0)),
              nearSilenceLimit(Lanes::broadcast(kNearSilenceLimit)),
              substituteScale(Lanes::broadcast(kSubstituteScale)),
              unsignedOffset(Lanes::broadcast(kUnsignedOffset)),
              exponentField(Lanes::broadcast(kExponentField)),
              belowEveryScale(Lanes::broadcast(0x1p-100)),
              zeroExponentScale(Lanes::broadcast(kZeroExponentScale)),
              centredOffset(Lanes::broadcast(kCentredOffset)),
              ditherScale(Lanes::broadcast(kDitherScale)),
              unsignedOffsetHighWords(Lanes::broadcastWord(kUnsignedOffsetHighWord)) {}
    };

    // One channel's shared term. Substituted samples are never zero, so the
    // sign bit alone tells the two strict tests apart: for a positive sample
    // max(u, +0) is fmax(u, 0.0); for a negative one -max(u, -0) is
    // fmin(-u, 0.0), and -u is threshold - t exactly (t == threshold gives
    // +0 either way). max returns its second operand for a NaN u, as fmax
    // does, so a NaN sample or level yields +0. Where max and fmax part, at
    // u = -0, is out of reach: t is never -0 and threshold never -0.
    static Vec sharedTerm(Vec sample, Vec t, const Constants& k) {
        const Vec sign = Lanes::bitAnd(sample, k.signBit);
        return Lanes::bitXor(Lanes::max(Lanes::sub(t, k.threshold), sign), sign);
    }

    // The frexp exponent e of the value rounded to float, as the scale
    // 2^(e + 62). A rounded value is a widened float: zero, infinite, NaN,
    // or a normal double within 2^-149 .. 2^128, whose exponent field alone
    // is 2^(e - 1). That field plus 63 in the exponent is the scale; from
    // zero it comes out near 2^-960, and from infinity and NaN it wraps into
    // a negative, all below the least real scale, 2^-86. They take e = 0.
    static Vec ditherScaleOf(Vec value, const Constants& k) {
        const Vec field = Lanes::bitAnd(Lanes::roundedToFloat(value), k.exponentField);
        const Vec scale =
            Lanes::addToBits(field, static_cast<int64_t>(kDitherExponentOffset + 1) << 52);
        return Lanes::select(Lanes::less(scale, k.belowEveryScale), k.zeroExponentScale, scale);
    }

    // `noise` holds 2^52 + state, the state already advanced for this frame.
    static Vec dither(Vec value, Vec noise, const Constants& k) {
        const Vec centred = Lanes::sub(noise, k.centredOffset);
        return Lanes::add(value,
                          Lanes::mul(ditherScaleOf(value, k), Lanes::mul(centred, k.ditherScale)));
    }

    // nextNoise's xorshift32, written here for the reason given above.
    static void nextState(uint32_t& state) {
        state ^= state << kNoiseShiftUp1;
        state ^= state >> kNoiseShiftDown;
        state ^= state << kNoiseShiftUp2;
    }

    // The noise of a group: both channels' states before each of its
    // frames, in one vector of words, advanced on the vector units as every
    // lane's own xorshift32. A lane steps kLanes times a group, so each
    // follows its own frames' states, and the states never pass through
    // memory: a wide load of words stored one by one would wait for those
    // stores to retire, behind all the division still in flight, at the
    // start of every block.
    static Words nextStates(Words w) {
        w = Lanes::xorWords(w, Lanes::template shiftLeftWords<kNoiseShiftUp1>(w));
        w = Lanes::xorWords(w, Lanes::template shiftRightWords<kNoiseShiftDown>(w));
        return Lanes::xorWords(w, Lanes::template shiftLeftWords<kNoiseShiftUp2>(w));
    }
    static Words nextGroup(Words w) {
        for (int f = 0; f < kLanes; ++f) {
            w = nextStates(w);
        }
        return w;
    }
    // The first group's, from the states the block starts with.
    static Words firstGroup(uint32_t left, uint32_t right) {
        uint32_t statesL[kLanes], statesR[kLanes];
        for (int f = 0; f < kLanes; ++f) {
            statesL[f] = left;
            statesR[f] = right;
            nextState(left);
            nextState(right);
        }
        return Lanes::words(statesL, statesR);
    }
    // A channel's states as the doubles 2^52 + state.
    template <int channel>
    static Vec offsetStates(Words w, const Constants& k) {
        return Lanes::template wordsAsDoubles<channel>(w, k.unsignedOffsetHighWords);
    }

    // A group of kLanes frames as far as the divider takes it.
    struct Divided {
        Vec left, right;     // after near-silence substitution
        Vec meanL, meanR;    // sqrt(other level / own level) * own level
        Vec noiseL, noiseR;  // 2^52 + each frame's advanced state, for the dither
    };

    template <class Sample>
    static Divided divide(const Sample* inL, const Sample* inR, Words noise, const Constants& k) {
        Divided d{};
        d.left = Lanes::load(inL);
        d.right = Lanes::load(inR);
        Vec magnitudeL = Lanes::andNot(k.signBit, d.left);
        Vec magnitudeR = Lanes::andNot(k.signBit, d.right);
        const Vec quietL = Lanes::less(magnitudeL, k.nearSilenceLimit);
        const Vec quietR = Lanes::less(magnitudeR, k.nearSilenceLimit);
        if (Lanes::any(Lanes::bitOr(quietL, quietR))) {  // rare outside digital silence
            // Substitutes are positive: their magnitudes are themselves.
            const Vec substituteL = Lanes::mul(
                Lanes::sub(offsetStates<0>(noise, k), k.unsignedOffset), k.substituteScale);
            const Vec substituteR = Lanes::mul(
                Lanes::sub(offsetStates<1>(noise, k), k.unsignedOffset), k.substituteScale);
            d.left = Lanes::select(quietL, substituteL, d.left);
            d.right = Lanes::select(quietR, substituteR, d.right);
            magnitudeL = Lanes::andNot(k.signBit, d.left);
            magnitudeR = Lanes::andNot(k.signBit, d.right);
        }
        const Vec levelL = Lanes::add(magnitudeL, k.floorTerm);
        const Vec levelR = Lanes::add(magnitudeR, k.floorTerm);
        d.meanL = Lanes::mul(Lanes::sqrt(Lanes::div(levelR, levelL)), levelL);
        d.meanR = Lanes::mul(Lanes::sqrt(Lanes::div(levelL, levelR)), levelR);
        if constexpr (sizeof(Sample) == sizeof(float)) {
            const Words after = nextStates(noise);
            d.noiseL = offsetStates<0>(after, k);
            d.noiseR = offsetStates<1>(after, k);
        }
        return d;
    }

    // The rest of the group, from the divider's results to the outputs.
    template <class Sample>
    static void finish(const Divided& d, Sample* outL, Sample* outR, const Constants& k) {
        const Vec wideL = sharedTerm(d.left, d.meanL, k);
        const Vec wideR = sharedTerm(d.right, d.meanR, k);
        Vec outputL = Lanes::add(Lanes::mul(k.dryGain, d.left), Lanes::mul(wideL, k.wetGain));
        Vec outputR = Lanes::add(Lanes::mul(k.dryGain, d.right), Lanes::mul(wideR, k.wetGain));
        if constexpr (sizeof(Sample) == sizeof(float)) {
            outputL = dither(outputL, d.noiseL, k);
            outputR = dither(outputR, d.noiseR, k);
        }
        Lanes::store(outL, outputL);
        Lanes::store(outR, outputR);
    }

    // Each group is divided one group ahead of its finish, so that the
    // divider, the bottleneck, has the next group's work while this one's
    // finish waits on it. A group's inputs are all read before its outputs
    // are written, and before any later group's are, so outputs may alias
    // inputs, even crossed.
    template <class Sample>
    static void process(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                        const WidthCoefficients& c, uint32_t& noiseStateL,
                        uint32_t& noiseStateR) {
        const Constants k(c);
        const Sample* inL = inputs[0];
        const Sample* inR = inputs[1];
        Sample* outL = outputs[0];
        Sample* outR = outputs[1];
        Words noise = firstGroup(noiseStateL, noiseStateR);
        const int32_t groups = sampleFrames / kLanes;
        if (groups > 0) {
            Divided current = divide(inL, inR, noise, k);
            noise = nextGroup(noise);
            for (int32_t g = 1; g < groups; ++g) {
                const Divided next = divide(inL + g * kLanes, inR + g * kLanes, noise, k);
                noise = nextGroup(noise);
                finish(current, outL + (g - 1) * kLanes, outR + (g - 1) * kLanes, k);
                current = next;
            }
            finish(current, outL + (groups - 1) * kLanes, outR + (groups - 1) * kLanes, k);
        }
        const int32_t done = groups * kLanes;
        const int tail = sampleFrames - done;
        if (tail > 0) {
            // A short group through padded copies; the padding lanes' results are dropped.
            Sample padL[kLanes] = {}, padR[kLanes] = {};
            for (int f = 0; f < tail; ++f) {
                padL[f] = inL[done + f];
                padR[f] = inR[done + f];
            }
            finish(divide(padL, padR, noise, k), padL, padR, k);
            for (int f = 0; f < tail; ++f) {
                outL[done + f] = padL[f];
                outR[done + f] = padR[f];
            }
        }
        // The states before the frame after the block.
        noiseStateL = Lanes::wordOf(noise, 0, tail);
        noiseStateR = Lanes::wordOf(noise, 1, tail);
    }
};

// One vector kernel's two paths, at the level of the block's coefficients;
// sampleFrames must be positive.
struct LaneKernels {
    void (*floats)(const float* const*, float* const*, int32_t, const WidthCoefficients&,
                   uint32_t&, uint32_t&);
    void (*doubles)(const double* const*, double* const*, int32_t, const WidthCoefficients&,
                    uint32_t&, uint32_t&);

    template <class Sample>
    auto of() const {
        if constexpr (sizeof(Sample) == sizeof(float)) {
            return floats;
        } else {
            return doubles;
        }
    }
};

// Each in its own file, built for its instruction set: SSE2 and AVX2 (x86-64
// only) on x86, NEON on 64-bit ARM.
extern const LaneKernels kSse2Lanes;
extern const LaneKernels kAvx2Lanes;
extern const LaneKernels kNeonLanes;

}  // namespace dsp
