#include "width_kernels.h"

#include "dsp/width_coefficients.h"
#include "block.h"
#include "dsp/width_reference.h"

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

// A vector kernel's entry with processWidth's contract: the whole groups
// through the kernel, the frames after them that make no whole group
// through each narrower kernel given after it, which takes its whole
// groups in turn, and the last frames through the plain form. Each gives
// the same bits from the states the one before it leaves. Outputs written
// by the groups are never read again.
template <class Sample, const LaneKernels&... widestFirst>
void processWithLanes(const Sample* const* inputs, Sample* const* outputs, int32_t sampleFrames,
                      float soar, float unWide, uint32_t& noiseStateL, uint32_t& noiseStateR) {
    if (sampleFrames <= 0) return;
    int32_t done = 0;
    WidthCoefficients c;
    const auto groups = [&](const LaneKernels& lanes) {
        if (sampleFrames - done < lanes.lanes) return;
        const int32_t whole = (sampleFrames - done) / lanes.lanes * lanes.lanes;
        if (done == 0) c = makeWidthCoefficients(soar, unWide);
        const Sample* const in[] = {inputs[0] + done, inputs[1] + done};
        Sample* const out[] = {outputs[0] + done, outputs[1] + done};
        lanes.of<Sample>()(in, out, whole, c, noiseStateL, noiseStateR);
        done += whole;
    };
    (groups(widestFirst), ...);
    if (done < sampleFrames) {
        const Sample* const restIn[] = {inputs[0] + done, inputs[1] + done};
        Sample* const restOut[] = {outputs[0] + done, outputs[1] + done};
        processWidthReference<Sample>(restIn, restOut, sampleFrames - done, soar, unWide,
                                      noiseStateL, noiseStateR);
    }
#if QUELLANE_WRONG_BIT
    flipLowestBit(outputs[1][sampleFrames - 1]);
#endif
}

bool always() { return true; }

template <const LaneKernels&... widestFirst>
constexpr WidthKernelInfo laneKernel(WidthKernel kind, const char* name, bool (*runsHere)()) {
    return {kind, name, processWithLanes<float, widestFirst...>,
            processWithLanes<double, widestFirst...>, runsHere};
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
#if QUELLANE_AVX512_KERNEL
    // Its frames after the last whole group of eight run four at a time on
    // AVX2, which every CPU it runs on has.
    laneKernel<kAvx512Lanes, kAvx2Lanes>(WidthKernel::avx512, "avx512", cpuHasAvx512),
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
namespace {

// XCR0, the register state the system saves on a thread switch, read with
// xgetbv once cpuid says the system has enabled it; 0 where it has not.
unsigned savedRegisterState() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) {
        return 0;
    }
    unsigned xcr0Low = 0, xcr0High = 0;
    asm volatile("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
    return xcr0Low;
}

bool hasLeaf7Feature(unsigned ebxBit) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & ebxBit);
}

}  // namespace

// The CPU must have the instructions, and the system must save their
// registers: the XMM and YMM state (XCR0 bits 1 and 2) for AVX2, and also
// the mask registers and all 512 bits of the 32 ZMM registers (bits 5 to
// 7) for AVX-512. Plain cpuid and xgetbv, so that it works the same under
// any system and from a static constructor.
bool cpuHasAvx2() {
    constexpr unsigned kSseAndAvxState = 0x6;
    return (savedRegisterState() & kSseAndAvxState) == kSseAndAvxState &&
           hasLeaf7Feature(bit_AVX2);
}

bool cpuHasAvx512() {
    constexpr unsigned kAvx512State = 0xE6;
    return cpuHasAvx2() && (savedRegisterState() & kAvx512State) == kAvx512State &&
           hasLeaf7Feature(bit_AVX512F);
}
#else
bool cpuHasAvx2() { return false; }
bool cpuHasAvx512() { return false; }
#endif

}  // namespace dsp
