#pragma once
// Audio samples for a fuzzed block, chosen by the fuzzer's bytes: signed
// zeros, denormals, noise of a size audio has, up to the largest float, one
// special value throughout or every few samples, or raw bits.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fuzz/fuzz_input.h"

namespace fuzz {

template <class Sample>
Sample rawBits(uint32_t state, size_t i) {
    const uint64_t bits = (static_cast<uint64_t>(state) << 32) | (state * 2654435761u + i);
    Sample value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

template <class Sample>
void fillSamples(Sample* out, size_t size, FuzzInput& input) {
    const uint8_t kind = input.byte() % 6;
    const Sample special = input.real<Sample>();
    const double magnitudes[] = {1.0, 1e-22, 1e6, std::numeric_limits<float>::max()};
    const double magnitude = magnitudes[input.byte() % 4];
    const size_t every = 1 + input.byte() % 64;
    uint32_t state = input.take<uint32_t>() | 1;
    for (size_t i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double unit = static_cast<int32_t>(state) / 2147483648.0;
        switch (kind) {
        case 0: out[i] = i % 2 ? Sample(0) : -Sample(0); break;
        case 1: out[i] = std::numeric_limits<Sample>::denorm_min() * Sample(state % 4096) *
                         (unit < 0 ? Sample(-1) : Sample(1)); break;
        case 2: out[i] = static_cast<Sample>(unit * magnitude); break;
        case 3: out[i] = special; break;
        case 4: out[i] = i % every ? static_cast<Sample>(unit) : special; break;
        default: out[i] = rawBits<Sample>(state, i); break;
        }
    }
}

}  // namespace fuzz
