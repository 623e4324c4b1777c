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
// fmax/fmin take a NaN first argument to 0.0; a zero or NaN sample takes
// neither strict sign test and keeps 0.0.
inline double sharedTerm(double sample, double ownLevel, double otherLevel, double threshold) {
    if (sample > 0.0) {
        return std::fmax(std::sqrt(otherLevel / ownLevel) * ownLevel - threshold, 0.0);
    }
    if (sample < 0.0) {
        return std::fmin(threshold - std::sqrt(otherLevel / ownLevel) * ownLevel, 0.0);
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
