/*
 * Joins the host's port buffers to the engine. Connecting only stores an address; each run reads
 * the controls through those addresses, so a host can change a value between blocks without
 * connecting again. The parameters are set before any audio is processed and hold for the whole
 * call.
 */
#include "instance.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quellane::lv2 {

void Instance::connect(uint32_t port, void* location) {
    if (port >= kPortCount) return;
    if (port < kFirstAudioOutput) {
        // With two inputs and two outputs, port 1 is inputs[1], port 3 is outputs[1] and port 4 is
        // controls[0].
        inputs[port - kFirstAudioInput] = static_cast<const float*>(location);
    } else if (port < kFirstControl) {
        outputs[port - kFirstAudioOutput] = static_cast<float*>(location);
    } else {
        controls[port - kFirstControl] = static_cast<const float*>(location);
    }
}

void Instance::run(uint32_t frames) {
    if (frames == 0) return;
    for (const Parameter& p : kParameters) {
        // Done before the audio check, so control changes are kept even during a silenced block.
        if (controls[p.index]) engine.setParameterLimited(p.index, *controls[p.index]);
    }
    if (!allAudioConnected()) {
        silenceConnectedOutputs(frames);
        return;
    }
    // The engine counts frames in 32-bit signed integers; the noise states
    // carry from one call to the next, so the pieces give the bits of one call.
    constexpr uint32_t kMostFrames = std::numeric_limits<int32_t>::max();
    const float* in[kInputs] = {inputs[0], inputs[1]};
    float* out[kOutputs] = {outputs[0], outputs[1]};
    while (frames > 0) {
        // 2147483648 frames, for example, become pieces of 2147483647 and 1.
        const uint32_t piece = std::min(frames, kMostFrames);
        engine.process(in, out, static_cast<int32_t>(piece));
        for (auto& channel : in) channel += piece;
        for (auto& channel : out) channel += piece;
        frames -= piece;
    }
}

bool Instance::allAudioConnected() const {
    for (const float* channel : inputs) {
        if (!channel) return false;
    }
    for (const float* channel : outputs) {
        if (!channel) return false;
    }
    return true;
}

void Instance::silenceConnectedOutputs(uint32_t frames) const {
    for (float* channel : outputs) {
        // All-zero bytes are 0.0f in IEEE floats.
        if (channel) std::memset(channel, 0, sizeof(float) * frames);
    }
}

}  // namespace quellane::lv2
