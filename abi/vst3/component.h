#pragma once
// The component: the part of a plug-in that owns its buses and its state.

#include <cstddef>
#include <cstdint>

#include "plugin_factory.h"
#include "stream.h"
#include "types.h"

namespace vst3 {

#pragma pack(push, VST3_STRUCTURE_PACKING)

struct BusInfo {
    MediaType mediaType;
    BusDirection direction;
    int32_t channelCount;
    String128 name;
    BusType busType;
    uint32_t flags;  // BusFlags
};

struct RoutingInfo {
    MediaType mediaType;
    int32_t busIndex;
    int32_t channel;  // -1: all channels
};

#pragma pack(pop)

static_assert(sizeof(BusInfo) == 276 && offsetof(BusInfo, channelCount) == 8 &&
              offsetof(BusInfo, name) == 12 && offsetof(BusInfo, busType) == 268 &&
              offsetof(BusInfo, flags) == 272);
static_assert(sizeof(RoutingInfo) == 12 && offsetof(RoutingInfo, channel) == 8);

// UI thread. Before initialize only setIoMode and getControllerClassId come.
class IComponent : public IPluginBase {
public:
    // The class of a separate controller; an object that is its own
    // controller has none.
    virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
    virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
    virtual int32_t PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32_t index, BusInfo* bus) = 0;
    virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo* inInfo, RoutingInfo* outInfo) = 0;
    virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32_t index, TBool state) = 0;
    virtual tresult PLUGIN_API setActive(TBool state) = 0;
    // The processor's state; may come while process runs on the audio thread.
    virtual tresult PLUGIN_API setState(IBStream* state) = 0;
    virtual tresult PLUGIN_API getState(IBStream* state) = 0;

    static constexpr Uid iid = makeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
};

}  // namespace vst3
