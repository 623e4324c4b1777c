/*
 * Maps a kernel kind to its divider loops; a kind whose macro is undefined or 0 in this build
 * falls to the default and answers null.
 */
#include "divider_bound.h"

namespace bench {

const DividerLoops* dividerLoopsOf(dsp::WidthKernel kind) {
    switch (kind) {
#if QUELLANE_SSE2_DIVIDER
        case dsp::WidthKernel::sse2:
            return &kSse2Divider;
#endif
#if QUELLANE_AVX2_DIVIDER
        case dsp::WidthKernel::avx2:
            return &kAvx2Divider;
#endif
#if QUELLANE_AVX512_DIVIDER
        case dsp::WidthKernel::avx512:
            return &kAvx512Divider;
#endif
        default:
            return nullptr;
    }
}

}  // namespace bench
