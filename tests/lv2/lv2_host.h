#pragma once
// What the LV2 tests share: the instance's port buffers as a host lays them
// out, the noise seeds a fresh thread gives an instance, and the kernel's
// plain form that its output must equal bit for bit.

#include <cstdint>
#include <vector>

#include "dsp/width_reference.h"
#include "lilv_plugin.h"
#include "tests/hosts/vst2/fresh_thread.h"
#include "tests/hosts/vst2/stereo_block.h"
#include "tests/hosts/vst2/thread_seeds.h"

namespace lv2test {

using testhost::firstSeedsOfAThread;
using testhost::onFreshThread;  // a thread that has drawn no seeds yet, as a host's new thread
using testhost::Seeds;

// Two channels of a fixed signal with silence, an infinity and a NaN (at
// least 8 frames), and bit for bit comparison.
using StereoSignal = testhost::Stereo<float>;

inline bool sameBits(const StereoSignal& a, const StereoSignal& b) {
    return testhost::sameBits(a.left, b.left) && testhost::sameBits(a.right, b.right);
}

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
    void connectAll(LilvInstance* instance, StereoSignal& in, StereoSignal& out, float* soarValue,
                    float* unWideValue) const {
        connectControls(instance, soarValue, unWideValue);
        connectAudio(instance, in, out);
    }
};

}  // namespace lv2test
