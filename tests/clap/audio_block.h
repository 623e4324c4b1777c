#pragma once
// A process call as a host builds one: a stereo main port each way in one
// sample size over the test's own buffers, and the dsp kernel with the
// noise states an instance was seeded with, to say what the block must give.

#include <cstdint>
#include <vector>

#include "abi/clap/process.h"
#include "dsp/seed_random.h"
#include "dsp/width_processor.h"
#include "main_ports.h"
#include "platform.h"
#include "stereo_block.h"

namespace claphost {

template <class Sample>
struct AudioBlock {
    testhost::Stereo<Sample> in, out;
    Sample* inChannels[2];
    Sample* outChannels[2];
    clap::AudioBuffer inPort{}, outPort{};
    clap::Process process{};

    explicit AudioBlock(uint32_t frames, int salt = 0)
        : in(static_cast<int>(frames), salt), out(static_cast<int>(frames), 91) {
        inChannels[0] = in.left.data();
        inChannels[1] = in.right.data();
        outChannels[0] = out.left.data();
        outChannels[1] = out.right.data();
        setStereoChannels(inPort, inChannels);
        setStereoChannels(outPort, outChannels);
        setMainPorts(process, inPort, outPort, frames);
    }
    AudioBlock(const AudioBlock&) = delete;
    AudioBlock& operator=(const AudioBlock&) = delete;
};

// The kernel from an instance's seeds, with the values in force.
struct Kernel {
    uint32_t stateL, stateR;
    float soar = 0.0f, unWide = 0.5f;

    // frames [from, to) of in into out.
    template <class Sample>
    void run(testhost::Stereo<Sample>& in, testhost::Stereo<Sample>& out, uint32_t from, uint32_t to) {
        const Sample* inputs[2] = {in.left.data() + from, in.right.data() + from};
        Sample* outputs[2] = {out.left.data() + from, out.right.data() + from};
        dsp::processWidth(inputs, outputs, static_cast<int32_t>(to - from), soar, unWide, stateL, stateR);
    }
};

// The noise seeds of the first instances a fresh thread creates: the first
// draws of a thread's seed sequence, two an instance.
inline std::vector<Kernel> freshThreadKernels(int instances) {
    std::vector<Kernel> kernels;
    onFreshThread([&] {
        for (int i = 0; i < instances; ++i) {
            const uint32_t l = dsp::seedNoiseState();
            const uint32_t r = dsp::seedNoiseState();
            kernels.push_back({l, r});
        }
    });
    return kernels;
}

}  // namespace claphost
