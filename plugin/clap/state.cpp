// The state: the same bytes as the VST 2.4 chunk, moved through the host's
// streams, which may take or give fewer bytes a call than asked for.

#include <cstdint>

#include "effect/facts.h"
#include "instance.h"

namespace quellane::clap_shell {

namespace {

bool CLAP_CALL save(const clap::Plugin* plugin, const clap::OutputStream* stream) {
    if (!stream || !stream->write) return false;
    unsigned char bytes[kStateSize];
    instanceOf(plugin).engine.saveState(bytes);
    uint64_t done = 0;
    while (done < kStateSize) {
        const uint64_t left = kStateSize - done;
        const int64_t written = stream->write(stream, bytes + done, left);
        // Nothing written, an error, or more than was offered: the stream is broken.
        if (written <= 0 || static_cast<uint64_t>(written) > left) return false;
        done += static_cast<uint64_t>(written);
    }
    return true;
}

// Reads up to the state's size. What arrives before the end of the data, an
// error or a stream that claims more than it was asked for is restored by the
// engine's rules for a short state; the load succeeds only when all of it came.
bool CLAP_CALL load(const clap::Plugin* plugin, const clap::InputStream* stream) {
    if (!stream || !stream->read) return false;
    unsigned char bytes[kStateSize];
    uint64_t done = 0;
    while (done < kStateSize) {
        const uint64_t left = kStateSize - done;
        const int64_t read = stream->read(stream, bytes + done, left);
        if (read <= 0 || static_cast<uint64_t>(read) > left) break;
        done += static_cast<uint64_t>(read);
    }
    instanceOf(plugin).engine.restoreState(bytes, static_cast<std::size_t>(done));
    return done == kStateSize;
}

}  // namespace

const clap::PluginState kState = {save, load};

}  // namespace quellane::clap_shell
