// Built with -mavx512f, like the AVX-512 kernel.

#include "divider_bound.h"

#include "dsp/vector/avx512_lanes.h"

namespace bench {

const DividerLoops kAvx512Divider = {&DividerBound<dsp::Avx512Lanes>::run<float>,
                                     &DividerBound<dsp::Avx512Lanes>::run<double>};

}  // namespace bench
