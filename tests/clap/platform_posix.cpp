/*
 * Loads the library through dlopen and runs work on std::thread, joining before each call returns
 * or throws, so no thread outlives its caller's captured variables.
 */
#include <dlfcn.h>

#include <thread>

#include "platform.h"

namespace claphost {

const clap::PluginEntry* loadEntry(const char* path, std::string& error) {
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = dlerror();
        return nullptr;
    }
    void* entry = dlsym(library, CLAP_ENTRY_SYMBOL);
    if (!entry) error = std::string("no ") + CLAP_ENTRY_SYMBOL + " in " + path;
    return static_cast<const clap::PluginEntry*>(entry);
}

void onFreshThread(const std::function<void()>& work) { std::thread(work).join(); }

void alongside(const std::function<void()>& other, const std::function<void()>& work) {
    std::thread thread(other);
    try {
        work();
    } catch (...) {
        // Destroying a joinable std::thread calls std::terminate, so join before the exception
        // leaves.
        thread.join();
        throw;
    }
    thread.join();
}

}  // namespace claphost
