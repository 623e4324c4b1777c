// The test host's loader on Linux: dlopen of the library built beside the
// tests (QUELLANE_PLUGIN_PATH), or of the one a console test program is
// given (loadPlugin).

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "plugin_host.h"
#include "plugin_loader.h"

namespace testhost {

namespace {
void* plugin = nullptr;
}

std::string loadPlugin(const char* path) {
    plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    return plugin ? std::string() : std::string("dlopen failed: ") + dlerror();
}

EntryPoint entryPoint(const char* name) {
#if defined(QUELLANE_PLUGIN_PATH)
    static const bool loaded = [] {
        const std::string error = loadPlugin(QUELLANE_PLUGIN_PATH);
        if (!error.empty()) throw std::runtime_error("cannot load plug-in: " + error);
        return true;
    }();
    (void)loaded;
#endif
    if (!plugin) return nullptr;
    return reinterpret_cast<EntryPoint>(dlsym(plugin, name));
}

}  // namespace testhost
