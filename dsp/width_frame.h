#pragma once
// The arithmetic of one stereo frame, in its plain per-sample form. Every
// faster kernel must give exactly these bits.

#include <cmath>

#include "width_coefficients.h"

namespace dsp {

struct StereoSample {
    double left;
    double right;
};

// The shared term of one channel: the geometric mean of both levels less the
// threshold, never below zero, with the channel's own sign. Written as
// sqrt(other / own) * own, not sqrt(own * other): the two differ in rounding.
// A NaN difference fails its strict test and gives 0.0, as fmax and fmin
// would, without their calls; a zero or NaN sample takes neither strict
// sign test and keeps 0.0.
inline double sharedTerm(double sample, double ownLevel, double otherLevel, double threshold) {
    if (sample > 0.0) {
        const double above = std::sqrt(otherLevel / ownLevel) * ownLevel - threshold;
        return above > 0.0 ? above : 0.0;
    }
    if (sample < 0.0) {
        const double below = threshold - std::sqrt(otherLevel / ownLevel) * ownLevel;
        return below < 0.0 ? below : 0.0;
    }
    return 0.0;
}

// Blends the dry samples with their shared terms; the samples are the ones
// after near-silence substitution.
inline StereoSample blendWidth(double left, double right, const WidthCoefficients& c) {
    const double levelL = std::fabs(left) + c.floorTerm;
    const double levelR = std::fabs(right) + c.floorTerm;
    const double wideL = sharedTerm(left, levelL, levelR, c.threshold);
    const double wideR = sharedTerm(right, levelR, levelL, c.threshold);
    return {(c.dryGain * left) + (wideL * c.wetGain), (c.dryGain * right) + (wideR * c.wetGain)};
}

}  // namespace dsp
