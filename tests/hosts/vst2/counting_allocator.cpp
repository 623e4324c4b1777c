/*
 * Replaces the global operator new and delete with versions over malloc and free that share three
 * counters. The throwing forms turn a null from allocate into bad_alloc; the nothrow forms return
 * it.
 */
#include "counting_allocator.h"

#include <cstdlib>
#include <new>

namespace testhost {

long liveAllocations = 0;
long allocationsMade = 0;
long allocationsUntilFailure = -1;

}  // namespace testhost

namespace {

void* allocate(std::size_t size) {
    using namespace testhost;
    // Set to 2, the count goes to 1 and 0 over two successful calls; the third finds 0, fails and
    // leaves -1, so later calls succeed.
    if (allocationsUntilFailure >= 0 && allocationsUntilFailure-- == 0) return nullptr;
    // malloc(0) may answer null, which would pass for a failure.
    void* p = std::malloc(size ? size : 1);
    if (p) {
        ++liveAllocations;
        ++allocationsMade;
    }
    return p;
}

void release(void* p) {
    if (!p) return;
    --testhost::liveAllocations;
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
