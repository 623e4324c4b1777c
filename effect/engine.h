#pragma once
// The effect's engine, which every format's shell drives: the two parameter
// values, the two noise states, the process calls into dsp/ and the state.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "facts.h"

namespace quellane {

class Engine {
public:
    // Seeds the two noise states from the calling thread's seed sequence, so
    // instances made one after another on a thread get successive seeds.
    Engine();

    // The two ways a host's value comes in. Any thread, during processing
    // too: the values are lock-free atomics, written whole and read once per
    // block. Other indices do nothing.
    //
    // VST 2.4's setParameter: stored as given. Hosts send 0..1, and what a
    // saved project sent outside it sounds as it always has.
    void setParameterAsGiven(int index, float value);
    // VST 3's and CLAP's values and LV2's control ports, which declare the
    // range: limited to it (limitToRange). A NaN leaves the value as it was,
    // so a port read each run keeps its last good value. False when nothing
    // was stored.
    bool setParameterLimited(int index, double value);
    // 0 for an index that is no parameter. Inline: every block reads both.
    float parameter(int index) const {
        return isParameter(index) ? values[index].load(std::memory_order_relaxed) : 0.0f;
    }

    // Audio thread. A block reads both values once, at its start; inputs and
    // outputs may alias, even crossed; frames <= 0 touches nothing.
    void process(const float* const* inputs, float* const* outputs, int32_t frames);
    void process(const double* const* inputs, double* const* outputs, int32_t frames);

    // The kStateSize bytes of the state.
    void saveState(unsigned char* bytes) const;
    // Restores the values wholly inside size bytes (a short state restores
    // fewer), each as setParameterLimited takes it.
    void restoreState(const unsigned char* bytes, std::size_t size);

private:
    std::atomic<float> values[kParameterCount];
    uint32_t noiseStateL;  // touched only by the audio thread after construction
    uint32_t noiseStateR;
};

}  // namespace quellane
