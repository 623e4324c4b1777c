#pragma once
// The requests a test host makes again and again, as one call each: a text
// into a fresh canary buffer, a chunk saved or restored, a parameter read.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "plugin_host.h"
#include "text_probe.h"

namespace testhost {

// The bytes a text request wrote.
inline std::string ask(const Effect& effect, int32_t opcode, int32_t index = 0) {
    TextProbe probe;
    effect.dispatch(opcode, index, 0, probe.data());
    return probe.written();
}

inline std::vector<unsigned char> saveChunk(const Effect& effect, int32_t isPreset = 0) {
    void* data = nullptr;
    const intptr_t size = effect.dispatch(effGetChunk, isPreset, 0, &data);
    const auto* bytes = static_cast<const unsigned char*>(data);
    return bytes ? std::vector<unsigned char>(bytes, bytes + size) : std::vector<unsigned char>();
}

inline std::vector<unsigned char> chunkOf(float soar, float unWide) {
    std::vector<unsigned char> bytes(8);
    std::memcpy(bytes.data(), &soar, 4);
    std::memcpy(bytes.data() + 4, &unWide, 4);
    return bytes;
}

inline intptr_t restore(const Effect& effect, std::vector<unsigned char> bytes,
                        int32_t isPreset = 0) {
    return effect.dispatch(effSetChunk, isPreset, static_cast<intptr_t>(bytes.size()),
                           bytes.data());
}

inline float parameter(const Effect& effect, int32_t index) {
    return effect->getParameter(effect.record(), index);
}

}  // namespace testhost
