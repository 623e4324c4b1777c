// One stereo main port each way, 64-bit capable, the output sharing its
// buffers with the input when the host likes.

#include <cstring>

#include "effect/facts.h"
#include "instance.h"

namespace quellane::clap_shell {

namespace {

constexpr clap::Id kInputPortId = 0;
constexpr clap::Id kOutputPortId = 1;
// The engine processes both sides in one sample size.
constexpr uint32_t kPortFlags = clap::kAudioPortIsMain | clap::kAudioPortSupports64Bits |
                                clap::kAudioPortRequiresCommonSampleSize;

uint32_t CLAP_CALL count(const clap::Plugin*, bool) { return 1; }

bool CLAP_CALL get(const clap::Plugin*, uint32_t index, bool isInput, clap::AudioPortInfo* info) {
    if (index != 0 || !info) return false;
    std::memset(info, 0, sizeof *info);
    info->id = isInput ? kInputPortId : kOutputPortId;
    std::strncpy(info->name, isInput ? kMainInputName : kMainOutputName, clap::kNameSize - 1);
    info->flags = kPortFlags;
    info->channelCount = static_cast<uint32_t>(isInput ? kInputs : kOutputs);
    info->portType = clap::kPortStereo;
    info->inPlacePair = isInput ? kOutputPortId : kInputPortId;
    return true;
}

}  // namespace

const clap::PluginAudioPorts kAudioPorts = {count, get};

}  // namespace quellane::clap_shell
