#pragma once
// What the LV2 tests share: the instance's port buffers as a host lays them
// out, the noise seeds a fresh thread gives an instance, and the kernel's
// plain form that its output must equal bit for bit.

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "dsp/seed_random.h"
#include "dsp/width_reference.h"
#include "lilv_plugin.h"

namespace lv2test {

struct Seeds {
    uint32_t left, right;
};

// The first instance a thread makes draws the thread's first two seeds.
inline Seeds firstSeedsOfAThread() {
    Seeds seeds{};
    std::thread([&] {
        seeds.left = dsp::seedNoiseState();
        seeds.right = dsp::seedNoiseState();
    }).join();
    return seeds;
}

// Runs f on a thread that has drawn no seeds yet, as a host's new thread.
template <class F>
void onFreshThread(F&& f) {
    std::thread(std::forward<F>(f)).join();
}

// Two channels of a fixed signal: levels of both signs, digital silence
// (the noise path), a denormal, and an infinity and a NaN past frame 8.
struct StereoSignal {
    std::vector<float> left, right;
    explicit StereoSignal(uint32_t frames, int salt = 0) : left(frames), right(frames) {
        for (uint32_t i = 0; i < frames; ++i) {
            left[i] = static_cast<float>(((i * 37 + salt) % 200 - 100.0) / 101.0);
            right[i] = static_cast<float>(((i * 53 + salt) % 190 - 95.0) / 97.0);
            if (i % 50 == 3) left[i] = right[i] = 0.0f;
            if (i % 50 == 4) left[i] = 1e-40f;
        }
        if (frames > 9) {
            right[8] = INFINITY;
            left[9] = NAN;
        }
    }
    bool operator==(const StereoSignal& other) const {
        return left.size() == other.left.size() &&
               std::memcmp(left.data(), other.left.data(), left.size() * sizeof(float)) == 0 &&
               std::memcmp(right.data(), other.right.data(), right.size() * sizeof(float)) == 0;
    }
};

// The kernel's plain form on frames [first, first + count) of in, into out.
inline void kernel(const StereoSignal& in, StereoSignal& out, uint32_t first, uint32_t count,
                   float soar, float unWide, Seeds& seeds) {
    const float* inputs[] = {in.left.data() + first, in.right.data() + first};
    float* outputs[] = {out.left.data() + first, out.right.data() + first};
    dsp::processWidthReference<float>(inputs, outputs, static_cast<int32_t>(count), soar, unWide,
                                      seeds.left, seeds.right);
}

// The plug-in's ports by the symbols its description gives them.
struct Ports {
    uint32_t inL, inR, outL, outR, soar, unWide;
    explicit Ports(const LoadedBundle& bundle)
        : inL(bundle.portIndex("in_l")), inR(bundle.portIndex("in_r")),
          outL(bundle.portIndex("out_l")), outR(bundle.portIndex("out_r")),
          soar(bundle.portIndex("soar")), unWide(bundle.portIndex("un_wide")) {}

    // Audio from frame `first` of in to the same frames of out.
    void connectAudio(LilvInstance* instance, StereoSignal& in, StereoSignal& out,
                      uint32_t first = 0) const {
        lilv_instance_connect_port(instance, inL, in.left.data() + first);
        lilv_instance_connect_port(instance, inR, in.right.data() + first);
        lilv_instance_connect_port(instance, outL, out.left.data() + first);
        lilv_instance_connect_port(instance, outR, out.right.data() + first);
    }
    void connectControls(LilvInstance* instance, float* soarValue, float* unWideValue) const {
        lilv_instance_connect_port(instance, soar, soarValue);
        lilv_instance_connect_port(instance, unWide, unWideValue);
    }
};

}  // namespace lv2test
