/*
 * Turns the host's queues of sample offsets and normalised values into engine settings. applyAt
 * sets the values in force at one frame and finds the next change, which lets the caller cut a
 * block into pieces; plainValue scales a value to its parameter's range.
 */
#include "parameter_points.h"

#include <cmath>

namespace quellane::vst3shell {

ParameterPoints::ParameterPoints(vst3::IParameterChanges* changes_, int32_t frames_)
    : changes(changes_), queues(changes_ ? changes_->getParameterCount() : 0),
      frames(frames_ > 0 ? frames_ : 0) {}

int32_t ParameterPoints::frameOf(int32_t offset) const {
    // With 64 frames, an offset of -3 becomes 0 and one of 200 becomes 64.
    return offset < 0 ? 0 : offset > frames ? frames : offset;
}

int32_t ParameterPoints::applyAt(int32_t frame, Engine& engine) const {
    int32_t next = kNoLaterPoint;
    for (int32_t q = 0; q < queues; ++q) {
        vst3::IParamValueQueue* queue = changes->getParameterData(q);
        if (!queue) continue;
        const vst3::ParamID id = queue->getParameterId();
        // The unsigned ID is checked before the cast, so a huge one cannot turn into a negative
        // index.
        if (id >= static_cast<vst3::ParamID>(kParameterCount)) continue;
        const int index = static_cast<int>(id);
        const int32_t points = queue->getPointCount();
        bool found = false;
        float value = 0.0f;
        for (int32_t p = 0; p < points; ++p) {
            int32_t offset = 0;
            vst3::ParamValue normalized = 0.0;
            float candidate;
            if (queue->getPoint(p, &offset, &normalized) != vst3::kResultOk) continue;
            const int32_t at = frameOf(offset);
            if (at > frame) {
                // With points at 0, 32 and 48 and frame 0, the first is applied and 32 is the
                // answer.
                if (at < next) next = at;
                continue;
            }
            // A NaN point is passed over, and the last usable value before it stands.
            if (!plainValue(index, normalized, candidate)) continue;
            value = candidate;
            found = true;
        }
        if (found) engine.setParameter(index, value);
    }
    return next;
}

bool plainValue(int index, vst3::ParamValue normalized, float& value) {
    if (std::isnan(normalized) || !isParameter(index)) return false;
    const double limited = normalized < 0.0 ? 0.0 : normalized > 1.0 ? 1.0 : normalized;
    const Parameter& p = kParameters[index];
    // For a range of -1 to 1, 0.75 gives 0.5.
    value = static_cast<float>(p.minimum + limited * (static_cast<double>(p.maximum) - p.minimum));
    return true;
}

}  // namespace quellane::vst3shell
