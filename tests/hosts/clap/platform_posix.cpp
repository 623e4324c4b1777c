/*
 * Opens a shared library with the dynamic linker and looks up its entry symbol, which stays valid
 * because the handle is never closed.
 */
#include <dlfcn.h>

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

}  // namespace claphost
