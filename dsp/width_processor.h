#pragma once
// The width processor: one block of stereo input to one block of stereo
// output. Called on the host's audio thread; allocates and locks nothing.

#include <cstdint>

namespace dsp {

// inputs/outputs: two channel pointers each (0 left, 1 right), which may alias
// each other, even crossed. A sampleFrames of zero or less writes nothing and
// leaves the noise states alone.
void processWidth(const float* const* inputs, float* const* outputs, int32_t sampleFrames,
                  float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR);
void processWidth(const double* const* inputs, double* const* outputs, int32_t sampleFrames,
                  float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR);

}  // namespace dsp
