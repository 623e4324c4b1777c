#pragma once
// A process call's record as a host fills one: the one stereo port each way
// over the host's channel pointers, in one sample size, and no transport.

#include <cstdint>

#include "abi/clap/process.h"

namespace claphost {

template <class Sample>
void setStereoChannels(clap::AudioBuffer& port, Sample** channels) {
    if constexpr (sizeof(Sample) == 4) {
        port.data32 = channels;
    } else {
        port.data64 = channels;
    }
    port.channelCount = 2;
}

// A block of frames from input into output.
inline void setMainPorts(clap::Process& process, clap::AudioBuffer& input, clap::AudioBuffer& output,
                         uint32_t frames) {
    process.steadyTime = -1;
    process.framesCount = frames;
    process.audioInputs = &input;
    process.audioOutputs = &output;
    process.audioInputsCount = 1;
    process.audioOutputsCount = 1;
}

}  // namespace claphost
