#pragma once
// The seed source: the linear congruential rand() of the C runtime the effect
// was first built on (Microsoft's), as our own per-thread generator. The
// platform's rand() differs between C libraries, and seeds must not.

#include <cstdint>

namespace dsp {

// Next draw of the calling thread's sequence, 0..32767. A thread that never
// drew starts from state 1, so its first draw is 41.
int seedRandom();

// One noise seed from the calling thread's sequence.
uint32_t seedNoiseState();

}  // namespace dsp
