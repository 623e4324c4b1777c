#include "width_processor.h"

#include "vector/width_kernels.h"
#include "width_reference.h"

namespace dsp {

namespace {

const WidthKernelInfo& chooseWidthKernel() {
#if defined(QUELLANE_FORCED_KERNEL)
    return *findWidthKernel(WidthKernel::QUELLANE_FORCED_KERNEL);
#else
    const WidthKernelInfo* chosen = nullptr;
    for (const WidthKernelInfo& kernel : widthKernels()) {
        if (kernel.runsHere()) chosen = &kernel;
    }
    return *chosen;  // the plain form, first, always runs
#endif
}

// Chosen when the library is loaded, before any host call; read-only after.
// A call made earlier, from another static constructor, runs the plain form.
const WidthKernelInfo* chosenKernel = nullptr;
WidthKernelEntry<float> chosenFloats = processWidthReference<float>;
WidthKernelEntry<double> chosenDoubles = processWidthReference<double>;
const bool kernelChosen = [] {
    chosenKernel = &chooseWidthKernel();
    chosenFloats = chosenKernel->floats;
    chosenDoubles = chosenKernel->doubles;
    return true;
}();

}  // namespace

const WidthKernelInfo& activeWidthKernel() {
    return kernelChosen ? *chosenKernel : *findWidthKernel(WidthKernel::plain);
}

void processWidth(const float* const* inputs, float* const* outputs, int32_t sampleFrames,
                  float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    chosenFloats(inputs, outputs, sampleFrames, soar, unWide, noiseStateL, noiseStateR);
}

void processWidth(const double* const* inputs, double* const* outputs, int32_t sampleFrames,
                  float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    chosenDoubles(inputs, outputs, sampleFrames, soar, unWide, noiseStateL, noiseStateR);
}

}  // namespace dsp
