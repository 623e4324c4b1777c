#pragma once
// The global allocation functions of a test program, replaced to count what
// is allocated and to fail an allocation on request. The loaded plug-in's
// allocations come here too (the program exports them). Include it in one
// source file of a program only.

#include <cstdlib>
#include <new>

namespace testhost {

inline long liveAllocations = 0;
inline long totalAllocations = 0;
inline long allocationsUntilFailure = -1;  // -1: never fail

inline void* countedAllocate(std::size_t size) {
    if (allocationsUntilFailure >= 0 && allocationsUntilFailure-- == 0) return nullptr;
    void* p = std::malloc(size ? size : 1);
    if (p) {
        ++liveAllocations;
        ++totalAllocations;
    }
    return p;
}

inline void countedRelease(void* p) {
    if (!p) return;
    --liveAllocations;
    std::free(p);
}

}  // namespace testhost

void* operator new(std::size_t size) {
    if (void* p = testhost::countedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = testhost::countedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return testhost::countedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return testhost::countedAllocate(size); }
void operator delete(void* p) noexcept { testhost::countedRelease(p); }
void operator delete[](void* p) noexcept { testhost::countedRelease(p); }
void operator delete(void* p, std::size_t) noexcept { testhost::countedRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { testhost::countedRelease(p); }
