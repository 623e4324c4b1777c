#pragma once
// The per-block constants of the width processor, derived from the two
// parameters widened to double, each step in this order and rounding.

namespace dsp {

struct WidthCoefficients {
    double threshold;  // 0.3 at Soar 0, 0 at Soar 1
    double floorTerm;  // raises both levels, so the quotients never divide by zero
    double wetGain;    // share of the shared term: + below Un/Wide 0.5, - above
    double dryGain;
};

inline WidthCoefficients makeWidthCoefficients(float soar, float unWide) {
    WidthCoefficients c;
    c.threshold = 0.3 - (static_cast<double>(soar) * 0.3);
    c.floorTerm = c.threshold * c.threshold;
    c.wetGain = -(static_cast<double>(unWide) - 0.5);
    c.dryGain = 1.0 - c.wetGain;
    return c;
}

}  // namespace dsp
