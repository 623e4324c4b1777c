#pragma once
// The width kernels one by one, each giving exactly the bits of the plain
// per-sample form (processWidthReference), with processWidth's contract.
// processWidth runs the one chosen for this CPU; tests and benchmarks call
// each one directly.

#include <cstdint>

namespace dsp {

// Each for Sample float and double.

// Two frames at a time; any x86 CPU with SSE2.
template <class Sample>
void processWidthSse2(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                      float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR);

#if QUELLANE_AVX2_KERNEL
// Four frames at a time; x86-64 builds, on a CPU with AVX2 only.
template <class Sample>
void processWidthAvx2(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                      float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR);
#endif

// Whether this CPU, and the system for its registers, can run AVX2 code.
bool cpuHasAvx2();

enum class WidthKernel { plain, sse2, avx2 };

// The kernel processWidth runs: the build's forced choice, or else the
// fastest this CPU can run, chosen once when the library is loaded.
WidthKernel activeWidthKernel();
const char* widthKernelName(WidthKernel kernel);

}  // namespace dsp
