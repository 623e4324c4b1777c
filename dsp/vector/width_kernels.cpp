#include "width_kernels.h"

#include "dsp/width_coefficients.h"
#include "block.h"
#include "dsp/width_reference.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace dsp {

namespace {

// A vector kernel's entry with processWidth's contract: the whole groups
// through the kernel, the frames after them that make no whole group
// through the plain form, which gives the same bits from the states the
// groups leave. Outputs written by the groups are never read again.
template <const LaneKernels& lanes, class Sample>
void processWithLanes(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                      float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    if (sampleFrames <= 0) return;
    const int32_t whole = sampleFrames - sampleFrames % lanes.lanes;
    if (whole > 0) {
        lanes.of<Sample>()(inputs, outputs, whole, makeWidthCoefficients(soar, unWide),
                           noiseStateL, noiseStateR);
    }
    if (whole < sampleFrames) {
        const Sample* const restIn[] = {inputs[0] + whole, inputs[1] + whole};
        Sample* const restOut[] = {outputs[0] + whole, outputs[1] + whole};
        processWidthReference<Sample>(restIn, restOut, sampleFrames - whole, soar, unWide,
                                      noiseStateL, noiseStateR);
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
