#pragma once
// One plug-in instance as the soak drives it, whatever its format, and each
// format's facts that decide what the soak may ask of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "soak_log.h"

namespace soak {

inline constexpr uint32_t kMostFrames = 8192;

// The host's buffers for one block; the outputs are the inputs' for a block
// in place.
struct Channels {
    float* in32[2];
    float* out32[2];
    double* in64[2];
    double* out64[2];
};

struct BlockCall {
    uint32_t frames;
    bool wide;
    const Change* changes;  // sorted by offset
    uint32_t changeCount;
};

class Plugin {
public:
    virtual ~Plugin() = default;
    // The audio thread's call: the changes, then the block. False when the
    // plug-in refused the block.
    virtual bool process(const BlockCall& block, const Channels& channels) = 0;
    // The state with the values now in force; false when it could not be had.
    virtual bool save(StateBytes& bytes) = 0;
    virtual bool restore(const StateBytes& bytes) = 0;
};

struct Format {
    std::string name;
    bool wide;             // has a 64-bit path
    // The sample size is set up once, as VST 3 hosts do in setupProcessing,
    // rather than chosen block by block.
    bool sampleSizePerInstance;
    bool changesInBlock;   // takes changes at frames inside a block
    // The state may be saved while the same instance processes: the shell
    // keeps the values in atomics and its hosts save from their main thread
    // during playback.
    bool saveWhileProcessing;
    // The host keeps the state itself (LV2's control ports): a restore sets
    // what it is given, so only values a host would save are restored.
    bool hostKeepsState;
    // A new instance, set up for blocks of up to kMostFrames; throws on failure.
    std::function<std::unique_ptr<Plugin>()> create;
};

Format vst2Format(const std::string& library);
Format vst3Format(const std::string& library);
Format clapFormat(const std::string& library);
Format lv2Format(const std::string& library);

}  // namespace soak
