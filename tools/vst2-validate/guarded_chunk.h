#pragma once
// A chunk placed right before an inaccessible page: any read past its end
// faults, so a request that reads beyond the size it was given stops there,
// in the plug-in, not later. The tests and fuzzers use it too.

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace validation {

class GuardedChunk {
public:
    GuardedChunk() {
#if defined(_WIN32)
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        page = info.dwPageSize;
        base = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD previous;
        const bool guarded = base && VirtualProtect(base + page, page, PAGE_NOACCESS, &previous);
#else
        page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* mem = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                         -1, 0);
        base = mem == MAP_FAILED ? nullptr : static_cast<unsigned char*>(mem);
        const bool guarded = base && mprotect(base + page, page, PROT_NONE) == 0;
#endif
        if (!guarded) throw std::runtime_error("cannot set up a guard page");
    }
    ~GuardedChunk() {
#if defined(_WIN32)
        VirtualFree(base, 0, MEM_RELEASE);
#else
        munmap(base, 2 * page);
#endif
    }
    GuardedChunk(const GuardedChunk&) = delete;
    GuardedChunk& operator=(const GuardedChunk&) = delete;

    unsigned char* place(const std::vector<unsigned char>& bytes) {
        unsigned char* start = base + page - bytes.size();
        if (!bytes.empty()) std::memcpy(start, bytes.data(), bytes.size());
        return start;
    }

private:
    size_t page = 0;
    unsigned char* base = nullptr;
};

}  // namespace validation
