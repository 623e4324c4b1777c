// The width kernel on SSE2: two frames at a time. SSE2 is every x86-64 CPU's
// baseline and the 32-bit build's floor, so nothing here is x86-64-only.

#include "sse2_lanes.h"
#include "block.h"

namespace dsp {

const LaneKernels kSse2Lanes = {Sse2Lanes::kLanes, &WidthLanes<Sse2Lanes>::process<float>,
                                &WidthLanes<Sse2Lanes>::process<double>};

}  // namespace dsp
