#pragma once
// An input event list as a host fills one: events of any shape, copied into
// slots of their own, handed out by index; and the parameter value event
// hosts send for automation.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "abi/clap/events.h"

namespace claphost {

inline clap::EventParamValue paramValue(uint32_t time, clap::Id id, double value) {
    clap::EventParamValue event;
    std::memset(&event, 0, sizeof event);
    event.header = {sizeof event, time, clap::kCoreEventSpace, clap::kEventParamValue, 0};
    event.paramId = id;
    event.cookie = nullptr;
    event.noteId = -1;
    event.portIndex = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    return event;
}

class EventList {
public:
    template <class Event>
    EventList& add(const Event& event) {
        static_assert(sizeof(Event) <= sizeof(Slot::bytes));
        slots.emplace_back();
        std::memcpy(slots.back().bytes, &event, sizeof event);
        return *this;
    }
    // An entry for which get answers null.
    EventList& addMissing() {
        slots.emplace_back();
        slots.back().missing = true;
        return *this;
    }

    const clap::InputEvents* list() {
        record = {this, size, get};
        return &record;
    }

private:
    struct Slot {
        alignas(8) unsigned char bytes[128] = {};
        bool missing = false;
    };

    static uint32_t CLAP_CALL size(const clap::InputEvents* list) {
        return static_cast<uint32_t>(static_cast<const EventList*>(list->ctx)->slots.size());
    }
    static const clap::EventHeader* CLAP_CALL get(const clap::InputEvents* list, uint32_t index) {
        const auto& slots = static_cast<const EventList*>(list->ctx)->slots;
        if (index >= slots.size() || slots[index].missing) return nullptr;
        return reinterpret_cast<const clap::EventHeader*>(slots[index].bytes);
    }

    std::vector<Slot> slots;
    clap::InputEvents record{};
};

// An output list that takes nothing: the effect sends no events.
struct RefusingOutput {
    static bool CLAP_CALL refuse(const clap::OutputEvents*, const clap::EventHeader*) { return false; }
    clap::OutputEvents record{nullptr, refuse};
};

}  // namespace claphost
