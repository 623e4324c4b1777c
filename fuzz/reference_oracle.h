#pragma once
// The bits every format must give: the plain per-sample kernel of dsp/ run
// beside the plug-in on the same input, from the same noise seeds, with the
// values in force over each piece of the block. A fuzz input runs on a fresh
// thread (runOnFreshThread), where the plug-in's instances and this mirror
// take the same draws of that thread's seed sequence, one instance after the
// other.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "dsp/seed_random.h"
#include "dsp/width_reference.h"
#include "tests/hosts/vst2/fresh_thread.h"

namespace fuzz {

inline void runOnFreshThread(const std::function<void()>& job) { testhost::onFreshThread(job); }

// A host's value as the VST 3, CLAP and LV2 shells take it: limited to
// 0..1 (-0 as 0), and a NaN leaves the value in force as it was.
inline void takeLimited(float& value, double given) {
    if (given != given) return;
    value = static_cast<float>(given <= 0.0 ? 0.0 : given > 1.0 ? 1.0 : given);
}

// Frames [start, end) of a block, processed with these values.
struct Piece {
    size_t start, end;
    float soar, unWide;
};

class ReferenceInstance {
public:
    // Call where the plug-in makes an instance, on the same thread: each
    // instance draws left, then right.
    ReferenceInstance() : noiseL(dsp::seedNoiseState()), noiseR(dsp::seedNoiseState()) {}

    // The plug-in processed inputs (copies taken before the call) into
    // outputs in these pieces; aborts at the first sample whose bits differ
    // from the reference's. Two NaNs count as equal: which input NaN an
    // operation passes on may differ between a vector kernel and this form.
    template <class Sample>
    void expectSameBits(const Sample* inL, const Sample* inR, const Sample* const* outputs,
                        const std::vector<Piece>& pieces, const char* format) {
        for (const Piece& piece : pieces) {
            const size_t frames = piece.end - piece.start;
            expected[0].resize(frames * sizeof(Sample));
            expected[1].resize(frames * sizeof(Sample));
            const Sample* in[2] = {inL + piece.start, inR + piece.start};
            Sample* out[2] = {reinterpret_cast<Sample*>(expected[0].data()),
                              reinterpret_cast<Sample*>(expected[1].data())};
            dsp::processWidthReference<Sample>(in, out, static_cast<int32_t>(frames), piece.soar,
                                               piece.unWide, noiseL, noiseR);
            for (int c = 0; c < 2; ++c) {
                for (size_t i = 0; i < frames; ++i) {
                    const Sample got = outputs[c][piece.start + i];
                    const Sample want = out[c][i];
                    if (std::memcmp(&got, &want, sizeof got) == 0 || (got != got && want != want)) continue;
                    std::fprintf(stderr,
                                 "%s: %d-bit output %s frame %zu is %a, the reference gives %a "
                                 "(values %a, %a)\n",
                                 format, static_cast<int>(8 * sizeof(Sample)), c ? "right" : "left",
                                 piece.start + i, static_cast<double>(got), static_cast<double>(want),
                                 static_cast<double>(piece.soar), static_cast<double>(piece.unWide));
                    std::abort();
                }
            }
        }
    }

    // One piece over the whole block.
    template <class Sample>
    void expectSameBits(const Sample* inL, const Sample* inR, const Sample* const* outputs, size_t frames,
                        float soar, float unWide, const char* format) {
        if (frames) expectSameBits(inL, inR, outputs, {{0, frames, soar, unWide}}, format);
    }

private:
    uint32_t noiseL, noiseR;
    std::vector<unsigned char> expected[2];
};

}  // namespace fuzz
