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
#include <type_traits>
#include <utility>

#include "noise_jumps.h"
#include "dsp/noise_source.h"
#include "dsp/width_coefficients.h"
#include "noise_lanes.h"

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

    // The dither scale 2^(e + 62) over the exponent field 2^(e - 1) of a normal float.
    static constexpr double kFieldToScale = 0x1p63;
    // Half a float ulp in a double's bits, which carry into the exponent
    // field exactly where rounding to the nearest float carries into the
    // next power of two: ties round up there too, since the all-ones
    // mantissa below it is odd.
    static constexpr int64_t kHalfFloatUlpBits = int64_t{1} << 28;

    // Above the level of any substitute, (2^32 - 1) * kSubstituteScale, by
    // far more than rounding can add to a geometric mean of two such levels.
    static constexpr double kSubstituteCeiling = 0x1p33 * kSubstituteScale;

    // Per call, the coefficients and constants in every lane.
    struct Constants {
        Vec threshold, floorTerm, wetGain, dryGain;
        Vec signBit, nearSilenceLimit, substituteScale, unsignedOffset;
        Vec exponentField, belowEveryScale, zeroExponentScale, centredOffset, ditherScale;
        Vec fieldDitherScale, leastNormalFloatField, greatestFloatField;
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
              fieldDitherScale(Lanes::broadcast(kDitherScale * kFieldToScale)),
              leastNormalFloatField(Lanes::broadcast(0x1p-126)),
              greatestFloatField(Lanes::broadcast(0x1p127)),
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

    using NoiseOps = NoiseLanes<Lanes>;
    using SteppedNoise = typename NoiseOps::Stepped;
    using StoredNoise = typename NoiseOps::Stored;
    using NoiseStreams = typename NoiseOps::Streams;
    static constexpr int32_t kRunFrames = NoiseOps::kRunFrames;
    static constexpr int32_t kRunGroups = NoiseOps::kRunGroups;

    // The float path's outputs before the dither, for a run of groups: where
    // the output rounds to nearest, the dither takes a value's exponent from
    // its own bits (ditherByField), and a run with any value that shortcut
    // cannot take is dithered again the plain way (redither). Only outputs
    // are written again, so outputs may still alias inputs.
    struct Run {
        double beforeL[kRunFrames], beforeR[kRunFrames];
    };
    // The least and greatest exponent fields a run's values have had.
    struct FieldRange {
        Vec least, greatest;

        explicit FieldRange(const Constants& k)
            : least(k.exponentField), greatest(k.leastNormalFloatField) {}
        // Some value's float is not a normal one: zero, a denormal, an
        // infinity, NaN, or a value that overflows as it rounds.
        bool outsideNormalFloats(const Constants& k) const {
            return Lanes::any(Lanes::bitOr(Lanes::less(least, k.leastNormalFloatField),
                                           Lanes::less(k.greatestFloatField, greatest)));
        }
    };

    // dither's result for a value whose float is a normal one, when rounding
    // to nearest. Its exponent field, 2^(e - 1), stands in for the scale: the
    // two differ by the power of two in fieldDitherScale, so each product
    // rounds to the same bits. A field outside the normal floats' is left
    // for the run's check.
    static Vec ditherByField(Vec value, Vec noise, const Constants& k, FieldRange& range) {
        const Vec field =
            Lanes::bitAnd(Lanes::addToBits(value, kHalfFloatUlpBits), k.exponentField);
        range.least = Lanes::min(range.least, field);
        range.greatest = Lanes::max(field, range.greatest);
        const Vec centred = Lanes::sub(noise, k.centredOffset);
        return Lanes::add(value, Lanes::mul(field, Lanes::mul(centred, k.fieldDitherScale)));
    }

    // A group of kLanes frames as far as the divider takes it.
    struct Divided {
        Vec left, right;     // after near-silence substitution
        Vec meanL, meanR;    // sqrt(other level / own level) * own level
        Vec noiseL, noiseR;  // 2^52 + each frame's advanced state, if carried

        // Member by member: a copy of the whole, as large as it is for
        // AVX2, would keep the loop's carried group in memory.
        template <bool withNoise>
        void take(const Divided& d) {
            left = d.left;
            right = d.right;
            meanL = d.meanL;
            meanR = d.meanR;
            if constexpr (withNoise) {
                noiseL = d.noiseL;
                noiseR = d.noiseR;
            }
        }
    };

    // A channel's substitutes for the group's frames.
    template <int channel, class Noise>
    static Vec substitute(const Noise& noise, const Constants& k) {
        const Vec states = noise.template before<channel>(k.unsignedOffsetHighWords);
        return Lanes::mul(Lanes::sub(states, k.unsignedOffset), k.substituteScale);
    }
    // A group of every channel's substitutes. For a silent block (below),
    // means of zero, under the threshold, give the divider's shared terms
    // of zero, and the group needs no division.
    template <class Sample, class Noise>
    [[gnu::always_inline]]
    static Divided substitutes(const Noise& noise, const Constants& k) {
        Divided d;
        d.left = substitute<0>(noise, k);
        d.right = substitute<1>(noise, k);
        d.meanL = d.meanR = Lanes::broadcast(0.0);
        if constexpr (sizeof(Sample) == sizeof(float) && Noise::kCarried) {
            noise.afterStates(d.noiseL, d.noiseR, k.unsignedOffsetHighWords);
        }
        return d;
    }

    template <class Sample, class Noise>
    [[gnu::always_inline]]
    static Divided divide(Vec left, Vec right, const Noise& noise, const Constants& k) {
        Divided d;
        d.left = left;
        d.right = right;
        Vec magnitudeL = Lanes::andNot(k.signBit, d.left);
        Vec magnitudeR = Lanes::andNot(k.signBit, d.right);
        const Vec quietL = Lanes::less(magnitudeL, k.nearSilenceLimit);
        const Vec quietR = Lanes::less(magnitudeR, k.nearSilenceLimit);
        if (Lanes::any(Lanes::bitOr(quietL, quietR))) {  // rare outside digital silence
            // Substitutes are positive: their magnitudes are themselves.
            d.left = Lanes::select(quietL, substitute<0>(noise, k), d.left);
            d.right = Lanes::select(quietR, substitute<1>(noise, k), d.right);
            magnitudeL = Lanes::andNot(k.signBit, d.left);
            magnitudeR = Lanes::andNot(k.signBit, d.right);
        }
        const Vec levelL = Lanes::add(magnitudeL, k.floorTerm);
        const Vec levelR = Lanes::add(magnitudeR, k.floorTerm);
        d.meanL = Lanes::mul(Lanes::sqrt(Lanes::div(levelR, levelL)), levelL);
        d.meanR = Lanes::mul(Lanes::sqrt(Lanes::div(levelL, levelR)), levelR);
        if constexpr (sizeof(Sample) == sizeof(float) && Noise::kCarried) {
            noise.afterStates(d.noiseL, d.noiseR, k.unsignedOffsetHighWords);
        }
        return d;
    }

    struct Outputs {
        Vec left, right;
    };
    // The rest of the group, from the divider's results to the outputs; for
    // float samples, `run` (if any) takes the group at `slot` for the
    // dither's shortcut, and `range` its fields.
    // `noise`: the group's own, for noise that is not carried.
    template <class Sample, class Noise>
    [[gnu::always_inline]] static Outputs finished(const Divided& d, const Noise& noise,
                                                   const Constants& k, Run* run = nullptr,
                                                   int32_t slot = 0,
                                                   FieldRange* range = nullptr) {
        const Vec wideL = sharedTerm(d.left, d.meanL, k);
        const Vec wideR = sharedTerm(d.right, d.meanR, k);
        Vec outputL = Lanes::add(Lanes::mul(k.dryGain, d.left), Lanes::mul(wideL, k.wetGain));
        Vec outputR = Lanes::add(Lanes::mul(k.dryGain, d.right), Lanes::mul(wideR, k.wetGain));
        if constexpr (sizeof(Sample) == sizeof(float)) {
            Vec noiseL = d.noiseL, noiseR = d.noiseR;
            if constexpr (!Noise::kCarried) {
                noise.afterStates(noiseL, noiseR, k.unsignedOffsetHighWords);
            }
            if (run) {
                Lanes::store(run->beforeL + slot * kLanes, outputL);
                Lanes::store(run->beforeR + slot * kLanes, outputR);
                outputL = ditherByField(outputL, noiseL, k, *range);
                outputR = ditherByField(outputR, noiseR, k, *range);
            } else {
                outputL = dither(outputL, noiseL, k);
                outputR = dither(outputR, noiseR, k);
            }
        }
        return {outputL, outputR};
    }
    // ... and stored.
    template <class Sample, class Noise>
    [[gnu::always_inline]] static void finish(const Divided& d, const Noise& noise, Sample* outL,
                                              Sample* outR, const Constants& k,
                                              Run* run = nullptr, int32_t slot = 0,
                                              FieldRange* range = nullptr) {
        const Outputs out = finished<Sample>(d, noise, k, run, slot, range);
        Lanes::store(outL, out.left);
        Lanes::store(outR, out.right);
    }

    // The run's `groups` groups from outL and outR on, dithered the plain
    // way; `noise` is at the run's first group.
    template <class Noise>
    [[gnu::noinline, gnu::cold]] static void redither(const Run& run, int32_t groups,
                                                      Noise noise, float* outL, float* outR,
                                                      const Constants& k) {
        for (int32_t g = 0; g < groups; ++g) {
            Vec noiseL, noiseR;
            noise.afterStates(noiseL, noiseR, k.unsignedOffsetHighWords);
            Lanes::store(outL + g * kLanes,
                         dither(Lanes::load(run.beforeL + g * kLanes), noiseL, k));
            Lanes::store(outR + g * kLanes,
                         dither(Lanes::load(run.beforeR + g * kLanes), noiseR, k));
            noise.advance();
        }
    }

    // Rounding to nearest is the one mode that takes both 1 + 2^-60 and
    // 1 - 2^-60 to 1; asking the arithmetic is quicker than reading the
    // control register.
    static bool roundsToNearest() {
        const Vec one = Lanes::opaque(Lanes::broadcast(1.0));
        const Vec tiny = Lanes::broadcast(0x1p-60);
        return !Lanes::any(Lanes::bitOr(Lanes::less(one, Lanes::add(one, tiny)),
                                        Lanes::less(Lanes::sub(one, tiny), one)));
    }

    template <class Sample>
    static void process(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                        const WidthCoefficients& c, uint32_t& noiseStateL,
                        uint32_t& noiseStateR) {
        if (isQuiet(inputs[0][0]) && isQuiet(inputs[1][0]) &&
            isSilence(inputs, sampleFrames, c)) {
            processBlocks<Sample, true>(inputs, outputs, sampleFrames, c, noiseStateL,
                                        noiseStateR);
        } else {
            processBlocks<Sample, false>(inputs, outputs, sampleFrames, c, noiseStateL,
                                         noiseStateR);
        }
    }
    // Silence: every sample is substituted (digital silence, or input as
    // quiet), and two substitutes' geometric mean stays below the
    // threshold, so that every shared term is zero. A block of signal is
    // told by its first frame, before any look at the rest.
    static bool isQuiet(double sample) {
        return -kNearSilenceLimit < sample && sample < kNearSilenceLimit;
    }
    template <class Sample>
    [[gnu::noinline]] static bool isSilence(const Sample* const* inputs,
                                            int32_t sampleFrames,
                                            const WidthCoefficients& c) {
        if (!(c.floorTerm + kSubstituteCeiling < c.threshold)) return false;
        const Vec signBit = Lanes::broadcast(-0.0);
        const Vec limit = Lanes::broadcast(kNearSilenceLimit);
        const int32_t groups = sampleFrames / kLanes;
        for (int32_t g = 0; g < groups; ++g) {
            if (!Lanes::all(Lanes::bitAnd(quiet(inputs[0] + g * kLanes, signBit, limit),
                                          quiet(inputs[1] + g * kLanes, signBit, limit)))) {
                return false;
            }
        }
        for (int32_t f = groups * kLanes; f < sampleFrames; ++f) {
            if (!isQuiet(inputs[0][f]) || !isQuiet(inputs[1][f])) return false;
        }
        return true;
    }
    template <class Sample>
    static Vec quiet(const Sample* in, Vec signBit, Vec limit) {
        return Lanes::less(Lanes::andNot(signBit, Lanes::load(in)), limit);
    }
    // The block's whole groups, then the frames after them that fill no
    // group, in a function of their own: no block's loop shares its
    // registers with them, and a block of one run and a few frames stays a
    // block of one run. A block of whole groups goes straight to them.
    template <class Sample, bool silence>
    static void processBlocks(const Sample* const* inputs, Sample* const* outputs,
                              int32_t sampleFrames, const WidthCoefficients& c,
                              uint32_t& noiseStateL, uint32_t& noiseStateR) {
        const int32_t tail = sampleFrames % kLanes;
        if (tail == 0) {
            processGroups<Sample, silence>(inputs, outputs, sampleFrames, c, noiseStateL,
                                           noiseStateR);
            return;
        }
        const int32_t whole = sampleFrames - tail;
        if (whole > 0) {
            processGroups<Sample, silence>(inputs, outputs, whole, c, noiseStateL, noiseStateR);
        }
        processTail<Sample, silence>(inputs, outputs, whole, tail, c, noiseStateL, noiseStateR);
    }
    // A block of one run and a longer one are functions of their own, each
    // with its own use of the registers: the short one, which low-latency
    // hosts call every few frames, sets up nothing of the long one's.
    template <class Sample, bool silence>
    static void processGroups(const Sample* const* inputs, Sample* const* outputs,
                              int32_t sampleFrames, const WidthCoefficients& c,
                              uint32_t& noiseStateL, uint32_t& noiseStateR) {
        if (sampleFrames <= kRunFrames) {
            processBlock<Sample, false, silence>(inputs, outputs, sampleFrames, c, noiseStateL,
                                                 noiseStateR);
        } else {
            processBlock<Sample, true, silence>(inputs, outputs, sampleFrames, c, noiseStateL,
                                                noiseStateR);
        }
    }
    // The `frames` (fewer than kLanes) from `first` on, as one group padded
    // with ones, which need no substitute; the padding's results are
    // dropped. The samples go straight between memory and the vectors: a
    // wide load of samples just stored one by one would wait for those
    // stores to retire, behind all the division still in flight.
    template <class Sample, bool silence>
    [[gnu::noinline]] static void processTail(const Sample* const* inputs,
                                              Sample* const* outputs, int32_t first,
                                              int32_t frames, const WidthCoefficients& c,
                                              uint32_t& noiseStateL, uint32_t& noiseStateR) {
        const Constants k(c);
        const SteppedNoise noise{NoiseOps::firstGroup(noiseStateL, noiseStateR)};
        Divided d;
        if constexpr (silence) {
            d = substitutes<Sample>(noise, k);
        } else {
            const Vec one = Lanes::broadcast(1.0);
            d = divide<Sample>(Lanes::loadFirst(inputs[0] + first, frames, one),
                               Lanes::loadFirst(inputs[1] + first, frames, one), noise, k);
        }
        const Outputs out = finished<Sample>(d, noise, k);
        Lanes::storeFirst(outputs[0] + first, frames, out.left);
        Lanes::storeFirst(outputs[1] + first, frames, out.right);
        noiseStateL = noise.stateBefore(0, frames);
        noiseStateR = noise.stateBefore(1, frames);
    }
    // sampleFrames: whole groups. silence: they are substitutes
    // (isSilence); with the divider idle, silence dithers the plain way,
    // which needs no check.
    template <class Sample, bool longBlock, bool silence>
    [[gnu::noinline]] static void processBlock(const Sample* const* inputs,
                                               Sample* const* outputs, int32_t sampleFrames,
                                               const WidthCoefficients& c,
                                               uint32_t& noiseStateL, uint32_t& noiseStateR) {
        const Constants k(c);
        Run run;
        StoredStates stored;
        if constexpr (sizeof(Sample) == sizeof(float) && !silence) {
            if (roundsToNearest()) {
                Block<Sample, true, silence>(inputs, outputs, k, run, stored)
                    .template process<longBlock>(sampleFrames, noiseStateL, noiseStateR);
                return;
            }
        }
        Block<Sample, false, silence>(inputs, outputs, k, run, stored)
            .template process<longBlock>(sampleFrames, noiseStateL, noiseStateR);
    }

    // One block. Each group is divided one group ahead of its finish, so
    // that the divider, the bottleneck, has the next group's work while this
    // one's finish waits on it. A group's inputs are all read before its
    // outputs are written, and before any later group's are, so outputs may
    // alias inputs, even crossed. Groups go in runs of kRunGroups: the first
    // run steps its noise, and each run makes the next one's (NoiseStreams).
    // byField: the float dither by the exponent field, checked per run.
    // silence: every group is its substitutes (isSilence), read from no input.
    // Its buffers are kept apart from the values the loop carries, so that
    // those stay in registers: nothing written through a sample pointer can
    // be one of them.
    using StoredStates = uint32_t[2][2][kRunFrames + 1];  // by run, channel and frame
    template <class Sample, bool byField, bool silence>
    struct Block {
        const Constants& k;
        const Sample* inL;
        const Sample* inR;
        Sample* outL;
        Sample* outR;
        Run& run;
        StoredStates& stored;

        Block(const Sample* const* inputs, Sample* const* outputs, const Constants& constants,
              Run& runValues, StoredStates& states)
            : k(constants), inL(inputs[0]), inR(inputs[1]), outL(outputs[0]), outR(outputs[1]),
              run(runValues), stored(states) {}

        // Group g as far as the divider takes it, or its substitutes.
        template <class Noise>
        [[gnu::always_inline]] Divided divideGroup(int32_t g, const Noise& noise) const {
            if constexpr (silence) {
                return substitutes<Sample>(noise, k);
            } else {
                return divide<Sample>(Lanes::load(inL + g * kLanes), Lanes::load(inR + g * kLanes),
                                      noise, k);
            }
        }

        // The first run's noise: stepped group by group where every group
        // reads it (the float dither, silence's substitutes), and on demand
        // where only a rare substitute does. A block of one run then takes
        // the state after it from jumps: cheaper than the groups' steps
        // where a group steps four times, dearer where it steps twice.
        static constexpr bool noiseOnDemand(bool longBlock) {
            return sizeof(Sample) == sizeof(double) && !silence && (longBlock || kLanes >= 4);
        }
        template <bool longBlock>
        using FirstNoise = std::conditional_t<noiseOnDemand(longBlock),
                                              typename NoiseOps::OnDemand, SteppedNoise>;
        template <bool longBlock>
        static FirstNoise<longBlock> firstNoise(uint32_t left, uint32_t right) {
            if constexpr (noiseOnDemand(longBlock)) {
                return {left, right};
            } else {
                return {NoiseOps::firstGroup(left, right)};
            }
        }

        // What the loop carries from group to group.
        struct Carried {
            Divided pending;  // divided, not yet finished
            FieldRange range;
        };

        // Group g divided, and group g - 1 finished; `finishing` is the noise
        // at the first group of group g - 1's run.
        template <class Noise, class Finishing>
        [[gnu::always_inline]]
        void step(Carried& c, int32_t g, Noise& noise, const Finishing& finishing) {
            const Divided next = divideGroup(g, noise);
            noise.advance();
            if (g > 0) finishPending(c, g - 1, finishing);
            c.pending.template take<Noise::kCarried>(next);
        }
        template <class Noise>
        [[gnu::always_inline]] void finishPending(Carried& c, int32_t g, const Noise& runStart) {
            const int32_t slot = g % kRunGroups;
            finish(c.pending, pendingNoise(runStart, slot), outL + g * kLanes, outR + g * kLanes,
                   k, byField ? &run : nullptr, slot, &c.range);
            if (slot == kRunGroups - 1) closeRun(c, g - slot, kRunGroups, runStart);
        }
        // Group g, at `slot` of its run, which is not the run's last.
        template <class Noise>
        [[gnu::always_inline]]
        void finishInRun(Carried& c, int32_t g, int32_t slot, const Noise& runStart) {
            finish(c.pending, pendingNoise(runStart, slot), outL + g * kLanes, outR + g * kLanes,
                   k, byField ? &run : nullptr, slot, &c.range);
        }
        // The noise of the group at `slot` in the run that starts at `runStart`,
        // where the group does not carry its own.
        template <class Noise>
        static Noise pendingNoise(const Noise& runStart, int32_t slot) {
            if constexpr (Noise::kCarried) {
                return runStart;
            } else {
                return runStart.at(slot);
            }
        }
        template <class Noise>
        [[gnu::always_inline]]
        void closeRun(Carried& c, int32_t first, int32_t groups, const Noise& runStart) {
            if constexpr (byField && sizeof(Sample) == sizeof(float)) {
                if (c.range.outsideNormalFloats(k)) {
                    redither(run, groups, runStart, outL + first * kLanes,
                             outR + first * kLanes, k);
                }
                c.range = FieldRange(k);
            }
        }

        // The groups of a whole run that is not the last, with the next
        // run's streams: kLanes groups at a time, one for each slot.
        template <class Noise, class Previous, int... slots>
        [[gnu::always_inline]]
        void streamingRun(Carried& c, int32_t first, const Noise& runStart,
                          const Previous& previous,
                          NoiseStreams& streams, std::integer_sequence<int, slots...>) {
            Noise noise = runStart;
            (streamingStep<slots, true>(c, first, 0, noise, runStart, previous, streams), ...);
            for (int32_t i = kLanes; i < kRunGroups; i += kLanes) {
                (streamingStep<slots, false>(c, first, i, noise, runStart, previous, streams),
                 ...);
            }
            NoiseOps::closeStreams(streams);
        }
        // The run's first group finishes the previous run's last, if any,
        // and closes that run; every other group finishes one of its own run.
        template <int slot, bool firstSlots, class Noise, class Previous>
        [[gnu::always_inline]]
        void streamingStep(Carried& c, int32_t first, int32_t i, Noise& noise,
                           const Noise& runStart, const Previous& previous,
                           NoiseStreams& streams) {
            const int32_t g = first + i + slot;
            const Divided next = divideGroup(g, noise);
            noise.advance();
            if constexpr (firstSlots && slot == 0) {
                if (g > 0) finishPending(c, g - 1, previous);
            } else {
                finishInRun(c, g - 1, i + slot - 1, runStart);
            }
            c.pending.template take<Noise::kCarried>(next);
            NoiseOps::template stepStreams<slot>(streams, i + slot);
        }

        // sampleFrames: whole groups. longBlock: more than kRunFrames frames,
        // so two runs or more.
        template <bool longBlock>
        [[gnu::always_inline]]
        void process(int32_t sampleFrames, uint32_t& noiseStateL, uint32_t& noiseStateR) {
            const int32_t groups = sampleFrames / kLanes;
            const int32_t runs = (groups + kRunGroups - 1) / kRunGroups;
            Carried c{{}, FieldRange(k)};
            const FirstNoise<longBlock> first = firstNoise<longBlock>(noiseStateL, noiseStateR);
            if constexpr (!longBlock) {
                oneRun(c, groups, first, noiseStateL, noiseStateR);
                return;
            }
            NoiseStreams streams;
            const NoiseJump& runJump = kNoiseJumps[kRunFrames / kNoiseJumpStride - 1];
            NoiseOps::startStreams(streams, NoiseOps::jumped(noiseStateL, runJump),
                                   NoiseOps::jumped(noiseStateR, runJump), runStates(0, 0),
                                   runStates(0, 1));
            streamingRun(c, 0, first, first, streams, kSlots);
            laterRun(c, 1, runs, groups, first, streams, noiseStateL, noiseStateR);
            for (int32_t r = 2; r < runs; ++r) {
                laterRun(c, r, runs, groups, storedNoise(r - 1), streams, noiseStateL,
                         noiseStateR);
            }
        }
        static constexpr auto kSlots = std::make_integer_sequence<int, kLanes>{};

        // A block of one run: only its last group can close it.
        [[gnu::always_inline]]
        void oneRun(Carried& c, int32_t groups, const FirstNoise<false>& first,
                    uint32_t& noiseStateL, uint32_t& noiseStateR) {
            FirstNoise<false> noise = first;
            c.pending.template take<true>(divideGroup(0, noise));
            noise.advance();
            for (int32_t g = 1; g < groups; ++g) {
                const Divided next = divideGroup(g, noise);
                noise.advance();
                finishInRun(c, g - 1, g - 1, first);
                c.pending.template take<true>(next);
            }
            finishLast(c, 0, groups, first);
            endStates(noise, noiseStateL, noiseStateR);
        }

        // Run r reads the states made during run r - 1.
        [[gnu::always_inline]] StoredNoise storedNoise(int32_t r) const {
            const int b = (r + 1) % 2;
            return {runStates(b, 0), runStates(b, 1)};
        }
        uint32_t* runStates(int b, int channel) const { return stored[b][channel]; }
        // Run r >= 1; `previous` is the noise at run r - 1's first group.
        template <class Previous>
        [[gnu::always_inline]]
        void laterRun(Carried& c, int32_t r, int32_t runs, int32_t groups,
                      const Previous& previous, NoiseStreams& streams, uint32_t& noiseStateL,
                      uint32_t& noiseStateR) {
            const StoredNoise runStart = storedNoise(r);
            const int32_t first = r * kRunGroups;
            if (r < runs - 1) {
                const int next = r % 2;
                NoiseOps::startStreams(streams, runStart.left[kRunFrames],
                                       runStart.right[kRunFrames], runStates(next, 0),
                                       runStates(next, 1));
                streamingRun(c, first, runStart, previous, streams, kSlots);
                return;
            }
            StoredNoise noise = runStart;
            for (int32_t g = first; g < groups; ++g) {
                if (g == first) {
                    step(c, g, noise, previous);
                } else {
                    step(c, g, noise, runStart);
                }
            }
            finishLast(c, first, groups, runStart);
            endStates(noise, noiseStateL, noiseStateR);
        }
        // The last group, pending, of the last run, groups first .. groups - 1,
        // and the run's check if its last slot did not make it.
        template <class Noise>
        [[gnu::always_inline]]
        void finishLast(Carried& c, int32_t first, int32_t groups, const Noise& runStart) {
            finishPending(c, groups - 1, runStart);
            if ((groups - 1) % kRunGroups != kRunGroups - 1) {
                closeRun(c, first, groups - first, runStart);
            }
        }

        // The states before the frame after the block.
        template <class Noise>
        static void endStates(const Noise& noise, uint32_t& noiseStateL, uint32_t& noiseStateR) {
            noiseStateL = noise.stateBefore(0, 0);
            noiseStateR = noise.stateBefore(1, 0);
        }
    };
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
