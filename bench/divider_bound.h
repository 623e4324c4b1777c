#pragma once
// The divider's share of the width kernels' work alone: per frame the same
// two divisions and two square roots on the same operands, through the same
// lanes, loads and stores as the kernel. No kernel on those lanes can be
// faster, so a kernel's time over this loop's says how close it runs to
// its limit.

#include <cstdint>

#include "dsp/width_coefficients.h"
#include "dsp/vector/width_kernels.h"

namespace bench {

template <class Lanes>
struct DividerBound {
    // sampleFrames a multiple of Lanes::kLanes.
    template <class Sample>
    static void run(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                    const dsp::WidthCoefficients& c) {
        using Vec = typename Lanes::Vec;
        const Vec signBit = Lanes::broadcast(-0.0);
        const Vec floorTerm = Lanes::broadcast(c.floorTerm);
        for (int32_t i = 0; i < sampleFrames; i += Lanes::kLanes) {
            const Vec left = Lanes::load(inputs[0] + i), right = Lanes::load(inputs[1] + i);
            const Vec levelL = Lanes::add(Lanes::andNot(signBit, left), floorTerm);
            const Vec levelR = Lanes::add(Lanes::andNot(signBit, right), floorTerm);
            Lanes::store(outputs[0] + i, Lanes::sqrt(Lanes::div(levelR, levelL)));
            Lanes::store(outputs[1] + i, Lanes::sqrt(Lanes::div(levelL, levelR)));
        }
    }
};

using DividerLoop = void (*)(const float* const*, float* const*, int32_t,
                             const dsp::WidthCoefficients&);
using DividerLoop64 = void (*)(const double* const*, double* const*, int32_t,
                               const dsp::WidthCoefficients&);

// One instruction set's loop for both sample types, each in its own file
// built for that instruction set.
struct DividerLoops {
    DividerLoop floats;
    DividerLoop64 doubles;
};

// Each instruction set's loop, defined where the target has its kernel.
extern const DividerLoops kSse2Divider;
extern const DividerLoops kAvx2Divider;
extern const DividerLoops kAvx512Divider;

// The loop on the lanes of that kernel, or null where this build has none.
const DividerLoops* dividerLoopsOf(dsp::WidthKernel kind);

}  // namespace bench
