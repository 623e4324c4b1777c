/*
 * Holds the parameter values and noise states that the audio code works from. Setting a parameter
 * and restoring state both store into atomics; each process call loads both values once and hands
 * them, with the two noise states, to dsp::processWidth. The constructor fills everything, so
 * processing needs no earlier call.
 */
#include "engine.h"

#include <cmath>
#include <cstring>

#include "dsp/seed_random.h"
#include "dsp/width_processor.h"

namespace quellane {

static_assert(std::atomic<float>::is_always_lock_free,
              "parameters are shared with the audio thread without a lock");

Engine::Engine() {
    // Relaxed order is enough because each value stands alone: no other data is published through
    // it.
    for (const Parameter& p : kParameters) values[p.index].store(p.defaultValue, std::memory_order_relaxed);
    noiseStateL = dsp::seedNoiseState();
    noiseStateR = dsp::seedNoiseState();
}

void Engine::setParameter(int index, float value) {
    if (isParameter(index)) values[index].store(value, std::memory_order_relaxed);
}

void Engine::process(const float* const* inputs, float* const* outputs, int32_t frames) {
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
        // Copied rather than cast, since the buffer need not be aligned for a float.
        std::memcpy(bytes + 4 * p.index, &value, sizeof value);
    }
}

void Engine::restoreState(const unsigned char* bytes, std::size_t size) {
    if (!bytes) return;
    for (const Parameter& p : kParameters) {
        // With 6 bytes, index 0 needs 4 and is restored; index 1 needs 8, so it keeps its value.
        if (size < 4 * static_cast<std::size_t>(p.index + 1)) return;
        float value;
        std::memcpy(&value, bytes + 4 * p.index, sizeof value);
        // A NaN cannot be limited; kept, it would turn the track's sound into
        // NaN for good, so it leaves the value as it was.
        if (std::isnan(value)) continue;
        const float limited = value < p.minimum ? p.minimum : value > p.maximum ? p.maximum : value;
        values[p.index].store(limited, std::memory_order_relaxed);
    }
}

}  // namespace quellane
