#pragma once
// Plays an audio scenario through the loaded plug-in's record and checks
// every block's output, bit for bit, against the expected samples. Call it
// on a fresh thread, whose instances then take the first draws of that
// thread's seed sequence, as the expected output assumes.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio_cases.h"
#include "plugin_host.h"
#include "tests/hosts/console/check.h"

namespace testhost {

namespace playing {

inline std::string hex(const unsigned char* bytes, size_t size) {
    std::string text = "0x";
    char digits[3];
    for (size_t i = size; i-- > 0;) {  // most significant byte first
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

// Whether both samples are NaNs. A NaN that an operation makes (infinity
// less infinity, say) is the CPU's own: negative on x86, positive on ARM,
// so across CPUs two NaNs count as equal, whatever their sign and payload.
inline bool bothNaN(const unsigned char* a, const unsigned char* b, size_t sampleBytes) {
    if (sampleBytes == sizeof(float)) {
        float x, y;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        return x != x && y != y;
    }
    double x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x != x && y != y;
}

// Names the first sample whose bits differ, if any.
inline void expectSameSamples(const std::vector<unsigned char>& actual,
                              const std::vector<unsigned char>& wanted, size_t sampleBytes,
                              const std::string& what) {
    REQUIRE_EQ(actual.size(), wanted.size()) << what;
    for (size_t at = 0; at + sampleBytes <= wanted.size(); at += sampleBytes) {
        const unsigned char* got = actual.data() + at;
        const unsigned char* want = wanted.data() + at;
        REQUIRE_TRUE(std::memcmp(got, want, sampleBytes) == 0 || bothNaN(got, want, sampleBytes))
            << what << " frame " << at / sampleBytes << ": " << hex(got, sampleBytes) << ", wanted "
            << hex(want, sampleBytes);
    }
}

template <class Sample>
void processBlock(const Effect& effect, const audiocases::Block& block,
                  std::vector<unsigned char> (&out)[2]) {
    std::vector<Sample> in[2], result[2];
    for (int c = 0; c < 2; ++c) {
        in[c].resize(block.frames);
        std::memcpy(in[c].data(), block.input[c].data(), block.input[c].size());
        result[c].assign(block.frames, Sample(-7));  // anything the block must overwrite
    }
    Sample* inputs[2] = {in[0].data(), in[1].data()};
    Sample* outputs[2] = {result[0].data(), result[1].data()};
    const auto frames = static_cast<int32_t>(block.frames);
    if constexpr (sizeof(Sample) == 4) {
        effect->processReplacing(effect.record(), inputs, outputs, frames);
    } else {
        effect->processDoubleReplacing(effect.record(), inputs, outputs, frames);
    }
    for (int c = 0; c < 2; ++c) {
        out[c].resize(block.frames * sizeof(Sample));
        std::memcpy(out[c].data(), result[c].data(), out[c].size());
    }
}

}  // namespace playing

inline void playScenario(const audiocases::Scenario& scenario) {
    std::vector<std::unique_ptr<Effect>> instances;
    for (uint32_t i = 0; i < scenario.instances; ++i) instances.push_back(std::make_unique<Effect>());
    for (size_t b = 0; b < scenario.blocks.size(); ++b) {
        const audiocases::Block& block = scenario.blocks[b];
        const Effect& effect = *instances[block.instance];
        effect->setParameter(effect.record(), 0, block.soar);
        effect->setParameter(effect.record(), 1, block.unWide);
        std::vector<unsigned char> out[2];
        if (block.sampleBytes == 4) {
            playing::processBlock<float>(effect, block, out);
        } else {
            playing::processBlock<double>(effect, block, out);
        }
        const std::string what = "block " + std::to_string(b) + " (" +
                                 std::to_string(block.sampleBytes * 8) + "-bit)";
        playing::expectSameSamples(out[0], block.expected[0], block.sampleBytes, what + " left");
        playing::expectSameSamples(out[1], block.expected[1], block.sampleBytes, what + " right");
    }
}

}  // namespace testhost
