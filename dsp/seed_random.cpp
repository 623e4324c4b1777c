/*
 * Turns per-thread draws into noise seeds, with no lock needed.
 */
#include "seed_random.h"

#include "noise_source.h"

namespace dsp {

namespace {
thread_local uint32_t seedRandomState = 1;
}

int seedRandom() {
    seedRandomState = seedRandomState * 214013u + 2531011u;
    return static_cast<int>((seedRandomState >> 16) & 0x7FFFu);
}

uint32_t seedNoiseState() {
    // The argument selects the template in noise_source.h, so this does not recurse.
    return seedNoiseState(seedRandom);
}

}  // namespace dsp
