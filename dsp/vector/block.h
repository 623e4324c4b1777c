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
    using G = Group<Lanes>;
    using Constants = typename G::Constants;
    using Noise = NoiseLanes<Lanes>;
    static constexpr int kLanes = Lanes::kLanes;
    static constexpr int32_t kRunFrames = Noise::kRunFrames;

    // sampleFrames: a positive multiple of kLanes.
    template <class Sample>
    static void process(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                        const WidthCoefficients& c, uint32_t& noiseStateL,
                        uint32_t& noiseStateR) {
        const Constants k(c);
        if (isQuiet(inputs[0][0]) && isQuiet(inputs[1][0]) &&
            isSilence(inputs, sampleFrames, c, k)) {
            processRuns<Sample, true>(inputs, outputs, sampleFrames, k, noiseStateL, noiseStateR);
        } else if constexpr (sizeof(Sample) == sizeof(float)) {
            processRuns<Sample, false>(inputs, outputs, sampleFrames, k, noiseStateL, noiseStateR);
        } else {
            processOnDemand(inputs, outputs, sampleFrames, k, noiseStateL, noiseStateR);
        }
    }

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
    [[gnu::noinline]] static bool isSilence(const Sample* const* inputs, int32_t sampleFrames,
                                            const WidthCoefficients& c, const Constants& k) {
        if (!(c.floorTerm + kSubstituteCeiling < c.threshold)) return false;
        for (int32_t f = 0; f < sampleFrames; f += kLanes) {
            const Vec quiet = Lanes::bitAnd(G::quiet(Lanes::load(inputs[0] + f), k),
                                            G::quiet(Lanes::load(inputs[1] + f), k));
            if (!Lanes::all(quiet)) return false;
        }
        return true;
    }

    // Where every group reads its noise states (the float path's dither,
    // silence's substitutes): a run's states are made before its groups.
    template <class Sample, bool silence>
    [[gnu::noinline]] static void processRuns(const Sample* const* inputs,
                                              Sample* const* outputs, int32_t sampleFrames,
                                              const Constants& k, uint32_t& noiseStateL,
                                              uint32_t& noiseStateR) {
        typename Noise::Run run;
        uint32_t stateL = noiseStateL, stateR = noiseStateR;
        for (int32_t first = 0; first < sampleFrames; first += kRunFrames) {
            const int32_t left = sampleFrames - first;
            const int32_t frames = left < kRunFrames ? left : kRunFrames;
            run.make(stateL, stateR, frames);
            for (int32_t f = 0; f < frames; f += kLanes) {
                const Vec beforeL = Lanes::stateDoubles(run.left + f, k.unsignedOffsetHighWords);
                const Vec beforeR = Lanes::stateDoubles(run.right + f, k.unsignedOffsetHighWords);
                Vec sampleL, sampleR;
                if constexpr (silence) {
                    sampleL = G::substitute(beforeL, k);
                    sampleR = G::substitute(beforeR, k);
                } else {
                    sampleL = Lanes::load(inputs[0] + first + f);
                    sampleR = Lanes::load(inputs[1] + first + f);
                    const Vec quietL = G::quiet(sampleL, k), quietR = G::quiet(sampleR, k);
                    if (Lanes::any(Lanes::bitOr(quietL, quietR))) {  // rare outside silence
                        sampleL = Lanes::select(quietL, G::substitute(beforeL, k), sampleL);
                        sampleR = Lanes::select(quietR, G::substitute(beforeR, k), sampleR);
                    }
                }
                typename G::Outputs out = G::template blend<!silence>(sampleL, sampleR, k);
                if constexpr (sizeof(Sample) == sizeof(float)) {
                    out.left = G::dither(
                        out.left, Lanes::stateDoubles(run.left + f + 1, k.unsignedOffsetHighWords),
                        k);
                    out.right = G::dither(
                        out.right,
                        Lanes::stateDoubles(run.right + f + 1, k.unsignedOffsetHighWords), k);
                }
                Lanes::store(outputs[0] + first + f, out.left);
                Lanes::store(outputs[1] + first + f, out.right);
            }
            stateL = run.left[frames];
            stateR = run.right[frames];
        }
        noiseStateL = stateL;
        noiseStateR = stateR;
    }

    // The 64-bit path's signal, which is not dithered: only a group with a
    // sample to substitute reads noise states, and the states after the
    // block come from jumps.
    [[gnu::noinline]] static void processOnDemand(const double* const* inputs,
                                                  double* const* outputs, int32_t sampleFrames,
                                                  const Constants& k, uint32_t& noiseStateL,
                                                  uint32_t& noiseStateR) {
        typename Noise::OnDemand noise{noiseStateL, noiseStateR};
        const uint32_t afterL = Noise::stateAfter(noiseStateL, sampleFrames);
        const uint32_t afterR = Noise::stateAfter(noiseStateR, sampleFrames);
        for (int32_t f = 0; f < sampleFrames; f += kLanes) {
            Vec sampleL = Lanes::load(inputs[0] + f);
            Vec sampleR = Lanes::load(inputs[1] + f);
            const Vec quietL = G::quiet(sampleL, k), quietR = G::quiet(sampleR, k);
            if (Lanes::any(Lanes::bitOr(quietL, quietR))) {
                uint32_t statesL[kLanes], statesR[kLanes];
                noise.group(f, statesL, statesR);
                const Vec beforeL = Lanes::stateDoubles(statesL, k.unsignedOffsetHighWords);
                const Vec beforeR = Lanes::stateDoubles(statesR, k.unsignedOffsetHighWords);
                sampleL = Lanes::select(quietL, G::substitute(beforeL, k), sampleL);
                sampleR = Lanes::select(quietR, G::substitute(beforeR, k), sampleR);
            }
            const typename G::Outputs out = G::template blend<true>(sampleL, sampleR, k);
            Lanes::store(outputs[0] + f, out.left);
            Lanes::store(outputs[1] + f, out.right);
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

// Each in its own file, built for its instruction set: SSE2 and AVX2 (x86-64
// only) on x86, NEON on 64-bit ARM.
extern const LaneKernels kSse2Lanes;
extern const LaneKernels kAvx2Lanes;
extern const LaneKernels kNeonLanes;

}  // namespace dsp
