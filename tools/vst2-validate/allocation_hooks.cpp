/*
 * Replaces the process's allocation functions with versions that count and then pass the work to
 * glibc. The C functions and every operator new report through noteAllocation, except realloc,
 * which does its own counting; every operator delete goes through the free defined here. The
 * counters are shared by all threads, while the flag that marks audio work belongs to one thread
 * and is set for the lifetime of an AudioCall. Each request must be counted once, so a hook calls
 * either glibc or another hook that counts, never both.
 */
#include "allocation_hooks.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

// glibc's allocator under its own names: what the hooks hand the work to.
extern "C" {
// Calling plain malloc from inside a hook would come straight back to the hook and recurse without
// end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

// Constant-initialized, so the counters are ready even for allocations made before any constructor
// of a global has run. Relaxed updates are enough, as no other data is published through them.
std::atomic<long> liveBlocks{0};
std::atomic<long> inAudio{0};
std::atomic<long> calls{0};
thread_local bool audioThread = false;  // static TLS of the executable: no allocation

// Counts a live block only when the allocation succeeded, but an allocation in audio even when it
// failed, since the request itself is what an audio call must not make. Returns the block
// unchanged so that it can wrap a call.
void* noteAllocation(void* block) {
    if (block) liveBlocks.fetch_add(1, std::memory_order_relaxed);
    if (audioThread) inAudio.fetch_add(1, std::memory_order_relaxed);
    return block;
}

// Freeing null releases nothing and must not lower the count.
void noteRelease(void* block) {
    if (block) liveBlocks.fetch_sub(1, std::memory_order_relaxed);
}

// A power of two shares no bit with the number below it: 8 & 7 is 0, while 12 & 11 is 8. Zero is
// ruled out first, as it would pass the bit test.
bool isPowerOfTwo(size_t n) { return n && !(n & (n - 1)); }

void* allocateOrThrow(size_t size) {
    // operator new must return a non-null pointer even for size 0, so at least one byte is
    // requested.
    if (void* block = noteAllocation(__libc_malloc(size ? size : 1))) return block;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow(size_t size, std::align_val_t alignment) {
    void* block = __libc_memalign(static_cast<size_t>(alignment), size ? size : 1);
    if (noteAllocation(block)) return block;
    throw std::bad_alloc();
}

}  // namespace

namespace validation {

long liveHeapBlocks() { return liveBlocks.load(); }
long audioAllocations() { return inAudio.load(); }
long audioCalls() { return calls.load(); }

// The flag is a plain bool and not a depth, so a thread may have only one AudioCall open at a
// time: the first to end clears it.
AudioCall::AudioCall() {
    calls.fetch_add(1, std::memory_order_relaxed);
    audioThread = true;
}
AudioCall::~AudioCall() { audioThread = false; }

}  // namespace validation

extern "C" {

void* malloc(size_t size) { return noteAllocation(__libc_malloc(size)); }

void* calloc(size_t count, size_t size) { return noteAllocation(__libc_calloc(count, size)); }

void* realloc(void* block, size_t size) {
    void* moved = __libc_realloc(block, size);
    if (audioThread) inAudio.fetch_add(1, std::memory_order_relaxed);
    // A resize, moved or not, leaves the number of live blocks alone. Only two cases change it: a
    // null block makes realloc act as malloc, and glibc frees the block and returns null when the
    // size is 0. Null for any other size is a failure that leaves the old block alive.
    if (!block && moved) liveBlocks.fetch_add(1, std::memory_order_relaxed);
    if (block && size == 0 && !moved) liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    return moved;
}

void free(void* block) {
    noteRelease(block);
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size) {
    return noteAllocation(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** result, size_t alignment, size_t size) {
    // With 8-byte pointers an alignment of 4 is a power of two but still refused, and 24 is a
    // multiple of 8 but no power of two. Errors are returned, not put in errno, and leave *result
    // untouched.
    if (!isPowerOfTwo(alignment) || alignment % sizeof(void*)) return EINVAL;
    void* block = memalign(alignment, size);
    if (!block) return ENOMEM;
    *result = block;
    return 0;
}

}  // extern "C"

void* operator new(size_t size) { return allocateOrThrow(size); }
void* operator new[](size_t size) { return allocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // The nothrow forms hand a null back to the caller instead of throwing.
    return noteAllocation(__libc_malloc(size ? size : 1));
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return noteAllocation(__libc_malloc(size ? size : 1));
}
void* operator new(size_t size, std::align_val_t alignment) {
    return allocateAlignedOrThrow(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return allocateAlignedOrThrow(size, alignment);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return noteAllocation(__libc_memalign(static_cast<size_t>(alignment), size ? size : 1));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return noteAllocation(__libc_memalign(static_cast<size_t>(alignment), size ? size : 1));
}

// All forms of delete end in the free above, which lowers the live count. The size and alignment
// are ignored because glibc finds the block's extent by itself.
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { free(block); }
void operator delete(void* block, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    free(block);
}
