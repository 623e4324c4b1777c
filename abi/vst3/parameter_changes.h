#pragma once
// The host's parameter changes for one process call: a queue a parameter,
// each with its points (sample offset in the block, normalised value).

#include <cstdint>

#include "funknown.h"
#include "types.h"

namespace vst3 {

class IParamValueQueue : public FUnknown {
public:
    virtual ParamID PLUGIN_API getParameterId() = 0;
    virtual int32_t PLUGIN_API getPointCount() = 0;
    virtual tresult PLUGIN_API getPoint(int32_t index, int32_t* sampleOffset, ParamValue* value) = 0;
    virtual tresult PLUGIN_API addPoint(int32_t sampleOffset, ParamValue value, int32_t* index) = 0;

    static constexpr Uid iid = makeUid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
};

class IParameterChanges : public FUnknown {
public:
    virtual int32_t PLUGIN_API getParameterCount() = 0;
    // Borrowed for the process call; null for an index out of range.
    virtual IParamValueQueue* PLUGIN_API getParameterData(int32_t index) = 0;
    virtual IParamValueQueue* PLUGIN_API addParameterData(const ParamID* id, int32_t* index) = 0;

    static constexpr Uid iid = makeUid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
};

}  // namespace vst3
