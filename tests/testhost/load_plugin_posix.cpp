// The test host's loader on Linux: dlopen of the library built beside the tests.

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "plugin_host.h"

namespace testhost {

EntryPoint entryPoint(const char* name) {
    static void* const handle = [] {
        void* h = dlopen(QUELLANE_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!h) throw std::runtime_error(std::string("cannot load plug-in: ") + dlerror());
        return h;
    }();
    return reinterpret_cast<EntryPoint>(dlsym(handle, name));
}

}  // namespace testhost
