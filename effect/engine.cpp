/*
 * Connects the host's side to the width kernels: setters and restoreState write the atomics, and
 * process loads them into processWidth. The noise states are passed by reference, so each block
 * continues the sequences where the last one stopped.
 */
#include "engine.h"

#include <cstring>

#include "dsp/seed_random.h"
#include "dsp/width_processor.h"
#include "parameter_range.h"

namespace quellane {

static_assert(std::atomic<float>::is_always_lock_free,
              "parameters are shared with the audio thread without a lock");

Engine::Engine() {
    // Relaxed order is enough, here and below: each value stands alone and publishes no other
    // data.
    for (const Parameter& p : kParameters) values[p.index].store(p.defaultValue, std::memory_order_relaxed);
    noiseStateL = dsp::seedNoiseState();
    noiseStateR = dsp::seedNoiseState();
}

void Engine::setParameterAsGiven(int index, float value) {
    if (isParameter(index)) values[index].store(value, std::memory_order_relaxed);
}

bool Engine::setParameterLimited(int index, double value) {
    float limited;
    // The index test must come first, since its short circuit keeps kParameters[index] in bounds.
    if (!isParameter(index) || !limitToRange(kParameters[index], value, limited)) return false;
    values[index].store(limited, std::memory_order_relaxed);
    return true;
}

void Engine::process(const float* const* inputs, float* const* outputs, int32_t frames) {
    // Two separate loads, so a block may pair a new value with an old one.
    dsp::processWidth(inputs, outputs, frames, parameter(kSoar), parameter(kUnWide), noiseStateL,
                      noiseStateR);
}

void Engine::process(const double* const* inputs, double* const* outputs, int32_t frames) {
    dsp::processWidth(inputs, outputs, frames, parameter(kSoar), parameter(kUnWide), noiseStateL,
                      noiseStateR);
}

void Engine::saveState(unsigned char* bytes) const {
    for (const Parameter& p : kParameters) {
        const float value = parameter(p.index);
        std::memcpy(bytes + 4 * p.index, &value, sizeof value);
    }
}

void Engine::restoreState(const unsigned char* bytes, std::size_t size) {
    if (!bytes) return;
    for (const Parameter& p : kParameters) {
        // With size 7, index 0 needs 4 bytes and is restored; index 1 needs 8, so it keeps its
        // value.
        if (size < 4 * static_cast<std::size_t>(p.index + 1)) return;
        float value;
        std::memcpy(&value, bytes + 4 * p.index, sizeof value);
        setParameterLimited(p.index, value);
    }
}

}  // namespace quellane
