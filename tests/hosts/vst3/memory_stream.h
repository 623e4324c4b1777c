#pragma once
// The host's IBStream over memory, able to misbehave as hosts' streams do:
// deliver at most a few bytes a call, or fail once a number of bytes has
// moved.

#include <cstdint>
#include <cstring>
#include <vector>

#include "counted.h"
#include "abi/vst3/stream.h"

namespace vst3host {

class MemoryStream final : public HostObject<vst3::IBStream> {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<unsigned char> content) : bytes(std::move(content)) {}

    std::vector<unsigned char> bytes;
    int32_t perCall = 0;     // the most a read or write moves; 0: no limit
    int64_t failAfter = -1;  // fail every call once this many bytes have moved; -1: never

    vst3::tresult PLUGIN_API read(void* buffer, int32_t numBytes, int32_t* numBytesRead) override {
        const int32_t n = allowed(numBytes, static_cast<int64_t>(bytes.size()) - position);
        if (numBytesRead) *numBytesRead = n < 0 ? 0 : n;
        if (n < 0) return vst3::kResultFalse;
        if (n) std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(n));
        position += n;
        moved += n;
        return vst3::kResultOk;
    }
    vst3::tresult PLUGIN_API write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) override {
        const int32_t n = allowed(numBytes, INT32_MAX);
        if (numBytesWritten) *numBytesWritten = n < 0 ? 0 : n;
        if (n < 0) return vst3::kResultFalse;
        if (static_cast<size_t>(position + n) > bytes.size()) bytes.resize(static_cast<size_t>(position + n));
        if (n) std::memcpy(bytes.data() + position, buffer, static_cast<size_t>(n));
        position += n;
        moved += n;
        return vst3::kResultOk;
    }
    vst3::tresult PLUGIN_API seek(int64_t pos, int32_t mode, int64_t* result) override {
        const int64_t base = mode == kSeekSet ? 0 : mode == kSeekCur ? position : static_cast<int64_t>(bytes.size());
        if (mode < kSeekSet || mode > kSeekEnd || base + pos < 0) return vst3::kInvalidArgument;
        position = base + pos;
        if (result) *result = position;
        return vst3::kResultOk;
    }
    vst3::tresult PLUGIN_API tell(int64_t* pos) override {
        if (!pos) return vst3::kInvalidArgument;
        *pos = position;
        return vst3::kResultOk;
    }

    void rewind() { position = 0; }

private:
    // How many bytes a call may move, or -1 when it fails.
    int32_t allowed(int32_t asked, int64_t available) const {
        if (asked < 0 || (failAfter >= 0 && moved >= failAfter)) return -1;
        int64_t n = asked < available ? asked : available;
        if (n < 0) n = 0;
        if (perCall > 0 && n > perCall) n = perCall;
        if (failAfter >= 0 && moved + n > failAfter) n = failAfter - moved;
        return static_cast<int32_t>(n);
    }

    int64_t position = 0;
    int64_t moved = 0;
};

}  // namespace vst3host
