#pragma once
// One block of stereo audio as a host passes it: 0 to 4096 frames (a few
// negative counts too), in buffers allocated to the sample so that the
// address sanitizer stops any access beyond them, laid out separately, in
// place, crossed or half in place, and filled with silence, denormals,
// signal of any size, special values or raw bits. Now and then a 32-bit
// block goes to the old accumulating entry instead, as old hosts send it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/sample_fill.h"
#include "vst2/aeffect.h"

namespace fuzz {

enum class Layout { Separate, InPlace, Crossed, LeftInPlace };

template <class Sample>
class AudioBlock {
public:
    explicit AudioBlock(FuzzInput& input)
        : frames(static_cast<int32_t>(input.take<uint16_t>() % 4100) - 3),
          layout(static_cast<Layout>(input.byte() % 4)),
          accumulating(sizeof(Sample) == sizeof(float) && input.byte() % 8 == 0),
          size(frames > 0 ? static_cast<size_t>(frames) : 0),
          left(new Sample[size]), right(new Sample[size]),
          outL(new Sample[size]()), outR(new Sample[size]()) {
        fillSamples(left.get(), size, input);
        fillSamples(right.get(), size, input);
        inputCopy.assign(left.get(), left.get() + size);
        inputCopy.insert(inputCopy.end(), right.get(), right.get() + size);
        inputs[0] = left.get();
        inputs[1] = right.get();
        outputs[0] = layout == Layout::Separate ? outL.get()
                     : layout == Layout::Crossed ? right.get()
                                                 : left.get();
        outputs[1] = layout == Layout::InPlace       ? right.get()
                     : layout == Layout::Crossed     ? left.get()
                                                     : outR.get();
    }

    void process(AEffect* effect) {
        if constexpr (sizeof(Sample) == sizeof(float)) {
            (accumulating ? effect->process : effect->processReplacing)(effect, inputs, outputs,
                                                                         frames);
        } else {
            effect->processDoubleReplacing(effect, inputs, outputs, frames);
        }
    }

    // Inputs that share no buffer with an output stay as they were; with
    // parameters in 0..1 and finite input of a size audio has, no output is NaN.
    void check(bool parametersInRange) const {
        if (layout == Layout::Separate && !sameBits(left.get(), inputCopy.data())) {
            fail("left input written");
        }
        if (layout != Layout::InPlace && layout != Layout::Crossed &&
            !sameBits(right.get(), inputCopy.data() + size)) {
            fail("right input written");
        }
        if (!parametersInRange || !audioSized() || accumulating) return;
        for (size_t i = 0; i < size; ++i) {
            if (std::isnan(outputs[0][i]) || std::isnan(outputs[1][i])) fail("NaN output");
        }
    }

private:

    // Finite, and within the 32-bit range: the samples any host sends.
    bool audioSized() const {
        for (Sample s : inputCopy) {
            if (!(std::fabs(static_cast<double>(s)) <= std::numeric_limits<float>::max())) {
                return false;
            }
        }
        return true;
    }

    bool sameBits(const Sample* a, const Sample* b) const {
        return size == 0 || std::memcmp(a, b, size * sizeof(Sample)) == 0;
    }

    static void fail(const char* what) {
        std::fprintf(stderr, "%d-bit block: %s\n", static_cast<int>(8 * sizeof(Sample)), what);
        std::abort();
    }

    int32_t frames;
    Layout layout;
    bool accumulating;
    size_t size;
    std::unique_ptr<Sample[]> left, right, outL, outR;
    std::vector<Sample> inputCopy;
    Sample* inputs[2];
    Sample* outputs[2];
};

}  // namespace fuzz
