/*
 * Wires four sample pointers owned by the caller into the bus and data records a processor reads,
 * and makes the calls that go around processing. startProcessing comes first, then run for each
 * block, then stopProcessing. The sample size given to startProcessing has to agree with the
 * Sample type of the blocks that follow, and no block may be longer than maxFrames.
 */
#pragma once
// One process call on a stereo main bus pair, as hosts fill it in.

#include <cstdint>

#include "abi/vst3/audio_processor.h"

namespace vst3host {

template <class Sample>
struct StereoProcess {
    // data points at the two buses and the buses point at these arrays, so a copy would still
    // refer to the first object's members. Use the object where it was constructed.
    Sample* inputs[2] = {nullptr, nullptr};
    Sample* outputs[2] = {nullptr, nullptr};
    vst3::AudioBusBuffers inputBus{};
    vst3::AudioBusBuffers outputBus{};
    vst3::ProcessData data{};

    StereoProcess(Sample* inL, Sample* inR, Sample* outL, Sample* outR, int32_t frames,
                  vst3::IParameterChanges* changes = nullptr) {
        inputs[0] = inL;
        inputs[1] = inR;
        outputs[0] = outL;
        outputs[1] = outR;
        for (vst3::AudioBusBuffers* bus : {&inputBus, &outputBus}) {
            bus->numChannels = 2;
            bus->silenceFlags = 0;
        }
        vst3::channelBuffersOf<Sample>(inputBus) = inputs;
        vst3::channelBuffersOf<Sample>(outputBus) = outputs;
        data.symbolicSampleSize = vst3::kSampleSizeOf<Sample>;
        data.processMode = vst3::kRealtime;
        data.numSamples = frames;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;
        data.inputParameterChanges = changes;
    }

    vst3::tresult run(vst3::IAudioProcessor& processor) { return processor.process(&data); }
};

// setupProcessing, setActive and setProcessing, as hosts do before the first block.
inline bool startProcessing(vst3::IComponent& component, vst3::IAudioProcessor& processor,
                            int32_t sampleSize, int32_t maxFrames = 4096, double rate = 48000.0) {
    vst3::ProcessSetup setup{vst3::kRealtime, sampleSize, maxFrames, rate};
    // The && chain stops at the first refusal, so later calls are not made.
    return processor.setupProcessing(&setup) == vst3::kResultOk && component.setActive(1) == vst3::kResultOk &&
           processor.setProcessing(1) == vst3::kResultOk;
}

inline void stopProcessing(vst3::IComponent& component, vst3::IAudioProcessor& processor) {
    // Takes down in the reverse order of startProcessing.
    processor.setProcessing(0);
    component.setActive(0);
}

}  // namespace vst3host
