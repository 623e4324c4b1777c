// A host thread automating and restoring state while the audio thread
// processes blocks, both through the record's entries only. The ThreadSanitizer
// build (scripts/checks) fails this test on any unsynchronised access between
// the two; every build checks that the audio stays finite.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "plugin_host.h"

namespace {

using testhost::Effect;

constexpr int kBlocks = 20000;
constexpr int kFrames = 64;

// Writes parameters, restores chunks and saves them, as a host's UI and
// automation thread does, until the audio thread is done.
void automate(const Effect& effect, std::atomic<bool>& audioDone, std::atomic<long>& rounds) {
    AEffect* record = effect.record();
    for (uint32_t n = 0; !audioDone.load(std::memory_order_acquire); ++n) {
        const float value = static_cast<float>(n % 101) / 100.0f;
        record->setParameter(record, static_cast<int32_t>(n % 2), value);
        float restored[2] = {1.0f - value, value};
        effect.dispatch(effSetChunk, 0, sizeof restored, restored);
        void* saved = nullptr;
        if (effect.dispatch(effGetChunk, 0, 0, &saved) == sizeof restored) {
            std::memcpy(restored, saved, sizeof restored);  // the block is this thread's to read
        }
        (void)record->getParameter(record, 1);
        rounds.fetch_add(1, std::memory_order_release);
    }
}

template <class Sample>
bool processBlock(AEffect* record, std::vector<Sample>& left, std::vector<Sample>& right,
                  std::vector<Sample>& outL, std::vector<Sample>& outR) {
    Sample* inputs[] = {left.data(), right.data()};
    Sample* outputs[] = {outL.data(), outR.data()};
    if constexpr (sizeof(Sample) == sizeof(float)) {
        record->processReplacing(record, inputs, outputs, kFrames);
    } else {
        record->processDoubleReplacing(record, inputs, outputs, kFrames);
    }
    for (int i = 0; i < kFrames; ++i) {
        if (!std::isfinite(outL[i]) || !std::isfinite(outR[i])) return false;
    }
    return true;
}

template <class Sample>
struct Block {
    std::vector<Sample> left, right, outL, outR;
    Block() : left(kFrames), right(kFrames), outL(kFrames), outR(kFrames) {
        for (int i = 0; i < kFrames; ++i) {
            left[i] = static_cast<Sample>(std::sin(0.1 * i));
            right[i] = static_cast<Sample>(0.5 * std::cos(0.07 * i));
        }
    }
    bool process(AEffect* record) { return processBlock(record, left, right, outL, outR); }
};

TEST(Race, ParametersAndChunksChangeWhileBlocksAreProcessed) {
    Effect effect;
    std::atomic<bool> audioDone{false};
    std::atomic<long> rounds{0};
    std::thread host(automate, std::cref(effect), std::ref(audioDone), std::ref(rounds));
    while (rounds.load(std::memory_order_acquire) == 0) std::this_thread::yield();

    Block<float> single;
    Block<double> twice;
    int finiteBlocks = 0;
    for (int block = 0; block < kBlocks; ++block) {
        const bool finite = block % 2 ? twice.process(effect.record())
                                      : single.process(effect.record());
        finiteBlocks += finite ? 1 : 0;
    }
    const long roundsDuringAudio = rounds.load();
    audioDone.store(true, std::memory_order_release);
    host.join();

    EXPECT_EQ(finiteBlocks, kBlocks);
    EXPECT_GT(roundsDuringAudio, 1) << "the two threads hardly overlapped";
}

}  // namespace
