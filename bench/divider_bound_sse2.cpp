/*
 * Instantiates the divider loop on the SSE2 lanes for float and double.
 */
#include "divider_bound.h"

#include "dsp/vector/sse2_lanes.h"

namespace bench {

const DividerLoops kSse2Divider = {&DividerBound<dsp::Sse2Lanes>::run<float>,
                                   &DividerBound<dsp::Sse2Lanes>::run<double>};

}  // namespace bench
