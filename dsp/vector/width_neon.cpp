// The width kernel on NEON: two frames at a time, one per double lane of a
// float64x2_t; the build runs it on 64-bit ARM without asking the CPU.

#include "neon_lanes.h"
#include "block.h"

namespace dsp {

const LaneKernels kNeonLanes = {NeonLanes::kLanes, &WidthLanes<NeonLanes>::process<float>,
                                &WidthLanes<NeonLanes>::process<double>};

}  // namespace dsp
