/*
 * Plays the host's parameter changes in step with the audio. The constructor puts a cursor on the
 * first readable point of each followed queue. The caller then calls applyThrough with rising
 * frames and processes audio up to the frame it returns. The queues are read in place, not copied,
 * so the host's change list must outlive this object.
 */
#include "parameter_points.h"

#include "normalized_values.h"

namespace quellane::vst3shell {

namespace {

// The index of the queue's parameter, or -1 when it names none.
int parameterIndexOf(vst3::IParamValueQueue* queue) {
    const Parameter* p = queue ? parameterOf(queue->getParameterId()) : nullptr;
    return p ? p->index : -1;
}

void apply(Engine& engine, int index, vst3::ParamValue normalized) {
    engine.setParameterLimited(index, plainOf(kParameters[index], normalized));
}

}  // namespace

ParameterPoints::ParameterPoints(vst3::IParameterChanges* changes_, int32_t frames_)
    : changes(changes_), queues(changes_ ? changes_->getParameterCount() : 0),
      frames(frames_ > 0 ? frames_ : 0), firstUnfollowed(queues) {
    for (int32_t q = 0; q < queues; ++q) {
        vst3::IParamValueQueue* queue = changes->getParameterData(q);
        const int index = parameterIndexOf(queue);
        if (index < 0) continue;
        // Queues that name no parameter take up no cursor. The rest start at this queue; when all
        // fit, firstUnfollowed stays at queues and there is no rest.
        if (followed == kMostFollowedQueues) {
            firstUnfollowed = q;
            break;
        }
        Cursor& cursor = cursors[followed++];
        cursor = {queue, index, queue->getPointCount(), 0, 0, 0.0};
        advance(cursor);
    }
}

int32_t ParameterPoints::frameOf(int32_t offset) const {
    // A late offset lands on frames, the block's end, so its value is still applied by the last
    // call.
    return offset < 0 ? 0 : offset > frames ? frames : offset;
}

void ParameterPoints::advance(Cursor& cursor) const {
    const int32_t previous = cursor.frame;
    while (cursor.read < cursor.count) {
        int32_t offset = 0;
        vst3::ParamValue value = 0.0;
        // The read index has already moved on, so an unreadable point is skipped and the loop
        // still ends.
        if (cursor.queue->getPoint(cursor.read++, &offset, &value) != vst3::kResultOk) continue;
        const int32_t at = frameOf(offset);
        // Frames never go back within a queue: offsets 10, 5, 20 are applied at 10, 10, 20, in the
        // host's order.
        cursor.frame = at < previous ? previous : at;
        cursor.value = value;
        return;
    }
    // Must be greater than any frame passed to applyThrough, or the loop there would not stop on a
    // finished queue.
    cursor.frame = kNoPoint;
}

// In a block of 64 with points at 0 and 32, a call with 0 applies the first and returns 32; a call
// with 32 returns 64. The caller must still call with 64 to apply what lies at the end.
int32_t ParameterPoints::applyThrough(int32_t frame, Engine& engine) {
    int32_t next = frames;
    for (int c = 0; c < followed; ++c) {
        Cursor& cursor = cursors[c];
        for (; cursor.frame <= frame; advance(cursor)) apply(engine, cursor.index, cursor.value);
        if (cursor.frame < next) next = cursor.frame;
    }
    if (frame >= frames) applyUnfollowed(engine);
    return next;
}

// Takes just the last point of each remaining queue, so these parameters end the block at their
// final value but skip the steps between.
void ParameterPoints::applyUnfollowed(Engine& engine) const {
    for (int32_t q = firstUnfollowed; q < queues; ++q) {
        vst3::IParamValueQueue* queue = changes->getParameterData(q);
        const int index = parameterIndexOf(queue);
        if (index < 0) continue;
        int32_t offset = 0;
        vst3::ParamValue value = 0.0;
        const int32_t last = queue->getPointCount() - 1;
        if (last >= 0 && queue->getPoint(last, &offset, &value) == vst3::kResultOk) apply(engine, index, value);
    }
}

}  // namespace quellane::vst3shell
