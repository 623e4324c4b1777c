#pragma once
// What one instance did, in order: enough to do it all again on a fresh
// instance and compare every block's output bits.

#include <array>
#include <cstdint>
#include <vector>

#include "effect/facts.h"

namespace soak {

// The values, little-endian IEEE floats in parameter order: the state every
// format's shell saves.
inline constexpr int kParameters = quellane::kParameterCount;
using StateBytes = std::array<unsigned char, quellane::kStateSize>;

struct Change {
    uint32_t offset;  // the frame it takes effect at; 0 for formats that change only between blocks
    uint32_t param;
    double value;  // normalised 0..1, as every format's host sends it
};

struct Step {
    enum class Kind : uint8_t { Block, Restore };
    Kind kind = Kind::Block;
    // A block.
    bool wide = false;     // 64-bit samples
    bool inPlace = false;  // outputs are the inputs' buffers
    uint8_t signal = 0;    // which kind of input (soak_signal.h)
    uint32_t frames = 0;
    uint64_t inputSeed = 0;
    uint32_t firstChange = 0, changeCount = 0;  // in InstanceLog::changes
    uint64_t outputHash = 0;
    // A restore: the bytes handed to the plug-in before the next block.
    StateBytes state{};
};

struct InstanceLog {
    uint64_t serial = 0;
    int format = 0;
    // Instances made and dropped on the creating thread first: they draw the
    // noise seeds that come before this one's.
    uint32_t throwaways = 0;
    std::vector<Step> steps;
    std::vector<Change> changes;
};

}  // namespace soak
