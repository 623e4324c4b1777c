// The width kernel on AVX2: four frames at a time. Only this file is built
// with AVX2 (x86-64 only); the dispatcher runs it where the CPU has AVX2.

#include "avx2_lanes.h"
#include "block.h"

namespace dsp {

const LaneKernels kAvx2Lanes = {Avx2Lanes::kLanes, &WidthLanes<Avx2Lanes>::process<float>,
                                &WidthLanes<Avx2Lanes>::process<double>};

}  // namespace dsp
