// Audio through the DLL's record: bit for bit what the native build's kernel
// gave for the same samples, parameters and noise seeds. Each scenario runs
// on a fresh thread, whose instances take the first draws of its own seed
// sequence, exactly as on Linux.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host_checks.h"
#include "plugin_host.h"
#include "stereo_block.h"
#include "x87_control_word.h"

namespace testhost {

namespace {

using audiocases::Block;
using audiocases::Scenario;
using checks::Check;
using checks::Findings;

// Walks from the last byte to the first, so a little-endian value reads as its usual hexadecimal
// number: 1.0f, stored as 00 00 80 3F, gives 0x3F800000.
std::string hex(const unsigned char* bytes, size_t size) {
    std::string text = "0x";
    char digits[3];
    // i is lowered inside the condition, so the body sees size - 1 down to 0 and the unsigned
    // index does not wrap before it is used.
    for (size_t i = size; i-- > 0;) {  // most significant byte first
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

// Names the first sample whose bits differ, if any.
void expectSameSamples(Findings& f, const std::vector<unsigned char>& actual,
                       const std::vector<unsigned char>& wanted, size_t sampleBytes,
                       const std::string& what) {
    // Only wanted bounds the loop, so actual must be at least as long. Comparing bytes instead of
    // values tells 0.0 from -0.0 and lets a NaN match the same NaN.
    for (size_t at = 0; at + sampleBytes <= wanted.size(); at += sampleBytes) {
        if (std::memcmp(actual.data() + at, wanted.data() + at, sampleBytes) != 0) {
            f.expect(false, what + " frame " + std::to_string(at / sampleBytes) + ": " +
                                hex(actual.data() + at, sampleBytes) + ", wanted " +
                                hex(wanted.data() + at, sampleBytes));
            // Later samples are skipped, so a block adds at most one finding per channel.
            return;
        }
    }
}

// Copies the raw input bytes into typed samples, runs the entry for that sample size and gives the
// result back as bytes, so that play compares both precisions in the same way.
template <class Sample>
void processBlock(const Effect& effect, const Block& block, std::vector<unsigned char> (&out)[2]) {
    std::vector<Sample> in[2], result[2];
    for (int c = 0; c < 2; ++c) {
        in[c].resize(block.frames);
        // The length comes from the block's bytes, not from frames, so input[c] must hold no more
        // than frames * sizeof(Sample) bytes.
        std::memcpy(in[c].data(), block.input[c].data(), block.input[c].size());
        result[c].assign(block.frames, Sample(-7));  // anything the block must overwrite
    }
    Sample* inputs[2] = {in[0].data(), in[1].data()};
    Sample* outputs[2] = {result[0].data(), result[1].data()};
    const auto frames = static_cast<int32_t>(block.frames);
    // Decided at compile time: the entry for the other sample type would not accept these
    // pointers.
    if constexpr (sizeof(Sample) == 4) {
        effect->processReplacing(effect.record(), inputs, outputs, frames);
    } else {
        effect->processDoubleReplacing(effect.record(), inputs, outputs, frames);
    }
    for (int c = 0; c < 2; ++c) {
        out[c].resize(block.frames * sizeof(Sample));
        std::memcpy(out[c].data(), result[c].data(), out[c].size());
    }
}

void play(const Scenario& scenario, Findings& f) {
    std::vector<std::unique_ptr<Effect>> instances;
    // All instances are made before the first block and in order, since each takes its draws from
    // the thread's seed sequence. A block's instance index must be below this count, and what an
    // instance keeps carries over to its later blocks.
    for (uint32_t i = 0; i < scenario.instances; ++i) instances.push_back(std::make_unique<Effect>());
    for (size_t b = 0; b < scenario.blocks.size(); ++b) {
        const Block& block = scenario.blocks[b];
        const Effect& effect = *instances[block.instance];
        effect->setParameter(effect.record(), 0, block.soar);
        effect->setParameter(effect.record(), 1, block.unWide);
        std::vector<unsigned char> out[2];
        if (block.sampleBytes == 4) {
            processBlock<float>(effect, block, out);
        } else {
            processBlock<double>(effect, block, out);
        }
        const std::string what = "block " + std::to_string(b) + " (" +
                                 std::to_string(block.sampleBytes * 8) + "-bit)";
        expectSameSamples(f, out[0], block.expected[0], block.sampleBytes, what + " left");
        expectSameSamples(f, out[1], block.expected[1], block.sampleBytes, what + " right");
    }
}

struct AudioThread {
    const Scenario* scenario;
    uint16_t controlWord;
    Findings* findings;
};

// The control word is set before any instance exists, so creating the effects and processing the
// blocks both run under it.
DWORD WINAPI runAudioThread(LPVOID argument) {
    const AudioThread& job = *static_cast<AudioThread*>(argument);
    setX87ControlWord(job.controlWord);
    try {
        play(*job.scenario, *job.findings);
    } catch (const std::exception& e) {
        // An exception leaving a thread function would end the whole program; caught here, it
        // fails this check alone.
        job.findings->expect(false, std::string("threw: ") + e.what());
    }
    // Read once play has destroyed its instances, so a change left behind by any step of their
    // life is found, also after a throw.
    job.findings->expectEqual(x87ControlWord(), job.controlWord,
                              "x87 control word after the blocks");
    return 0;
}

// job lives in this frame and the other thread writes to f without a lock. The endless wait makes
// both sound: this function neither returns nor touches f until the thread has ended.
void onFreshThread(const Scenario& scenario, uint16_t controlWord, Findings& f) {
    AudioThread job{&scenario, controlWord, &f};
    HANDLE thread = CreateThread(nullptr, 0, runAudioThread, &job, 0, nullptr);
    if (!thread) {
        f.expect(false, "cannot start a thread");
        return;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

void theOldAccumulatingEntryDoesNothing(Findings& f) {
    Effect effect;
    Stereo<float> in(16), out(16, 5);
    const Stereo<float> before = out;
    effect->process(effect.record(), in.pointers(), out.pointers(), 16);
    f.expect(sameBits(out.left, before.left) && sameBits(out.right, before.right),
             "the outputs are untouched");
}

}  // namespace

std::vector<Check> audioChecks(const std::vector<Scenario>& scenarios, uint16_t controlWord) {
    std::vector<Check> list;
    for (const Scenario& scenario : scenarios) {
        // The lambda keeps this pointer, not a copy, so the caller's scenarios must stay alive and
        // in place until the checks have run.
        const Scenario* s = &scenario;
        list.push_back({"audio/" + scenario.name,
                        [s, controlWord](Findings& f) { onFreshThread(*s, controlWord, f); }});
    }
    list.push_back({"audio/the_old_accumulating_entry_does_nothing", theOldAccumulatingEntryDoesNothing});
    return list;
}

}  // namespace testhost
