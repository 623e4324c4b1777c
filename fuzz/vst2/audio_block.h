#pragma once
// One block of stereo audio as a VST 2.4 host passes it: 0 to 4096 frames (a
// few negative counts too) in the buffers of stereo_buffers.h. Now and then a
// 32-bit block goes to the old accumulating entry instead, as old hosts send it.

#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/stereo_buffers.h"
#include "abi/vst2/aeffect.h"

namespace fuzz {

template <class Sample>
class AudioBlock {
public:
    // The bytes are read in the order of the members.
    explicit AudioBlock(FuzzInput& input)
        : frames(static_cast<int32_t>(input.take<uint16_t>() % 4100) - 3),
          layout(static_cast<Layout>(input.byte() % 4)),
          accumulating(sizeof(Sample) == sizeof(float) && input.byte() % 8 == 0),
          buffers(input, frames > 0 ? static_cast<size_t>(frames) : 0, layout) {}

    void process(AEffect* effect) {
        if constexpr (sizeof(Sample) == sizeof(float)) {
            (accumulating ? effect->process : effect->processReplacing)(effect, buffers.inputs,
                                                                         buffers.outputs, frames);
        } else {
            effect->processDoubleReplacing(effect, buffers.inputs, buffers.outputs, frames);
        }
    }

    // The accumulating entry leaves its outputs undefined.
    void check(bool parametersInRange) const { buffers.check(parametersInRange && !accumulating); }

private:
    int32_t frames;
    Layout layout;
    bool accumulating;
    StereoBuffers<Sample> buffers;
};

}  // namespace fuzz
