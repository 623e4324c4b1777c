// Built with -mavx2, like the AVX2 kernel.

#include "divider_bound.h"

#include "dsp/vector/avx2_lanes.h"

namespace bench {

const DividerLoops kAvx2Divider = {&DividerBound<dsp::Avx2Lanes>::run<float>,
                                   &DividerBound<dsp::Avx2Lanes>::run<double>};

}  // namespace bench
