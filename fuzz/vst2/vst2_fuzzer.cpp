// libFuzzer target: drives the built Quellane.so through its record with
// what a host may send, and fails on any crash, any access outside the
// buffers the host gave, or a NaN from well-formed audio.
//
// An input is a sequence of steps, each one byte choosing the step and the
// arguments it reads after it: a dispatcher request (any opcode 0..80, with
// the places that request implies), a parameter write or read, or a block of
// 32-bit or 64-bit audio. effClose destroys the instance; the next step gets
// a new one.

#include <cstddef>
#include <cstdint>

#include "audio_block.h"
#include "fuzz/fuzz_input.h"
#include "abi/vst2/opcodes.h"
#include "host_request.h"
#include "tests/hosts/vst2/guarded_chunk.h"
#include "tests/hosts/vst2/plugin_host.h"

namespace {

constexpr int kMaxSteps = 64;
constexpr int32_t kLastOpcode = 80;

testhost::GuardedChunk* chunkPage = nullptr;

AEffect* createEffect() { return testhost::entryPoint()(testhost::answeringHost); }

bool parametersInRange(AEffect* effect) {
    for (int32_t index : {0, 1}) {
        const float value = effect->getParameter(effect, index);
        if (!(value >= 0.0f && value <= 1.0f)) return false;
    }
    return true;
}

template <class Sample>
void processBlock(AEffect* effect, fuzz::FuzzInput& input) {
    fuzz::AudioBlock<Sample> block(input);
    const bool inRange = parametersInRange(effect);
    block.process(effect);
    block.check(inRange);
}

// Answers whether the instance is still there.
bool dispatch(AEffect* effect, fuzz::FuzzInput& input) {
    const int32_t opcode = input.byte() % (kLastOpcode + 1);
    const bool nullRecord = input.byte() % 32 == 0;  // a host bug seen in the wild
    fuzz::HostRequest request(opcode, input, *chunkPage);
    const intptr_t answer = request.send(effect, nullRecord);
    if (opcode == effClose && !nullRecord) return false;
    request.checkAnswer(answer);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testhost::entryPoint();  // loads the library
    chunkPage = new testhost::GuardedChunk;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    AEffect* effect = createEffect();
    for (int step = 0; step < kMaxSteps && !input.empty(); ++step) {
        switch (input.byte() % 5) {
        case 0:
            if (!dispatch(effect, input)) effect = createEffect();
            break;
        case 1: {
            const int32_t index = input.take<int8_t>();
            const float value = input.real<float>();
            effect->setParameter(effect, index, value);
            break;
        }
        case 2:
            (void)effect->getParameter(effect, input.take<int8_t>());
            break;
        case 3:
            processBlock<float>(effect, input);
            break;
        default:
            processBlock<double>(effect, input);
            break;
        }
    }
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    return 0;
}
