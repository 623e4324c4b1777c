/*
 * Turns fuzzer bytes into the arguments of one dispatcher request and afterwards checks the
 * answer. The constructor picks ptr and value by opcode, backing them with blocks or slots that
 * live as long as the request. Text requests also record textOutSize, which tells checkAnswer, run
 * after send, how far it may look for a terminator.
 */
#include "host_request.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "abi/vst2/effect_flags.h"
#include "abi/vst2/opcodes.h"
#include "effect/facts.h"

namespace fuzz {

namespace {

constexpr size_t kStructureSize = 1024;  // more than any structure of the interface
// Not zero, so a buffer left alone holds no terminator by accident, and its first byte shows that
// nothing was written.
constexpr unsigned char kUnwritten = 0x7F;
constexpr size_t kMaxChunk = 64;
constexpr size_t kMaxTextIn = 64;

void fail(const char* what, int32_t opcode) {
    std::fprintf(stderr, "opcode %d: %s\n", opcode, what);
    std::abort();
}

}  // namespace

// Growing the vector moves the owning pointers, not the arrays, so addresses given out earlier
// stay valid.
unsigned char* HostRequest::block(size_t size, unsigned char fill) {
    blocks.emplace_back(new unsigned char[size]);
    std::memset(blocks.back().get(), fill, size);
    return blocks.back().get();
}

void HostRequest::textOut(size_t size) {
    textOutSize = size;
    ptr = block(size, kUnwritten);
}

void HostRequest::textIn(FuzzInput& input) {
    const size_t length = input.byte() % (kMaxTextIn + 1);
    // The zero fill leaves the terminator at text[length], even when length is 0.
    unsigned char* text = block(length + 1, 0);
    for (size_t i = 0; i < length; ++i) text[i] = input.byte() | 1;  // no NUL inside
    ptr = text;
}

HostRequest::HostRequest(int32_t opcode, FuzzInput& input, validation::GuardedChunk& chunkPage)
    : opcode(opcode) {
    index = input.take<int8_t>();
    value = input.take<int32_t>();
    opt = input.real<float>();
    // Drawn before the opcode's own bytes but applied after the switch, so a null request consumes
    // the same input as any other.
    const bool hostPassesNull = input.byte() % 16 == 0;

    switch (opcode) {
    case effGetProgramName:
    case effGetProgramNameIndexed:
        textOut(kProgramNameLength + 1);
        break;
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
        textOut(kParamTextLength + 1);
        break;
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString:
    case effShellGetNextPlugin:
        textOut(kNameLength + 1);
        break;
    case effGetErrorText:
        textOut(256 + 1);
        break;
    case effSetProgramName:
    case effString2Parameter:
    case effCanDo:
        textIn(input);
        break;
    case effEditGetRect:
    case effGetChunk:
        ptr = &slots[0];
        break;
    case effGetSpeakerArrangement:
        value = reinterpret_cast<intptr_t>(&slots[0]);
        ptr = &slots[1];
        break;
    case effSetSpeakerArrangement:
        value = reinterpret_cast<intptr_t>(block(kStructureSize, 0));
        ptr = block(kStructureSize, 0);
        break;
    case effSetChunk: {
        // A chunk of any origin, another plug-in's included, of 0 to 64
        // bytes; now and then its size is given as negative, or as far more
        // than it holds (but never less than a whole state, which is all a
        // plug-in may read of it).
        std::vector<unsigned char> bytes(input.byte() % (kMaxChunk + 1));
        for (unsigned char& b : bytes) b = input.byte();
        const uint8_t claim = input.byte() % 8;
        // Claims 5 to 7 overstate the size, so a short chunk is padded with zeros before it is
        // placed.
        if (claim >= 5 && bytes.size() < quellane::kStateSize) bytes.resize(quellane::kStateSize);
        ptr = chunkPage.place(bytes);
        const intptr_t claims[] = {-1, INT32_MIN, INTPTR_MIN, INT32_MAX, static_cast<intptr_t>(INT32_MAX) + 5,
                                   INTPTR_MAX};
        // Claims 0 and 1 give the true size, 2 to 4 a negative one. Claim 6 picks claims[4],
        // 2147483652, which turns negative if cut to 32 bits.
        value = claim < 2 ? static_cast<intptr_t>(bytes.size()) : claims[claim - 2];
        break;
    }
    default:
        ptr = block(kStructureSize, 0);
        break;
    }
    if (hostPassesNull) {
        ptr = nullptr;
        if (opcode == effGetSpeakerArrangement || opcode == effSetSpeakerArrangement) value = 0;
        // Keeps checkAnswer from reading text through the null ptr.
        textOutSize = 0;
    }
}

void HostRequest::checkAnswer(intptr_t answer) const {
    if (textOutSize) {
        const auto* text = static_cast<const unsigned char*>(ptr);
        // An empty text passes, as its first byte is the terminator.
        if (text[0] != kUnwritten && !std::memchr(text, 0, textOutSize)) {
            fail("text written without a terminator inside its buffer", opcode);
        }
    }
    if (opcode == effGetChunk && ptr && answer > 0) {
        if (!slots[0]) fail("chunk size answered without a block", opcode);
        // The copy reads each byte of the answered size, so a size beyond the block trips the
        // address sanitizer.
        std::vector<unsigned char> saved(static_cast<const unsigned char*>(slots[0]),
                                         static_cast<const unsigned char*>(slots[0]) + answer);
        (void)saved;
    }
}

}  // namespace fuzz
