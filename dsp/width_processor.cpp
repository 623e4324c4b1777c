#include "width_processor.h"

#include "width_kernels.h"
#include "width_reference.h"

namespace dsp {

namespace {

WidthKernel chooseWidthKernel() {
#if defined(QUELLANE_FORCED_KERNEL)
    return WidthKernel::QUELLANE_FORCED_KERNEL;
#elif QUELLANE_AVX2_KERNEL
    return cpuHasAvx2() ? WidthKernel::avx2 : WidthKernel::sse2;
#else
    return WidthKernel::sse2;
#endif
}

// Chosen when the library is loaded, before any host call; read-only after.
// A call during static construction sees the zero value, plain.
const WidthKernel chosenKernel = chooseWidthKernel();

template <class Sample>
void processWithChosen(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                       float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    switch (chosenKernel) {
#if QUELLANE_AVX2_KERNEL
        case WidthKernel::avx2:
            processWidthAvx2(inputs, outputs, sampleFrames, soar, unWide, noiseStateL,
                             noiseStateR);
            return;
#endif
        case WidthKernel::sse2:
            processWidthSse2(inputs, outputs, sampleFrames, soar, unWide, noiseStateL,
                             noiseStateR);
            return;
        default:
            processWidthReference(inputs, outputs, sampleFrames, soar, unWide, noiseStateL,
                                  noiseStateR);
    }
}

}  // namespace

WidthKernel activeWidthKernel() { return chosenKernel; }

void processWidth(const float* const* inputs, float* const* outputs, int32_t sampleFrames,
                  float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    processWithChosen(inputs, outputs, sampleFrames, soar, unWide, noiseStateL, noiseStateR);
}

void processWidth(const double* const* inputs, double* const* outputs, int32_t sampleFrames,
                  float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    processWithChosen(inputs, outputs, sampleFrames, soar, unWide, noiseStateL, noiseStateR);
}

}  // namespace dsp
