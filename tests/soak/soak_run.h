#pragma once
// The soak: instances of every format processing on audio threads while
// state threads save and restore their state, each instance replayed on a
// fresh one when it retires, and the process's resident memory watched.

#include <cstdint>
#include <ostream>
#include <vector>

#include "soak_plugin.h"

namespace soak {

struct Settings {
    double seconds = 30;
    int instances = 64;
    int threads = 16;       // audio threads; each processes its instances in turn
    int stateThreads = 4;   // hosts' main threads
    uint64_t seed = 1;
    int64_t growthKiB = 32 * 1024;  // the most resident memory may grow after warm-up
};

// Prints the figures; answers whether every check held.
bool runSoak(const std::vector<Format>& formats, const Settings& settings, std::ostream& out);

}  // namespace soak
