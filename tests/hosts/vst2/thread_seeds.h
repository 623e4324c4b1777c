#pragma once
// The noise seeds of the first instance a thread makes: the first two draws
// of a thread that has drawn none, as a host's new thread or a program's
// main thread.

#include <cstdint>

#include "dsp/seed_random.h"
#include "fresh_thread.h"

namespace testhost {

struct Seeds {
    uint32_t left, right;
};

inline Seeds firstSeedsOfAThread() {
    Seeds seeds{};
    onFreshThread([&] {
        seeds.left = dsp::seedNoiseState();
        seeds.right = dsp::seedNoiseState();
    });
    return seeds;
}

}  // namespace testhost
