#pragma once
// A block of whole groups through group.h: which groups divide, and where
// their noise states come from. Under group.h's rule: members of a template
// on the file's own Lanes type.
//
// Each group's inputs are read before its outputs are written, and a
// group writes only its own frames, so outputs may alias inputs, even
// crossed.

#include <cstdint>

#include "dsp/noise_source.h"
#include "dsp/width_coefficients.h"
#include "group.h"
#include "noise_lanes.h"

namespace dsp {

template <class Lanes>
struct WidthLanes {
    using Vec = typename Lanes::Vec;
    using Mask = typename Lanes::Mask;
    using Words = typename Lanes::Words;
    using G = Group<Lanes>;
    using Constants = typename G::Constants;
    using Noise = NoiseLanes<Lanes>;
    static constexpr int kLanes = Lanes::kLanes;

    // sampleFrames: a positive multiple of kLanes.
    template <class Sample>
    static void process(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                        const WidthCoefficients& c, uint32_t& noiseStateL,
                        uint32_t& noiseStateR) {
        // The buffers' pointers as values of their own: read through
        // `inputs` and `outputs` after a sample is stored, they would be
        // loaded again, since the store could have changed them.
        const Buffers<Sample> b{inputs[0], inputs[1], outputs[0], outputs[1]};
        if (isQuiet(b.inL[0]) && isQuiet(b.inR[0]) && isSilence(b, sampleFrames, c)) {
            processStepped<Sample, true>(b, sampleFrames, c, noiseStateL, noiseStateR);
        } else if constexpr (sizeof(Sample) == sizeof(float)) {
            processStepped<Sample, false>(b, sampleFrames, c, noiseStateL, noiseStateR);
        } else {
            processOnDemand(b, sampleFrames, c, noiseStateL, noiseStateR);
        }
    }
    template <class Sample>
    struct Buffers {
        const Sample* inL;
        const Sample* inR;
        Sample* outL;
        Sample* outR;
    };

    // Silence: every sample is substituted (digital silence, or input as
    // quiet), and two substitutes' geometric mean stays below the
    // threshold, so that every shared term is zero and no group divides.
    // A block of signal is told by its first frame.
    static bool isQuiet(double sample) {
        return -kNearSilenceLimit < sample && sample < kNearSilenceLimit;
    }
    // Above the level of any substitute, (2^32 - 1) * kSubstituteScale, by
    // far more than rounding can add to a geometric mean of two such levels.
    static constexpr double kSubstituteCeiling = 0x1p33 * kSubstituteScale;
    template <class Sample>
    [[gnu::noinline]] static bool isSilence(Buffers<Sample> b, int32_t sampleFrames,
                                            const WidthCoefficients& c) {
        if (!(c.floorTerm + kSubstituteCeiling < c.threshold)) return false;
        const Constants k(c);
        for (int32_t f = 0; f < sampleFrames; f += kLanes) {
            const Mask quiet = Lanes::bitAnd(G::quiet(Lanes::load(b.inL + f), k),
                                             G::quiet(Lanes::load(b.inR + f), k));
            if (!Lanes::all(quiet)) return false;
        }
        return true;
    }

