// libFuzzer target: drives the built LV2 binary through its lv2_descriptor
// as a careless host might, and fails on any crash, any access outside the
// buffers the host gave, a write through a port that is not connected, a
// NaN from well-formed audio, or any output bit other than the plain
// kernel's (reference_oracle.h) for the control values it last read, as
// it limits them.
//
// An input is a sequence of steps, each one byte choosing the step and the
// arguments it reads after it: a control value, a control port connected or
// not, a block of 0 to 4096 frames or now and then up to 16384 (in place,
// crossed, or with an audio port left unconnected), a place connected to an
// index that is no port, activate or deactivate, a question for extension
// data, or a new instance (with hostile arguments, and a descriptor of
// another URI, of no URI or none at all, which must get none).

#include <dlfcn.h>
#include <lv2/core/lv2.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "effect/facts.h"
#include "plugin/lv2/ports.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/library_path.h"
#include "fuzz/reference_oracle.h"
#include "fuzz/stereo_buffers.h"

namespace {

using quellane::lv2::kFirstAudioInput;
using quellane::lv2::kFirstAudioOutput;
using quellane::lv2::kFirstControl;
using quellane::lv2::kPortCount;

constexpr int kMaxSteps = 64;
constexpr size_t kCanaryFloats = 64;
constexpr float kCanaryValue = -123.25f;

const LV2_Descriptor* descriptor = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "lv2: %s\n", what);
    std::abort();
}

class Host {
public:
    explicit Host(fuzz::FuzzInput& input) : input(input) {
        for (float& value : canary) value = kCanaryValue;
        instantiate();
    }
    ~Host() { descriptor->cleanup(instance); }

    void step() {
        switch (input.byte() % 7) {
        case 0: controls[input.byte() % quellane::kParameterCount] = input.real<float>(); break;
        case 1: connectControl(); break;
        case 2: runBlock(); break;
        case 3: connectNoPort(); break;
        case 4: (input.byte() % 2 ? descriptor->activate : descriptor->deactivate)(instance); break;
        case 5: askExtension(); break;
        default:
            descriptor->cleanup(instance);
            instantiate();
            break;
        }
    }

private:
    void instantiate() {
        const double sampleRate = input.real<double>();
        const LV2_Feature* const noFeatures[] = {nullptr};
        const LV2_Feature* const* features = input.byte() % 2 ? noFeatures : nullptr;
        const char* bundlePath = input.byte() % 2 ? "" : nullptr;
        LV2_Descriptor other = *descriptor;
        other.URI = input.byte() % 2 ? "urn:corvask:quellane-other" : nullptr;
        if (descriptor->instantiate(&other, sampleRate, bundlePath, features) ||
            descriptor->instantiate(nullptr, sampleRate, bundlePath, features)) {
            fail("an instance for another URI or no descriptor");
        }
        instance = descriptor->instantiate(descriptor, sampleRate, bundlePath, features);
        if (!instance) fail("no instance");
        reference = std::make_unique<fuzz::ReferenceInstance>();
        for (const quellane::Parameter& p : quellane::kParameters) {
            controlConnected[p.index] = false;
            processedControls[p.index] = p.defaultValue;
        }
    }

    void connectControl() {
        const int index = input.byte() % quellane::kParameterCount;
        controlConnected[index] = input.byte() % 4 != 0;
        descriptor->connect_port(instance, kFirstControl + index,
                                 controlConnected[index] ? &controls[index] : nullptr);
    }

    void connectNoPort() {
        const uint32_t port = input.byte() % 2 ? kPortCount + input.take<uint16_t>() : input.take<uint32_t>();
        if (port < kPortCount) return;
        descriptor->connect_port(instance, port, canary);
    }

    // The binary offers no extension, whatever the URI.
    void askExtension() {
        const uint8_t kind = input.byte() % 4;
        std::string uri = kind == 0 ? LV2_CORE__isLive : kind == 1 ? "http://lv2plug.in/ns/ext/state#interface" : "";
        if (kind == 2) {
            for (size_t n = input.byte() % 32; n > 0; --n) uri += static_cast<char>(input.byte() | 1);
        }
        if (descriptor->extension_data(kind == 3 ? nullptr : uri.c_str())) fail("extension data");
    }

    void runBlock() {
        const uint8_t longer = input.byte() % 16;
        const uint32_t frames = input.blockLength(longer ? 4096 : 16384);
        const auto layout = static_cast<fuzz::Layout>(input.byte() % 4);
        const uint8_t unconnected = input.byte();  // one audio port left out, now and then
        const int leftOut = unconnected % 8 == 0 ? (unconnected >> 3) % 4 : -1;
        fuzz::StereoBuffers<float> block(input, frames, layout);
        float* places[4] = {block.inputs[0], block.inputs[1], block.outputs[0], block.outputs[1]};
        if (leftOut >= 0) places[leftOut] = nullptr;
        for (uint32_t c = 0; c < 2; ++c) {
            descriptor->connect_port(instance, kFirstAudioInput + c, places[c]);
            descriptor->connect_port(instance, kFirstAudioOutput + c, places[2 + c]);
        }
        if (frames > 0) {
            for (int p = 0; p < quellane::kParameterCount; ++p) {
                if (controlConnected[p]) fuzz::takeLimited(processedControls[p], controls[p]);
            }
        }
        descriptor->run(instance, frames);
        // Nothing must reach these buffers once the block is gone.
        for (uint32_t port = kFirstAudioInput; port < kFirstControl; ++port) {
            descriptor->connect_port(instance, port, nullptr);
        }

        bool inRange = true;
        for (float value : processedControls) inRange = inRange && value >= 0.0f && value <= 1.0f;
        block.check(inRange);
        if (leftOut < 0) {
            reference->expectSameBits(block.inputBefore(0), block.inputBefore(1), block.outputs, frames,
                                      processedControls[quellane::kSoar], processedControls[quellane::kUnWide],
                                      "lv2");
        }
        if (leftOut >= 0) {
            for (int c = 0; c < 2; ++c) {
                if (!places[2 + c]) continue;
                for (size_t i = 0; i < frames; ++i) {
                    if (places[2 + c][i] != 0.0f) fail("an output not silent with an audio port unconnected");
                }
            }
        }
        for (float value : canary) {
            if (std::memcmp(&value, &kCanaryValue, sizeof value) != 0) fail("written through an index that is no port");
        }
    }

    fuzz::FuzzInput& input;
    LV2_Handle instance = nullptr;
    std::unique_ptr<fuzz::ReferenceInstance> reference;
    float controls[quellane::kParameterCount] = {};
    bool controlConnected[quellane::kParameterCount] = {};
    float processedControls[quellane::kParameterCount] = {};  // what the instance last read
    float canary[kCanaryFloats];
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    void* library = dlopen(fuzz::libraryPath(QUELLANE_LV2_BINARY), RTLD_NOW | RTLD_LOCAL);
    const auto entry = library ? reinterpret_cast<LV2_Descriptor_Function>(dlsym(library, "lv2_descriptor")) : nullptr;
    descriptor = entry ? entry(0) : nullptr;
    if (!descriptor) fail("cannot load the binary");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    fuzz::runOnFreshThread([&] {
        Host host(input);
        for (int step = 0; step < kMaxSteps && !input.empty(); ++step) host.step();
    });
    return 0;
}
