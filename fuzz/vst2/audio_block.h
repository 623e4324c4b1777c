#pragma once
// One block of stereo audio as a VST 2.4 host passes it: 0 to 4096 frames (a
// few negative counts too) in the buffers of stereo_buffers.h. Now and then a
// 32-bit block goes to the old accumulating entry instead, as old hosts send
// it, or the host passes a null channel array or channel.

#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/reference_oracle.h"
#include "fuzz/stereo_buffers.h"
#include "abi/vst2/aeffect.h"

namespace fuzz {

enum class Damage { None, NoInputs, NoOutputs, NullInput, NullOutput };

template <class Sample>
class AudioBlock {
public:
    // The bytes are read in the order of the members.
    explicit AudioBlock(FuzzInput& input)
        : frames(static_cast<int32_t>(input.blockLength(4099)) - 3),
          layout(static_cast<Layout>(input.byte() % 4)),
          accumulating(sizeof(Sample) == sizeof(float) && input.byte() % 8 == 0),
          damage(static_cast<Damage>(input.byte() % 16 < 12 ? 0 : input.byte() % 5)),
          buffers(input, frames > 0 ? static_cast<size_t>(frames) : 0, layout) {
        for (int c = 0; c < 2; ++c) {
            inputs[c] = buffers.inputs[c];
            outputs[c] = buffers.outputs[c];
        }
        if (damage == Damage::NullInput) inputs[1] = nullptr;
        if (damage == Damage::NullOutput) outputs[0] = nullptr;
    }

    void process(AEffect* effect) {
        Sample** in = damage == Damage::NoInputs ? nullptr : inputs;
        Sample** out = damage == Damage::NoOutputs ? nullptr : outputs;
        if constexpr (sizeof(Sample) == sizeof(float)) {
            (accumulating ? effect->process : effect->processReplacing)(effect, in, out, frames);
        } else {
            effect->processDoubleReplacing(effect, in, out, frames);
        }
    }

    // The replacing entries give the reference's bits with the values in
    // force; the accumulating entry and a block without every channel touch
    // no sample and no noise state.
    void check(bool parametersInRange, ReferenceInstance& reference, float soar, float unWide) const {
        const bool audio = !accumulating && damage == Damage::None;
        buffers.check(parametersInRange && audio);
        if (audio) {
            reference.expectSameBits(buffers.inputBefore(0), buffers.inputBefore(1), buffers.outputs,
                                     buffers.size, soar, unWide, "vst2");
        } else {
            buffers.expectUntouched();
        }
    }

private:
    int32_t frames;
    Layout layout;
    bool accumulating;
    Damage damage;
    StereoBuffers<Sample> buffers;
    Sample* inputs[2];
    Sample* outputs[2];
};

}  // namespace fuzz
