#pragma once
// The arithmetic of one group of kLanes frames, one frame per lane: the
// one-frame form (width_frame.h, noise_source.h) line by line, with the
// same operations in the same order, so the same bits. `Lanes` supplies
// the instruction set.
//
// A file that instantiates this with its own Lanes type is built for that
// instruction set alone. An inline function it compiled out of line could
// be the copy the linker keeps for every file, so nothing here calls a
// shared inline function: everything is a member of a template on the
// file's own Lanes type, and the coefficients come in computed.

#include <cstdint>
#include <limits>

#include "dsp/noise_source.h"
#include "dsp/width_coefficients.h"

namespace dsp {

template <class Lanes>
struct Group {
    using Vec = typename Lanes::Vec;
    using Mask = typename Lanes::Mask;
    using Words = typename Lanes::Words;
    static constexpr int kLanes = Lanes::kLanes;

    // Noise states as the doubles 2^52 + state: a state in the low word,
    // 0x43300000 in the high one; exact, and one subtraction from the plain
    // conversion (double)state or from its centred form.
    static constexpr double kUnsignedOffset = 0x1p52;
    static constexpr uint32_t kUnsignedOffsetHighWord = 0x43300000u;
    static constexpr double kCentredOffset = kUnsignedOffset + kDitherCentre;

    // The coefficients and constants in every lane.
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
              // all exponent bits set, no others
              exponentField(Lanes::broadcast(std::numeric_limits<double>::infinity())),
              belowEveryScale(Lanes::broadcast(0x1p-100)),
              zeroExponentScale(
                  Lanes::broadcast(static_cast<double>(uint64_t{1} << kDitherExponentOffset))),
              centredOffset(Lanes::broadcast(kCentredOffset)),
              ditherScale(Lanes::broadcast(kDitherScale)),
              unsignedOffsetHighWords(Lanes::broadcastWord(kUnsignedOffsetHighWord)) {}
    };

    static Vec magnitude(Vec v, const Constants& k) { return Lanes::andNot(k.signBit, v); }

    // substituteNearSilence's test, lane by lane.
    static Mask quiet(Vec sample, const Constants& k) {
        return Lanes::less(magnitude(sample, k), k.nearSilenceLimit);
    }
    // (double)state * kSubstituteScale; `states` as 2^52 + state.
    static Vec substitute(Vec states, const Constants& k) {
        return Lanes::mul(Lanes::sub(states, k.unsignedOffset), k.substituteScale);
    }

    // sharedTerm's two strict tests, told apart by the sign bit alone, as
    // substituted samples are never zero: for a positive sample max(u, +0)
    // is u > 0 ? u : 0; for a negative one -max(u, -0) is -u < 0 ? -u : 0,
    // and -u is threshold - mean exactly (mean == threshold gives +0 either
    // way). max returns its second operand for a NaN u, which fails both
    // tests, so a NaN sample or level yields +0.
    static Vec sharedTerm(Vec sample, Vec mean, const Constants& k) {
        const Vec sign = Lanes::bitAnd(sample, k.signBit);
        return Lanes::bitXor(Lanes::max(Lanes::sub(mean, k.threshold), sign), sign);
    }

    // A group as far as the divider takes it: the substituted samples and
    // each channel's sqrt(other level / own level) * own level.
    struct Divided {
        Vec left, right, meanL, meanR;
    };
    // blendWidth's levels and geometric means. divides: false where both
    // means are known to lie below the threshold (silence, block.h), which
    // gives shared terms of zero as means of zero do.
    template <bool divides>
    static Divided divide(Vec left, Vec right, const Constants& k) {
        if constexpr (!divides) {
            return {left, right, Lanes::broadcast(0.0), Lanes::broadcast(0.0)};
        }
        const Vec levelL = Lanes::add(magnitude(left, k), k.floorTerm);
        const Vec levelR = Lanes::add(magnitude(right, k), k.floorTerm);
        return {left, right, Lanes::mul(Lanes::sqrt(Lanes::div(levelR, levelL)), levelL),
                Lanes::mul(Lanes::sqrt(Lanes::div(levelL, levelR)), levelR)};
    }
    // The rest of blendWidth: the shared terms and the blend.
    struct Outputs {
        Vec left, right;
    };
    static Outputs blend(const Divided& d, const Constants& k) {
        const Vec wideL = sharedTerm(d.left, d.meanL, k);
        const Vec wideR = sharedTerm(d.right, d.meanR, k);
        return {Lanes::add(Lanes::mul(k.dryGain, d.left), Lanes::mul(wideL, k.wetGain)),
                Lanes::add(Lanes::mul(k.dryGain, d.right), Lanes::mul(wideR, k.wetGain))};
    }

    // frexp's exponent e of the value rounded to float, as the scale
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
    // dither; `states` as 2^52 + state, each already advanced for its frame.
    static Vec dither(Vec value, Vec states, const Constants& k) {
        const Vec centred = Lanes::sub(states, k.centredOffset);
        return Lanes::add(value,
                          Lanes::mul(ditherScaleOf(value, k), Lanes::mul(centred, k.ditherScale)));
    }
};

}  // namespace dsp
