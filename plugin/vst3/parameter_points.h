#pragma once
// The host's parameter changes for one block, read where they fall: the
// value each parameter has at a sample, and where the next change comes.
// Only the host's queues are read; nothing is copied or allocated.

#include <cstdint>

#include "effect/engine.h"
#include "abi/vst3/parameter_changes.h"

namespace quellane::vst3shell {

class ParameterPoints {
public:
    // changes may be null (no changes); frames is the block's length.
    ParameterPoints(vst3::IParameterChanges* changes, int32_t frames);

    // Sets every parameter that has a point at or before frame to the value
    // of its last such point, and answers the first frame after frame where
    // a point falls, or kNoLaterPoint: one walk over the queues does both.
    // Points before the block count as frame 0, points at or past its end as
    // the end, which no piece reaches: they take effect after it (applyAll).
    int32_t applyAt(int32_t frame, Engine& engine) const;
    void applyAll(Engine& engine) const { applyAt(frames, engine); }

    static constexpr int32_t kNoLaterPoint = INT32_MAX;

private:
    // A point's frame, clamped to the block and its end.
    int32_t frameOf(int32_t offset) const;

    vst3::IParameterChanges* changes;
    int32_t queues;
    int32_t frames;
};

// The engine's value for a normalised value, or false for a NaN; values
// beyond 0..1 are limited to it.
bool plainValue(int index, vst3::ParamValue normalized, float& value);

}  // namespace quellane::vst3shell
