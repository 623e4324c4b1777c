#pragma once
// Two channels of random signal in -1..1 (the same samples in every run),
// two output channels and a pair of noise states, for a benchmark's blocks.

#include <cstdint>
#include <random>
#include <vector>

namespace bench {

template <class Sample>
struct StereoBuffers {
    std::vector<Sample> inL, inR, outL, outR;
    Sample* inputs[2];
    Sample* outputs[2];
    uint32_t stateL = 4294967255u, stateR = 4294948829u;

    explicit StereoBuffers(int frames) : inL(frames), inR(frames), outL(frames), outR(frames) {
        std::mt19937 random(1234);
        std::uniform_real_distribution<double> sample(-1.0, 1.0);
        for (int i = 0; i < frames; ++i) {
            inL[i] = static_cast<Sample>(sample(random));
            inR[i] = static_cast<Sample>(sample(random));
        }
        inputs[0] = inL.data();
        inputs[1] = inR.data();
        outputs[0] = outL.data();
        outputs[1] = outR.data();
    }
};

}  // namespace bench
