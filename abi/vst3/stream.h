#pragma once
// The host's byte stream that state is written to and read from.

#include <cstdint>

#include "funknown.h"

namespace vst3 {

class IBStream : public FUnknown {
public:
    enum SeekMode : int32_t { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };

    // The counts' out pointers may be null. A read that answers kResultOk
    // with fewer bytes than asked has reached the end.
    virtual tresult PLUGIN_API read(void* buffer, int32_t numBytes, int32_t* numBytesRead) = 0;
    virtual tresult PLUGIN_API write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) = 0;
    virtual tresult PLUGIN_API seek(int64_t pos, int32_t mode, int64_t* result) = 0;
    virtual tresult PLUGIN_API tell(int64_t* pos) = 0;

    static constexpr Uid iid = makeUid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
};

}  // namespace vst3
