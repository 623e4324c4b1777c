// The entry point under memory pressure, and effClose releasing everything.
// This test program replaces the global allocation functions; the loaded
// plug-in's allocations come here too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "plugin_host.h"

namespace {

long liveAllocations = 0;
long allocationsUntilFailure = -1;  // -1: never fail

bool nextAllocationFails() {
    if (allocationsUntilFailure < 0) return false;
    return allocationsUntilFailure-- == 0;
}

void* allocate(std::size_t size) {
    if (nextAllocationFails()) return nullptr;
    void* p = std::malloc(size ? size : 1);
    if (p) ++liveAllocations;
    return p;
}

void release(void* p) {
    if (!p) return;
    --liveAllocations;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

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
