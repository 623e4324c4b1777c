#pragma once
// The state extension: the plug-in's own bytes, through the host's streams.
// Streams may move fewer bytes per call than asked for.

#include "abi/clap/plugin.h"

namespace clap {

inline constexpr const char* kExtState = "clap.state";

struct InputStream {
    void* ctx;
    // Bytes read, 0 at the end of the data, -1 on error.
    int64_t(CLAP_CALL* read)(const InputStream* stream, void* buffer, uint64_t size);
};

struct OutputStream {
    void* ctx;
    // Bytes written, -1 on error.
    int64_t(CLAP_CALL* write)(const OutputStream* stream, const void* buffer, uint64_t size);
};

// Main thread.
struct PluginState {
    bool(CLAP_CALL* save)(const Plugin* plugin, const OutputStream* stream);
    bool(CLAP_CALL* load)(const Plugin* plugin, const InputStream* stream);
};

}  // namespace clap
