#pragma once
// Parameter values as a validator picks them: every one in 0..1, a new set
// on every call, the same sequence on every run.

#include <cstdint>
#include <vector>

namespace validation {

class ParameterValues {
public:
    explicit ParameterValues(int32_t count, uint32_t seed = 12345)
        : values(static_cast<size_t>(count > 0 ? count : 0)), state(seed) {}

    const std::vector<float>& next() {
        for (float& value : values) {
            state = state * 1664525u + 1013904223u;
            value = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        }
        return values;
    }

private:
    std::vector<float> values;
    uint32_t state;
};

}  // namespace validation
