#pragma once
// The plain per-sample width kernel for both precisions: the definition of
// the output bits, kept as the reference for faster kernels.

#include <cstdint>
#include <type_traits>

#include "noise_source.h"
#include "width_coefficients.h"
#include "width_frame.h"

namespace dsp {

// inputs/outputs: two channel pointers each (0 left, 1 right). Outputs may
// alias inputs, even crossed: both inputs of a frame are read before either
// output is written. 32-bit samples are dithered and rounded to float;
// 64-bit samples only advance the noise states. ditherOf says how the
// dither is computed; tests and benchmarks also run it through the C library.
template <class Sample, double (*ditherOf)(double, uint32_t&) = dither>
void processWidthReference(const Sample* const* inputs, Sample* const* outputs,
                           int32_t sampleFrames, float soar, float unWide,
                           uint32_t& noiseStateL, uint32_t& noiseStateR) {
    static_assert(std::is_same_v<Sample, float> || std::is_same_v<Sample, double>);
    const WidthCoefficients c = makeWidthCoefficients(soar, unWide);
    for (int32_t i = 0; i < sampleFrames; ++i) {
        const double left = substituteNearSilence(static_cast<double>(inputs[0][i]), noiseStateL);
        const double right = substituteNearSilence(static_cast<double>(inputs[1][i]), noiseStateR);
        StereoSample out = blendWidth(left, right, c);
        if constexpr (std::is_same_v<Sample, float>) {
            out.left = ditherOf(out.left, noiseStateL);
            out.right = ditherOf(out.right, noiseStateR);
        } else {
            nextNoise(noiseStateL);
            nextNoise(noiseStateR);
        }
        outputs[0][i] = static_cast<Sample>(out.left);
        outputs[1][i] = static_cast<Sample>(out.right);
    }
}

}  // namespace dsp