    // Where every group reads its noise states (the float path's dither,
    // silence's substitutes): stepped group by group on the vector units,
    // each lane kLanes steps a group. Each group is divided one group ahead
    // of its finish, so that the divider, the bottleneck, has the next
    // group's work while this one's finish waits on it.
    template <class Sample, bool silence>
    [[gnu::noinline]] static void processStepped(Buffers<Sample> b, int32_t sampleFrames,
                                                 const WidthCoefficients& c,
                                                 uint32_t& noiseStateL, uint32_t& noiseStateR) {
        const Constants k(c);
        // `states`: those before the group's frames.
        const auto divideGroup = [&](int32_t f, Words states) {
            if constexpr (silence) {
                return G::template divide<false>(substitute<0>(states, k),
                                                 substitute<1>(states, k), k);
            }
            Vec sampleL = Lanes::load(b.inL + f);
            Vec sampleR = Lanes::load(b.inR + f);
            const Mask quietL = G::quiet(sampleL, k), quietR = G::quiet(sampleR, k);
            if (Lanes::any(Lanes::bitOr(quietL, quietR))) {  // rare outside silence
                sampleL = Lanes::select(quietL, substitute<0>(states, k), sampleL);
                sampleR = Lanes::select(quietR, substitute<1>(states, k), sampleR);
            }
            return G::template divide<true>(sampleL, sampleR, k);
        };
        Words states = Noise::groupStates(noiseStateL, noiseStateR);
        typename G::Divided pending = divideGroup(0, states);
        for (int32_t f = 0; f < sampleFrames; f += kLanes) {
            const typename G::Divided divided = pending;
            // Each frame's states one step on, for the dither, and on the
            // way to the next group's.
            const Words after = Noise::nextStates(states);
            states = Noise::nextGroup(after);
            const int32_t next = f + kLanes;
            if (next < sampleFrames) pending = divideGroup(next, states);
            typename G::Outputs out = G::blend(divided, k);
            if constexpr (sizeof(Sample) == sizeof(float)) {
                out.left = G::dither(out.left, offsetStates<0>(after, k), k);
                out.right = G::dither(out.right, offsetStates<1>(after, k), k);
            }
            Lanes::store(b.outL + f, out.left);
            Lanes::store(b.outR + f, out.right);
        }
        // Those before the frame after the block.
        noiseStateL = Lanes::laneWord(states, 0, 0);
        noiseStateR = Lanes::laneWord(states, 1, 0);
    }
    // A channel's states as the doubles 2^52 + state, and as substitutes.
    template <int channel>
    static Vec offsetStates(Words w, const Constants& k) {
        return Lanes::template stateDoubles<channel>(w, k.unsignedOffsetHighWords);
    }
    template <int channel>
    static Vec substitute(Words w, const Constants& k) {
        return G::substitute(offsetStates<channel>(w, k), k);
    }

    // The 64-bit path's signal, which is not dithered: only a group with a
    // sample to substitute reads noise states, and the states after the
    // block come from jumps.
    [[gnu::noinline]] static void processOnDemand(Buffers<double> b, int32_t sampleFrames,
                                                  const WidthCoefficients& c,
                                                  uint32_t& noiseStateL, uint32_t& noiseStateR) {
        const Constants k(c);
        typename Noise::OnDemand noise{noiseStateL, noiseStateR};
        const uint32_t afterL = Noise::stateAfter(noiseStateL, sampleFrames);
        const uint32_t afterR = Noise::stateAfter(noiseStateR, sampleFrames);
        for (int32_t f = 0; f < sampleFrames; f += kLanes) {
            Vec sampleL = Lanes::load(b.inL + f);
            Vec sampleR = Lanes::load(b.inR + f);
            const Mask quietL = G::quiet(sampleL, k), quietR = G::quiet(sampleR, k);
            if (Lanes::any(Lanes::bitOr(quietL, quietR))) {
                const Words s = noise.group(f);
                sampleL = Lanes::select(quietL, substitute<0>(s, k), sampleL);
                sampleR = Lanes::select(quietR, substitute<1>(s, k), sampleR);
            }
            const typename G::Outputs out = G::blend(G::template divide<true>(sampleL, sampleR, k), k);
            Lanes::store(b.outL + f, out.left);
            Lanes::store(b.outR + f, out.right);
        }
        noiseStateL = afterL;
        noiseStateR = afterR;
    }
};

// One vector kernel's two paths over whole groups of `lanes` frames, at
// the level of the block's coefficients; sampleFrames must be a positive
// multiple of `lanes`.
struct LaneKernels {
    int lanes;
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

// Each in its own file, built for its instruction set: SSE2, and AVX2 and
// AVX-512 (x86-64 only) on x86, NEON on 64-bit ARM.
extern const LaneKernels kSse2Lanes;
extern const LaneKernels kAvx2Lanes;
extern const LaneKernels kAvx512Lanes;
extern const LaneKernels kNeonLanes;

}  // namespace dsp
