#include <windows.h>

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

}  // namespace claphost
