#pragma once
// The plain per-sample form with the dither written through the C library,
// as the arithmetic was first put: frexp for the exponent and pow for
// 2^(e + 62). It is for tests and benchmarks only, never the audio path: on
// glibc it gives exactly the reference's bits, but pow and frexp are not the
// same on every C library (mingw's pow is x87 code that follows the host's
// control word), which is why the reference reads both from the bits.

#include <cmath>
#include <cstdint>

#include "dsp/noise_source.h"
#include "dsp/width_reference.h"

namespace dsp {

inline double ditherThroughLibm(double value, uint32_t& state) {
    int exponent = 0;
    std::frexp(static_cast<double>(static_cast<float>(value)), &exponent);
    nextNoise(state);
    return value + std::pow(2.0, exponent + kDitherExponentOffset) *
                       ((static_cast<double>(state) - kDitherCentre) * kDitherScale);
}

template <class Sample>
void processWidthLibmForm(const Sample* const* inputs, Sample* const* outputs,
                          int32_t sampleFrames, float soar, float unWide, uint32_t& noiseStateL,
                          uint32_t& noiseStateR) {
    processWidthReference<Sample, ditherThroughLibm>(inputs, outputs, sampleFrames, soar, unWide,
                                                     noiseStateL, noiseStateR);
}

}  // namespace dsp
