// The width kernel on AVX-512: eight frames at a time. Only this file is
// built with AVX-512F (x86-64 only); the dispatcher runs it where the CPU
// has it and the system saves its registers.

#include "avx512_lanes.h"
#include "block.h"

namespace dsp {

const LaneKernels kAvx512Lanes = {Avx512Lanes::kLanes, &WidthLanes<Avx512Lanes>::process<float>,
                                  &WidthLanes<Avx512Lanes>::process<double>};

}  // namespace dsp
