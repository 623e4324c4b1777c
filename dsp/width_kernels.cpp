#include "width_kernels.h"

#include "width_coefficients.h"
#include "width_lanes.h"

namespace dsp {

namespace {

template <class Sample>
void processWithLanes(const LaneKernels& lanes, const Sample* const* inputs,
                      Sample* const* outputs, int32_t sampleFrames, float soar, float unWide,
                      uint32_t& noiseStateL, uint32_t& noiseStateR) {
    if (sampleFrames > 0) {
        lanes.of<Sample>()(inputs, outputs, sampleFrames, makeWidthCoefficients(soar, unWide),
                           noiseStateL, noiseStateR);
    }
}

}  // namespace

template <class Sample>
void processWidthSse2(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                      float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    processWithLanes(kSse2Lanes, inputs, outputs, sampleFrames, soar, unWide, noiseStateL,
                     noiseStateR);
}
template void processWidthSse2(const float* const*, float* const*, int32_t, float, float,
                               uint32_t&, uint32_t&);
template void processWidthSse2(const double* const*, double* const*, int32_t, float, float,
                               uint32_t&, uint32_t&);

#if QUELLANE_AVX2_KERNEL
template <class Sample>
void processWidthAvx2(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                      float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    processWithLanes(kAvx2Lanes, inputs, outputs, sampleFrames, soar, unWide, noiseStateL,
                     noiseStateR);
}
template void processWidthAvx2(const float* const*, float* const*, int32_t, float, float,
                               uint32_t&, uint32_t&);
template void processWidthAvx2(const double* const*, double* const*, int32_t, float, float,
                               uint32_t&, uint32_t&);
#endif

bool cpuHasAvx2() {
    // Also safe from a static constructor, before libgcc's own has run.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const char* widthKernelName(WidthKernel kernel) {
    switch (kernel) {
        case WidthKernel::sse2:
            return "sse2";
        case WidthKernel::avx2:
            return "avx2";
        case WidthKernel::plain:
            break;
    }
    return "plain";
}

}  // namespace dsp
