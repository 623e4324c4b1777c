// Audio through the record's entries: bit for bit what the kernel gives for
// the same samples, parameters and noise seeds.

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "dsp/seed_random.h"
#include "dsp/width_processor.h"
#include "plugin_host.h"
#include "stereo_block.h"

namespace {

using testhost::Effect;
using testhost::sameBits;
using testhost::Stereo;

// The seeds a fresh thread draws for its first two instances.
std::vector<uint32_t> freshThreadSeeds() {
    std::vector<uint32_t> seeds;
    std::thread([&] {
        for (int i = 0; i < 4; ++i) seeds.push_back(dsp::seedNoiseState());
    }).join();
    return seeds;
}

TEST(Audio, BothPathsEqualTheKernelWithTheInstancesSeeds) {
    const std::vector<uint32_t> seeds = freshThreadSeeds();
    ASSERT_EQ(seeds[0], 4294967296u - 41u);
    std::thread([&] {
        constexpr int kFrames = 300;
        Effect first, second;  // successive draws of this thread's sequence
        first->setParameter(first.record(), 0, 0.3f);
        first->setParameter(first.record(), 1, 0.8f);
        uint32_t firstL = seeds[0], firstR = seeds[1], secondL = seeds[2], secondR = seeds[3];

        Stereo<float> in32(kFrames), out32(kFrames), want32(kFrames);
        first->processReplacing(first.record(), in32.pointers(), out32.pointers(), kFrames);
        dsp::processWidth(in32.pointers(), want32.pointers(), kFrames, 0.3f, 0.8f, firstL, firstR);
        EXPECT_TRUE(sameBits(out32.left, want32.left));
        EXPECT_TRUE(sameBits(out32.right, want32.right));

        Stereo<double> in64(kFrames, 11), out64(kFrames), want64(kFrames);
        second->processDoubleReplacing(second.record(), in64.pointers(), out64.pointers(), kFrames);
        dsp::processWidth(in64.pointers(), want64.pointers(), kFrames, 0.0f, 0.5f, secondL,
                          secondR);
        EXPECT_TRUE(sameBits(out64.left, want64.left));
        EXPECT_TRUE(sameBits(out64.right, want64.right));

        // The first instance's states go on from where its last block left them.
        first->processDoubleReplacing(first.record(), in64.pointers(), out64.pointers(), kFrames);
        dsp::processWidth(in64.pointers(), want64.pointers(), kFrames, 0.3f, 0.8f, firstL, firstR);
        EXPECT_TRUE(sameBits(out64.left, want64.left));
        EXPECT_TRUE(sameBits(out64.right, want64.right));
    }).join();
}

TEST(Audio, ParameterChangesApplyFromTheNextBlock) {
    const std::vector<uint32_t> seeds = freshThreadSeeds();
    std::thread([&] {
        Effect effect;
        uint32_t stateL = seeds[0], stateR = seeds[1];
        Stereo<double> in(64), out(64), want(64);
        effect->setParameter(effect.record(), 1, 0.0f);
        effect->processDoubleReplacing(effect.record(), in.pointers(), out.pointers(), 64);
        dsp::processWidth(in.pointers(), want.pointers(), 64, 0.0f, 0.0f, stateL, stateR);
        EXPECT_TRUE(sameBits(out.left, want.left));
        effect->setParameter(effect.record(), 0, 1.5f);  // unlimited: a negative threshold
        effect->processDoubleReplacing(effect.record(), in.pointers(), out.pointers(), 64);
        dsp::processWidth(in.pointers(), want.pointers(), 64, 1.5f, 0.0f, stateL, stateR);
        EXPECT_TRUE(sameBits(out.left, want.left));
        EXPECT_TRUE(sameBits(out.right, want.right));
    }).join();
}

TEST(Audio, TheOldAccumulatingEntryDoesNothing) {
    Effect effect;
    Stereo<float> in(16), out(16, 5);
    const Stereo<float> before = out;
    effect->process(effect.record(), in.pointers(), out.pointers(), 16);
    EXPECT_TRUE(sameBits(out.left, before.left));
    EXPECT_TRUE(sameBits(out.right, before.right));
}

}  // namespace
