#pragma once
// The audio ports extension: how many ports each way and what each carries.
// Asked only while the instance is deactivated. Without it, no audio ports.

#include "abi/clap/plugin.h"

namespace clap {

inline constexpr const char* kExtAudioPorts = "clap.audio-ports";

enum AudioPortFlags : uint32_t {
    kAudioPortIsMain = 1,  // at most one main port each way, at index 0
    kAudioPortSupports64Bits = 2,
    kAudioPortPrefers64Bits = 4,
    kAudioPortRequiresCommonSampleSize = 8,  // all ports take the same sample size
};

inline constexpr const char* kPortStereo = "stereo";
inline constexpr const char* kPortMono = "mono";

struct AudioPortInfo {
    Id id;  // stable; inputs and outputs may reuse numbers
    char name[kNameSize];
    uint32_t flags;
    uint32_t channelCount;
    const char* portType;  // kPortStereo, kPortMono, or null for unspecified
    Id inPlacePair;        // the opposite port that may share this one's buffers, or kInvalidId
};

// Main thread.
struct PluginAudioPorts {
    uint32_t(CLAP_CALL* count)(const Plugin* plugin, bool isInput);
    bool(CLAP_CALL* get)(const Plugin* plugin, uint32_t index, bool isInput, AudioPortInfo* info);
};

}  // namespace clap
