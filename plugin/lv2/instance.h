#pragma once
// One LV2 instance: the engine and the places the host connected its ports to.

#include <cstdint>

#include "effect/engine.h"
#include "ports.h"

namespace quellane::lv2 {

class Instance {
public:
    // Any thread but the audio thread's run, as the host's contract says.
    // An index past the last port is ignored; null leaves the port unconnected.
    void connect(uint32_t port, void* location);

    // Audio thread. Reads each connected control once, limited to the range
    // the description declares (a NaN keeps the last good value), then the
    // block. Zero frames touch nothing. With an audio port unconnected
    // nothing is read from any input and the connected outputs get silence;
    // an unconnected control keeps the value it last had.
    void run(uint32_t frames);

private:
    bool allAudioConnected() const;
    void silenceConnectedOutputs(uint32_t frames) const;

    Engine engine;  // seeded here, from the thread that instantiates
    const float* inputs[kInputs] = {};
    float* outputs[kOutputs] = {};
    const float* controls[kParameterCount] = {};
};

}  // namespace quellane::lv2
