#pragma once
// The width kernels, one table of them: each gives exactly the bits of the
// plain per-sample form (processWidthReference), with processWidth's
// contract. processWidth runs the one chosen for this CPU from this table;
// tests and benchmarks go through the same table to reach each one.

#include <cstddef>
#include <cstdint>

namespace dsp {

enum class WidthKernel { plain, sse2, avx2, avx512, neon };

template <class Sample>
using WidthKernelEntry = void (*)(const Sample* const* inputs, Sample* const* outputs,
                                  int32_t sampleFrames, float soar, float unWide,
                                  uint32_t& noiseStateL, uint32_t& noiseStateR);

struct WidthKernelInfo {
    WidthKernel kind;
    const char* name;
    WidthKernelEntry<float> floats;
    WidthKernelEntry<double> doubles;
    // Whether this CPU, and the system for its registers, can run it.
    bool (*runsHere)();

    template <class Sample>
    WidthKernelEntry<Sample> of() const {
        if constexpr (sizeof(Sample) == sizeof(float)) {
            return floats;
        } else {
            return doubles;
        }
    }
};

// The kernels this build has, slowest first: the plain form; SSE2 (two
// frames at a time, any x86 with SSE2), AVX2 (four) and AVX-512 (eight; both
// x86-64 only) on x86; NEON (two, every AArch64 CPU) on 64-bit ARM.
struct WidthKernelTable {
    const WidthKernelInfo* first;
    size_t count;
    const WidthKernelInfo* begin() const { return first; }
    const WidthKernelInfo* end() const { return first + count; }
};
WidthKernelTable widthKernels();

// The table's entry of that kind, or null when this build lacks it.
const WidthKernelInfo* findWidthKernel(WidthKernel kind);

// Whether this CPU, and the system for its registers, can run AVX2 code
// (false on any other CPU than x86).
bool cpuHasAvx2();
// The same for AVX-512F, whose file also uses AVX2.
bool cpuHasAvx512();

// The kernel processWidth runs: the build's forced choice, or else the last
// (fastest) one in the table that runs here, chosen once when the library is
// loaded.
const WidthKernelInfo& activeWidthKernel();

}  // namespace dsp
