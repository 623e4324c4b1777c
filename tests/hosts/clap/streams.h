#pragma once
// The host's state streams, with the habits real ones have: handing over a
// few bytes a call, ending early, failing midway.

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "abi/clap/ext/state.h"

namespace claphost {

// Moves at most `perCall` bytes a call; from byte `failAt` on, every call
// answers -1. `overclaim`: a read answers one byte more than it was asked for.
struct StreamHabits {
    uint64_t perCall = UINT64_MAX;
    uint64_t failAt = UINT64_MAX;
    bool overclaim = false;
};

class OutputStream {
public:
    explicit OutputStream(StreamHabits pace = {}) : habits(pace) {}
    const clap::OutputStream* stream() { return &record; }
    std::vector<unsigned char> bytes;
    int calls = 0;

private:
    static int64_t CLAP_CALL write(const clap::OutputStream* s, const void* buffer, uint64_t size) {
        auto* self = static_cast<OutputStream*>(s->ctx);
        ++self->calls;
        if (self->bytes.size() >= self->habits.failAt) return -1;
        uint64_t n = size < self->habits.perCall ? size : self->habits.perCall;
        const uint64_t room = self->habits.failAt - self->bytes.size();
        if (n > room) n = room;
        const auto* from = static_cast<const unsigned char*>(buffer);
        self->bytes.insert(self->bytes.end(), from, from + n);
        return static_cast<int64_t>(n);
    }
    StreamHabits habits;
    clap::OutputStream record{this, write};
};

class InputStream {
public:
    explicit InputStream(std::vector<unsigned char> bytes, StreamHabits pace = {})
        : data(std::move(bytes)), habits(pace) {}
    const clap::InputStream* stream() { return &record; }
    uint64_t position = 0;
    int calls = 0;

private:
    static int64_t CLAP_CALL read(const clap::InputStream* s, void* buffer, uint64_t size) {
        auto* self = static_cast<InputStream*>(s->ctx);
        ++self->calls;
        if (self->position >= self->habits.failAt) return -1;
        uint64_t n = size < self->habits.perCall ? size : self->habits.perCall;
        const uint64_t left = self->data.size() - self->position;
        if (n > left) n = left;
        const uint64_t room = self->habits.failAt - self->position;
        if (n > room) n = room;
        if (n) std::memcpy(buffer, self->data.data() + self->position, n);
        self->position += n;
        return static_cast<int64_t>(self->habits.overclaim ? size + 1 : n);
    }
    std::vector<unsigned char> data;
    StreamHabits habits;
    clap::InputStream record{this, read};
};

inline std::vector<unsigned char> stateOf(float soar, float unWide) {
    std::vector<unsigned char> bytes(8);
    std::memcpy(bytes.data(), &soar, 4);
    std::memcpy(bytes.data() + 4, &unWide, 4);
    return bytes;
}

}  // namespace claphost
