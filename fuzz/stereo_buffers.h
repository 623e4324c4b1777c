#pragma once
// One block of stereo audio as a host passes it to any format: buffers
// allocated to the sample so that the address sanitizer stops any access
// beyond them, laid out separately, in place, crossed or half in place, and
// filled with silence, denormals, signal of any size, special values or raw
// bits.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/sample_fill.h"

namespace fuzz {

enum class Layout { Separate, InPlace, Crossed, LeftInPlace };

template <class Sample>
class StereoBuffers {
public:
    // Reads the two channels' fills from input.
    StereoBuffers(FuzzInput& input, size_t frames, Layout layout)
        : layout(layout), size(frames),
          left(new Sample[size]), right(new Sample[size]),
          outL(new Sample[size]()), outR(new Sample[size]()) {
        fill(left.get(), input);
        fill(right.get(), input);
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

    // Inputs that share no buffer with an output stay as they were; when
    // outputsDefined (parameters in 0..1) and the input is finite and of a
    // size audio has, no output is NaN.
    void check(bool outputsDefined) const {
        if (layout == Layout::Separate && !sameBits(left.get(), inputCopy.data())) {
            fail("left input written");
        }
        if (layout != Layout::InPlace && layout != Layout::Crossed &&
            !sameBits(right.get(), inputCopy.data() + size)) {
            fail("right input written");
        }
        if (!outputsDefined || !audioSized()) return;
        for (size_t i = 0; i < size; ++i) {
            if (std::isnan(outputs[0][i]) || std::isnan(outputs[1][i])) fail("NaN output");
        }
    }

    // For a block the plug-in must not process: every buffer as it was.
    void expectUntouched() const {
        if (!sameBits(left.get(), inputCopy.data()) || !sameBits(right.get(), inputCopy.data() + size)) {
            fail("an input written by a block that processes nothing");
        }
        for (const Sample* out : {outL.get(), outR.get()}) {
            for (size_t i = 0; i < size; ++i) {
                if (out[i] != Sample(0) || std::signbit(out[i])) fail("an output written by a block that processes nothing");
            }
        }
    }

    static void fail(const char* what) {
        std::fprintf(stderr, "%d-bit block: %s\n", static_cast<int>(8 * sizeof(Sample)), what);
        std::abort();
    }

    // The inputs as they were before the block.
    const Sample* inputBefore(int channel) const { return inputCopy.data() + channel * size; }

    // Finite, and within the 32-bit range: the samples any host sends.
    bool audioSized() const {
        for (Sample s : inputCopy) {
            if (!(std::fabs(static_cast<double>(s)) <= std::numeric_limits<float>::max())) {
                return false;
            }
        }
        return true;
    }

    const Layout layout;
    const size_t size;
    Sample* inputs[2];
    Sample* outputs[2];

private:
    void fill(Sample* out, FuzzInput& input) const { fillSamples(out, size, input); }

    bool sameBits(const Sample* a, const Sample* b) const {
        return size == 0 || std::memcmp(a, b, size * sizeof(Sample)) == 0;
    }

    std::unique_ptr<Sample[]> left, right, outL, outR;
    std::vector<Sample> inputCopy;
};

}  // namespace fuzz
