// The module loader on Linux: dlopen, then ModuleEntry with the handle.

#include <dlfcn.h>

#include "module.h"

namespace vst3host {

std::string Module::open(const std::string& binary) {
    close();
    handle = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::string("cannot load: ") + dlerror();
    const auto entry = reinterpret_cast<vst3::ModuleEntryProc>(symbol("ModuleEntry"));
    const auto exitCall = reinterpret_cast<vst3::ModuleExitProc>(symbol("ModuleExit"));
    // Both exports must exist before the entry runs, so close can call ModuleExit without a null
    // check once entered is set.
    if (!entry || !exitCall) return "the module lacks ModuleEntry or ModuleExit";
    if (!entry(handle)) return "ModuleEntry answered false";
    // Set only after the entry succeeds: when it answers false, close still unloads the library
    // but skips ModuleExit.
    entered = true;
    return {};
}

void* Module::symbol(const char* name) const { return handle ? dlsym(handle, name) : nullptr; }

bool Module::close() {
    // Stays the answer when no exit call is due, as on a second close.
    bool answer = true;
    if (entered) {
        answer = reinterpret_cast<vst3::ModuleExitProc>(symbol("ModuleExit"))();
        entered = false;
    }
    if (handle) dlclose(handle);
    handle = nullptr;
    return answer;
}

}  // namespace vst3host
