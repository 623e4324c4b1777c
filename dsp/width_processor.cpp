#include "width_processor.h"

#include "width_reference.h"

namespace dsp {

void processWidth(const float* const* inputs, float* const* outputs, int32_t sampleFrames,
                  float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    processWidthReference(inputs, outputs, sampleFrames, soar, unWide, noiseStateL, noiseStateR);
}

void processWidth(const double* const* inputs, double* const* outputs, int32_t sampleFrames,
                  float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    processWidthReference(inputs, outputs, sampleFrames, soar, unWide, noiseStateL, noiseStateR);
}

}  // namespace dsp
