#pragma once
// Whole reads and writes through a host's IBStream, which may move fewer
// bytes per call than asked.

#include <cstdint>

#include "stream.h"

namespace vst3 {

struct StreamRead {
    int32_t bytes;  // delivered into the buffer, never more than asked
    bool failed;    // the stream answered an error or a count beyond the request
};

// Reads until size bytes have come, the stream ends or it fails.
StreamRead readUpTo(IBStream& stream, void* buffer, int32_t size);

// True when all size bytes were written.
bool writeAll(IBStream& stream, const void* buffer, int32_t size);

}  // namespace vst3
