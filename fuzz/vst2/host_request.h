#pragma once
// One dispatcher request as a host sends it, with the places the host owns:
// for each opcode a buffer of the size the request implies, allocated to the
// byte so that the address sanitizer stops any access beyond it; a pointer
// slot where the plug-in answers with an address; a chunk right before an
// unreadable page; and zeroed blocks, large enough for any structure, for
// the requests that pass one. A host bug may pass null instead.

#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "abi/vst2/aeffect.h"
#include "tools/vst2-validate/guarded_chunk.h"

namespace fuzz {

class HostRequest {
public:
    HostRequest(int32_t opcode, FuzzInput& input, validation::GuardedChunk& chunkPage);

    // nullRecord: the host passes no record to the entry it took from one.
    intptr_t send(AEffect* effect, bool nullRecord) {
        return effect->dispatcher(nullRecord ? nullptr : effect, opcode, index, value, ptr, opt);
    }

    // Checks what a host would rely on after the answer: a text the plug-in
    // wrote ends within its buffer, and a chunk it handed out can be read
    // for the size it answered. Aborts otherwise.
    void checkAnswer(intptr_t answer) const;

    int32_t opcode;

private:
    unsigned char* block(size_t size, unsigned char fill);
    void textOut(size_t size);
    void textIn(FuzzInput& input);

    int32_t index = 0;
    intptr_t value = 0;
    void* ptr = nullptr;
    float opt = 0.0f;
    size_t textOutSize = 0;
    void* slots[2] = {nullptr, nullptr};
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
};

}  // namespace fuzz
