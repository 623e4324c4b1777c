#include "stream_io.h"

namespace vst3 {

StreamRead readUpTo(IBStream& stream, void* buffer, int32_t size) {
    char* bytes = static_cast<char*>(buffer);
    StreamRead done{0, false};
    while (done.bytes < size) {
        const int32_t asked = size - done.bytes;
        int32_t got = 0;
        const tresult answer = stream.read(bytes + done.bytes, asked, &got);
        if (got > asked || got < 0) return {done.bytes, true};  // past the request: not trusted
        done.bytes += got;
        if (answer != kResultOk) return {done.bytes, true};
        if (got == 0) break;  // the end of the stream
    }
    return done;
}

bool writeAll(IBStream& stream, const void* buffer, int32_t size) {
    // The stream's write takes a non-const pointer but only reads from it.
    char* bytes = const_cast<char*>(static_cast<const char*>(buffer));
    int32_t written = 0;
    while (written < size) {
        const int32_t asked = size - written;
        int32_t put = 0;
        if (stream.write(bytes + written, asked, &put) != kResultOk || put <= 0 || put > asked) {
            return false;
        }
        written += put;
    }
    return true;
}

}  // namespace vst3
