#include "parameter_points.h"

#include "normalized_values.h"

namespace quellane::vst3shell {

ParameterPoints::ParameterPoints(vst3::IParameterChanges* changes_, int32_t frames_)
    : changes(changes_), queues(changes_ ? changes_->getParameterCount() : 0),
      frames(frames_ > 0 ? frames_ : 0) {}

int32_t ParameterPoints::frameOf(int32_t offset) const {
    return offset < 0 ? 0 : offset > frames ? frames : offset;
}

int32_t ParameterPoints::applyAt(int32_t frame, Engine& engine) const {
    int32_t next = kNoLaterPoint;
    for (int32_t q = 0; q < queues; ++q) {
        vst3::IParamValueQueue* queue = changes->getParameterData(q);
        if (!queue) continue;
        const vst3::ParamID id = queue->getParameterId();
        if (id >= static_cast<vst3::ParamID>(kParameterCount)) continue;
        const int index = static_cast<int>(id);
        const int32_t points = queue->getPointCount();
        for (int32_t p = 0; p < points; ++p) {
            int32_t offset = 0;
            vst3::ParamValue normalized = 0.0;
            if (queue->getPoint(p, &offset, &normalized) != vst3::kResultOk) continue;
            const int32_t at = frameOf(offset);
            if (at > frame) {
                if (at < next) next = at;
                continue;
            }
            engine.setParameterLimited(index, plainOf(kParameters[index], normalized));
        }
    }
    return next;
}

}  // namespace quellane::vst3shell
