// The test host's loader on Windows: LoadLibrary of the DLL the host is told.

#include <windows.h>

#include "plugin_host.h"
#include "plugin_loader.h"

namespace testhost {

namespace {
HMODULE plugin = nullptr;
}

std::string loadPlugin(const char* path) {
    plugin = LoadLibraryA(path);
    return plugin ? std::string() : "LoadLibrary failed with error " + std::to_string(GetLastError());
}

EntryPoint entryPoint(const char* name) {
    if (!plugin) return nullptr;
    // GetProcAddress answers a generic function pointer; the export is an entry point.
    return reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(plugin, name)));
}

}  // namespace testhost
