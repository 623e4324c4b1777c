#include "width_kernels.h"

#include "width_coefficients.h"
#include "width_lanes.h"
#include "width_reference.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#if QUELLANE_WRONG_BIT
#include <cstring>
#include <type_traits>
#endif

namespace dsp {

namespace {

#if QUELLANE_WRONG_BIT
// The fuzzers' fixture: the lowest bit of a block's last right sample wrong.
template <class Sample>
void flipLowestBit(Sample& sample) {
    using Bits = std::conditional_t<sizeof(Sample) == 4, uint32_t, uint64_t>;
    Bits bits;
    std::memcpy(&bits, &sample, sizeof bits);
    bits ^= 1;
    std::memcpy(&sample, &bits, sizeof bits);
}
#endif

// A vector kernel's entry with processWidth's contract: the coefficients
// computed once per block, nothing done for a block of no frames.
template <const LaneKernels& lanes, class Sample>
void processWithLanes(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                      float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    if (sampleFrames > 0) {
        lanes.of<Sample>()(inputs, outputs, sampleFrames, makeWidthCoefficients(soar, unWide),
                           noiseStateL, noiseStateR);
#if QUELLANE_WRONG_BIT
        flipLowestBit(outputs[1][sampleFrames - 1]);
#endif
    }
}

bool always() { return true; }

template <const LaneKernels& lanes>
constexpr WidthKernelInfo laneKernel(WidthKernel kind, const char* name, bool (*runsHere)()) {
    return {kind, name, processWithLanes<lanes, float>, processWithLanes<lanes, double>, runsHere};
}

// Constant-initialized, so that processWidth's choice, made while the
// library's static objects are constructed, can read it.
const WidthKernelInfo kKernels[] = {
    {WidthKernel::plain, "plain", processWidthReference<float>, processWidthReference<double>,
     always},
#if QUELLANE_SSE2_KERNEL
    laneKernel<kSse2Lanes>(WidthKernel::sse2, "sse2", always),
#endif
#if QUELLANE_AVX2_KERNEL
    laneKernel<kAvx2Lanes>(WidthKernel::avx2, "avx2", cpuHasAvx2),
#endif
#if QUELLANE_NEON_KERNEL
    laneKernel<kNeonLanes>(WidthKernel::neon, "neon", always),
#endif
};

}  // namespace

WidthKernelTable widthKernels() { return {kKernels, sizeof kKernels / sizeof kKernels[0]}; }

const WidthKernelInfo* findWidthKernel(WidthKernel kind) {
    for (const WidthKernelInfo& kernel : widthKernels()) {
        if (kernel.kind == kind) return &kernel;
    }
    return nullptr;
}

#if defined(__x86_64__) || defined(__i386__)
// The CPU must have AVX2, and the system must save the YMM registers on a
// thread switch (XCR0 bits 1 and 2, read with xgetbv once cpuid says the
// system has enabled it). Plain cpuid and xgetbv, so that it works the same
// under any system and from a static constructor.
bool cpuHasAvx2() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) {
        return false;
    }
    unsigned xcr0Low = 0, xcr0High = 0;
    asm volatile("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
    constexpr unsigned kSseAndAvxState = 0x6;
    if ((xcr0Low & kSseAndAvxState) != kSseAndAvxState) {
        return false;
    }
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2);
}
#else
bool cpuHasAvx2() { return false; }
#endif

}  // namespace dsp
