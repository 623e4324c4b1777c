// libFuzzer target: drives the built Quellane.so through its record with
// what a host may send, and fails on any crash, any access outside the
// buffers the host gave, a NaN from well-formed audio, or any output bit
// other than the plain kernel's (reference_oracle.h) for the values in force.
//
// An input is a sequence of steps, each one byte choosing the step and the
// arguments it reads after it: a dispatcher request (any opcode 0..80, with
// the places that request implies), a parameter write or read, a block of
// 32-bit or 64-bit audio, or the entry point called with no host or a host
// that ignores the version request. effClose destroys the instance; the next
// step gets a new one.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "audio_block.h"
#include "effect/facts.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/library_path.h"
#include "fuzz/reference_oracle.h"
#include "abi/vst2/opcodes.h"
#include "host_request.h"
#include "tools/vst2-validate/guarded_chunk.h"
#include "tests/hosts/vst2/plugin_host.h"
#include "tests/hosts/vst2/plugin_loader.h"

namespace {

constexpr int kMaxSteps = 64;
constexpr int32_t kLastOpcode = 80;

validation::GuardedChunk* chunkPage = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "vst2: %s\n", what);
    std::abort();
}

intptr_t VST_CALL silentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }

bool sameValue(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); }

// One instance with its mirror and the values the host has put in force.
struct Instance {
    AEffect* effect = nullptr;
    std::unique_ptr<fuzz::ReferenceInstance> reference;
    float values[quellane::kParameterCount];

    Instance() { create(); }
    ~Instance() { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f); }

    void create() {
        effect = testhost::entryPoint()(testhost::answeringHost);
        if (!effect) fail("no instance");
        reference = std::make_unique<fuzz::ReferenceInstance>();
        for (const quellane::Parameter& p : quellane::kParameters) values[p.index] = p.defaultValue;
    }

    // After a request that may restore a state or read a text into a value,
    // the instance reports what is now in force.
    void takeReportedValues() {
        for (int i = 0; i < quellane::kParameterCount; ++i) values[i] = effect->getParameter(effect, i);
    }

    void expectValuesInForce() const {
        for (int i = 0; i < quellane::kParameterCount; ++i) {
            if (!sameValue(effect->getParameter(effect, i), values[i])) fail("a value other than the one set");
        }
    }
};

template <class Sample>
void processBlock(Instance& instance, fuzz::FuzzInput& input) {
    fuzz::AudioBlock<Sample> block(input);
    instance.expectValuesInForce();
    const float soar = instance.values[quellane::kSoar], unWide = instance.values[quellane::kUnWide];
    const bool inRange = soar >= 0.0f && soar <= 1.0f && unWide >= 0.0f && unWide <= 1.0f;
    block.process(instance.effect);
    block.check(inRange, *instance.reference, soar, unWide);
}

void dispatch(Instance& instance, fuzz::FuzzInput& input) {
    const int32_t opcode = input.byte() % (kLastOpcode + 1);
    const bool nullRecord = input.byte() % 32 == 0;  // a host bug seen in the wild
    fuzz::HostRequest request(opcode, input, *chunkPage);
    const intptr_t answer = request.send(instance.effect, nullRecord);
    if (opcode == effClose && !nullRecord) {
        instance.create();
        return;
    }
    request.checkAnswer(answer);
    instance.takeReportedValues();
}

// A host without a callback, or one that answers nothing, is too broken to
// serve; an instance it gets anyway is closed at once.
void callEntryBadly(fuzz::FuzzInput& input) {
    AEffect* effect = testhost::entryPoint()(input.byte() % 2 ? silentHost : nullptr);
    if (!effect) return;
    fuzz::ReferenceInstance drawn;  // it took its seeds all the same
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

void runSteps(fuzz::FuzzInput& input) {
    Instance instance;
    for (int step = 0; step < kMaxSteps && !input.empty(); ++step) {
        switch (input.byte() % 6) {
        case 0: dispatch(instance, input); break;
        case 1: {
            const int32_t index = input.take<int8_t>();
            const float value = input.real<float>();
            instance.effect->setParameter(instance.effect, index, value);
            if (quellane::isParameter(index)) instance.values[index] = value;
            break;
        }
        case 2: (void)instance.effect->getParameter(instance.effect, input.take<int8_t>()); break;
        case 3: processBlock<float>(instance, input); break;
        case 4: processBlock<double>(instance, input); break;
        default: callEntryBadly(input); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string error = testhost::loadPlugin(fuzz::libraryPath(QUELLANE_VST2_LIBRARY));
    if (!error.empty() || !testhost::entryPoint()) fail("cannot load the library");
    chunkPage = new validation::GuardedChunk;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    fuzz::runOnFreshThread([&] { runSteps(input); });
    return 0;
}
