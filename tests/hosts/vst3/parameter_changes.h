#pragma once
// The host's parameter changes for one process call: a queue per
// parameter, each a list of (sample offset, normalised value) points.

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "counted.h"
#include "abi/vst3/parameter_changes.h"

namespace vst3host {

class ParameterQueue final : public HostObject<vst3::IParamValueQueue> {
public:
    explicit ParameterQueue(vst3::ParamID id_) : id(id_) {}

    vst3::ParamID id;
    std::vector<std::pair<int32_t, vst3::ParamValue>> points;

    vst3::ParamID PLUGIN_API getParameterId() override { return id; }
    int32_t PLUGIN_API getPointCount() override { return static_cast<int32_t>(points.size()); }
    vst3::tresult PLUGIN_API getPoint(int32_t index, int32_t* sampleOffset, vst3::ParamValue* value) override {
        if (index < 0 || index >= getPointCount() || !sampleOffset || !value) return vst3::kInvalidArgument;
        *sampleOffset = points[static_cast<size_t>(index)].first;
        *value = points[static_cast<size_t>(index)].second;
        return vst3::kResultOk;
    }
    vst3::tresult PLUGIN_API addPoint(int32_t sampleOffset, vst3::ParamValue value, int32_t* index) override {
        points.emplace_back(sampleOffset, value);
        if (index) *index = getPointCount() - 1;
        return vst3::kResultOk;
    }
};

class ParameterChanges final : public HostObject<vst3::IParameterChanges> {
public:
    // A queue for id (a new one each call, as a careless host may send).
    ParameterQueue& queue(vst3::ParamID id) { return queues.emplace_back(id); }
    ParameterChanges& add(vst3::ParamID id, int32_t offset, vst3::ParamValue value) {
        for (ParameterQueue& q : queues) {
            if (q.id == id) {
                q.points.emplace_back(offset, value);
                return *this;
            }
        }
        queue(id).points.emplace_back(offset, value);
        return *this;
    }

    int32_t PLUGIN_API getParameterCount() override { return static_cast<int32_t>(queues.size()); }
    vst3::IParamValueQueue* PLUGIN_API getParameterData(int32_t index) override {
        return index >= 0 && index < getParameterCount() ? &queues[static_cast<size_t>(index)] : nullptr;
    }
    vst3::IParamValueQueue* PLUGIN_API addParameterData(const vst3::ParamID* id, int32_t* index) override {
        if (!id) return nullptr;
        if (index) *index = getParameterCount();
        return &queue(*id);
    }

    std::deque<ParameterQueue> queues;  // a deque: the queues keep their addresses
};

}  // namespace vst3host
