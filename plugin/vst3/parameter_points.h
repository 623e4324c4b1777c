#pragma once
// The host's parameter changes for one block, read where they fall. Each
// queue's points are read once, in order, and the block is split at the
// union of their frames: the cost grows with the points, not with points
// times pieces. Nothing is copied or allocated.

#include <cstdint>

#include "effect/engine.h"
#include "abi/vst3/parameter_changes.h"

namespace quellane::vst3shell {

class ParameterPoints {
public:
    // changes may be null (no changes); frames is the block's length.
    ParameterPoints(vst3::IParameterChanges* changes, int32_t frames);

    // Applies every point not yet applied that falls at or before frame,
    // queue by queue in the host's order, and answers the next frame where a
    // point falls, or the block's end. Points before the block fall at its
    // start; points at or past its end fall at the end, which no piece
    // reaches: applyThrough(frames) after the last piece applies them, and
    // they hold from the next block. A point earlier than the one before it
    // in its queue falls where that one does.
    int32_t applyThrough(int32_t frame, Engine& engine);

    // The queues naming a parameter that are followed point by point. A host
    // sends one queue a parameter; further ones, from a careless host, take
    // effect with their last point at the block's end.
    static constexpr int kMostFollowedQueues = 16;

private:
    // A followed queue and its next unapplied point.
    struct Cursor {
        vst3::IParamValueQueue* queue;
        int index;      // the parameter
        int32_t count;  // of the queue's points
        int32_t read;   // how many have been read
        int32_t frame;  // where the next point falls; kNoPoint when none is left
        vst3::ParamValue value;
    };
    static constexpr int32_t kNoPoint = INT32_MAX;

    // The queue's next readable point, or kNoPoint.
    void advance(Cursor& cursor) const;
    void applyUnfollowed(Engine& engine) const;
    int32_t frameOf(int32_t offset) const;

    vst3::IParameterChanges* changes;
    int32_t queues;
    int32_t frames;
    Cursor cursors[kMostFollowedQueues];  // the first `followed` of them set
    int followed = 0;
    int32_t firstUnfollowed;  // the index of the first queue beyond them, or queues
};

}  // namespace quellane::vst3shell
