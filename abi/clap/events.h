#pragma once
// Events: a header, then the body its type names, in one contiguous block;
// and the lists a host hands them over in.

#include "version.h"

namespace clap {

struct EventHeader {
    uint32_t size;     // the whole event in bytes, header included
    uint32_t time;     // frame offset within the block
    uint16_t spaceId;  // kCoreEventSpace for the types below; check it before type
    uint16_t type;
    uint32_t flags;    // kEventIsLive, kEventDontRecord
};

inline constexpr uint16_t kCoreEventSpace = 0;
inline constexpr uint32_t kEventIsLive = 1;      // a user's action, as it happens
inline constexpr uint32_t kEventDontRecord = 2;

// Core event types. An effect skips the ones it has no use for.
enum EventType : uint16_t {
    kEventNoteOn = 0,
    kEventNoteOff = 1,
    kEventNoteChoke = 2,
    kEventNoteEnd = 3,
    kEventNoteExpression = 4,
    kEventParamValue = 5,
    kEventParamMod = 6,
    kEventParamGestureBegin = 7,
    kEventParamGestureEnd = 8,
    kEventTransport = 9,
    kEventMidi = 10,
    kEventMidiSysex = 11,
    kEventMidi2 = 12,
};

// A parameter's new value, in its own min..max range. The four address
// fields are -1 ("any") for a change that concerns the whole instance.
struct EventParamValue {
    EventHeader header;
    Id paramId;
    void* cookie;  // the one the parameter's info gave, or null
    int32_t noteId;
    int16_t portIndex;
    int16_t channel;
    int16_t key;
    double value;
};

// A modulation on top of the value (heard: value + amount), for parameters
// that declare themselves modulatable.
struct EventParamMod {
    EventHeader header;
    Id paramId;
    void* cookie;
    int32_t noteId;
    int16_t portIndex;
    int16_t channel;
    int16_t key;
    double amount;
};

// The host's events for this block; the list owns them.
struct InputEvents {
    void* ctx;
    uint32_t(CLAP_CALL* size)(const InputEvents* list);
    const EventHeader*(CLAP_CALL* get)(const InputEvents* list, uint32_t index);
};

// Where the plug-in sends events, in time order; the list copies each one.
struct OutputEvents {
    void* ctx;
    bool(CLAP_CALL* tryPush)(const OutputEvents* list, const EventHeader* event);
};

}  // namespace clap
