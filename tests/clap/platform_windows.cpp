/*
 * Loads the library through LoadLibraryA and runs work on Win32 threads. start hands the new
 * thread a pointer to the caller's function, runWork calls it there, and join waits and closes the
 * handle. Every start must therefore be followed by a join before the caller's function object
 * goes away.
 */
#include <windows.h>

#include <stdexcept>

#include "platform.h"

namespace claphost {

const clap::PluginEntry* loadEntry(const char* path, std::string& error) {
    HMODULE library = LoadLibraryA(path);
    if (!library) {
        error = "LoadLibrary failed with error " + std::to_string(GetLastError());
        return nullptr;
    }
    // GetProcAddress answers a function pointer type for any export; this one is data.
    void* entry = reinterpret_cast<void*>(GetProcAddress(library, CLAP_ENTRY_SYMBOL));
    if (!entry) error = std::string("no ") + CLAP_ENTRY_SYMBOL + " in " + path;
    return static_cast<const clap::PluginEntry*>(entry);
}

namespace {
DWORD WINAPI runWork(LPVOID work) {
    (*static_cast<const std::function<void()>*>(work))();
    return 0;
}

HANDLE start(const std::function<void()>& work) {
    // Only the address is passed, not a copy; the const_cast is there because the parameter is a
    // plain void pointer, and runWork restores the const.
    HANDLE thread = CreateThread(nullptr, 0, runWork, const_cast<std::function<void()>*>(&work), 0, nullptr);
    if (!thread) throw std::runtime_error("cannot start a thread");
    return thread;
}

void join(HANDLE thread) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
}  // namespace

// MinGW's win32 thread model has no std::thread.
void onFreshThread(const std::function<void()>& work) { join(start(work)); }

void alongside(const std::function<void()>& other, const std::function<void()>& work) {
    HANDLE thread = start(other);
    try {
        work();
    } catch (...) {
        // The other thread may still be using its function, so wait before unwinding.
        join(thread);
        throw;
    }
    join(thread);
}

}  // namespace claphost
