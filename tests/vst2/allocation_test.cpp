// The entry point under memory pressure, and effClose releasing everything.
// This test program replaces the global allocation functions
// (counting_allocator.h); the loaded plug-in's allocations come here too.

#include <gtest/gtest.h>

#include <new>

#include "counting_allocator.h"
#include "plugin_host.h"

namespace {

using testhost::allocationsUntilFailure;
using testhost::liveAllocations;

TEST(Allocation, EveryFailureDuringCreationAnswersNullAndLeavesNothing) {
    const auto entry = testhost::entryPoint();  // loads the library before counting
    int failuresSeen = 0;
    for (long failAt = 0;; ++failAt) {
        const long before = liveAllocations;
        allocationsUntilFailure = failAt;
        AEffect* effect = entry(testhost::answeringHost);
        allocationsUntilFailure = -1;
        if (!effect) {
            EXPECT_EQ(liveAllocations, before) << "failing allocation " << failAt;
            ++failuresSeen;
            continue;
        }
        // Past the last allocation creation makes: it succeeds.
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        EXPECT_EQ(liveAllocations, before);
        break;
    }
    // The instance itself and each of its three capabilities.
    EXPECT_GE(failuresSeen, 4);
}

TEST(Allocation, CloseReleasesTheInstanceAndItsChunk) {
    testhost::entryPoint();  // loads the library before counting
    const long before = liveAllocations;
    AEffect* effect = testhost::entryPoint()(testhost::answeringHost);
    ASSERT_NE(effect, nullptr);
    void* chunk = nullptr;
    EXPECT_EQ(effect->dispatcher(effect, effGetChunk, 0, 0, &chunk, 0.0f), 8);
    EXPECT_GT(liveAllocations, before);
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ(liveAllocations, before);
}

TEST(Allocation, AChunkThatCannotBeHadAnswersZero) {
    testhost::Effect effect;
    void* chunk = &effect;
    allocationsUntilFailure = 0;
    EXPECT_EQ(effect.dispatch(effGetChunk, 0, 0, &chunk), 0);
    allocationsUntilFailure = -1;
    EXPECT_EQ(chunk, nullptr);
    EXPECT_EQ(effect.dispatch(effGetChunk, 0, 0, &chunk), 8);
}

}  // namespace
