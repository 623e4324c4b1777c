#pragma once
// Parameter changes as a hostile host hands them over: queues of any id
// with any number of points, some of which getPoint refuses, and queue
// slots for which getParameterData answers null. The points are kept as
// data too, so that the oracle reads what the plug-in was offered.

#include <cstdint>
#include <deque>
#include <vector>

#include "abi/vst3/parameter_changes.h"
#include "tests/hosts/vst3/counted.h"

namespace fuzz {

struct OfferedPoint {
    int32_t offset;
    vst3::ParamValue value;
    bool refused;  // getPoint answers an error for it
};

class HostileQueue final : public vst3host::HostObject<vst3::IParamValueQueue> {
public:
    explicit HostileQueue(vst3::ParamID id_) : id(id_) {}

    vst3::ParamID id;
    bool missing = false;  // getParameterData answers null for this slot
    std::vector<OfferedPoint> points;

    vst3::ParamID PLUGIN_API getParameterId() override { return id; }
    int32_t PLUGIN_API getPointCount() override { return static_cast<int32_t>(points.size()); }
    vst3::tresult PLUGIN_API getPoint(int32_t index, int32_t* sampleOffset, vst3::ParamValue* value) override {
        if (index < 0 || index >= getPointCount() || !sampleOffset || !value) return vst3::kInvalidArgument;
        const OfferedPoint& p = points[static_cast<size_t>(index)];
        if (p.refused) return vst3::kResultFalse;
        *sampleOffset = p.offset;
        *value = p.value;
        return vst3::kResultOk;
    }
    vst3::tresult PLUGIN_API addPoint(int32_t, vst3::ParamValue, int32_t*) override { return vst3::kResultFalse; }
};

class HostileChanges final : public vst3host::HostObject<vst3::IParameterChanges> {
public:
    HostileQueue& queue(vst3::ParamID id) { return queues.emplace_back(id); }

    int32_t PLUGIN_API getParameterCount() override { return static_cast<int32_t>(queues.size()); }
    vst3::IParamValueQueue* PLUGIN_API getParameterData(int32_t index) override {
        if (index < 0 || index >= getParameterCount()) return nullptr;
        HostileQueue& q = queues[static_cast<size_t>(index)];
        return q.missing ? nullptr : &q;
    }
    vst3::IParamValueQueue* PLUGIN_API addParameterData(const vst3::ParamID*, int32_t*) override { return nullptr; }

    std::deque<HostileQueue> queues;  // a deque: the queues keep their addresses
};

}  // namespace fuzz
