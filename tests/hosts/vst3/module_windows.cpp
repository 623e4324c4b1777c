// The module loader on Windows: LoadLibrary, then InitDll if the module has it.

#include <windows.h>

#include "module.h"

namespace vst3host {

std::string Module::open(const std::string& binary) {
    close();
    handle = LoadLibraryA(binary.c_str());
    if (!handle) return "LoadLibrary failed with error " + std::to_string(GetLastError());
    const auto entry = reinterpret_cast<vst3::ModuleExitProc>(symbol("InitDll"));
    if (entry && !entry()) return "InitDll answered false";
    entered = true;
    return {};
}

void* Module::symbol(const char* name) const {
    // GetProcAddress answers a generic function pointer; callers know its type.
    return handle ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name)) : nullptr;
}

bool Module::close() {
    bool answer = true;
    if (entered) {
        const auto exitCall = reinterpret_cast<vst3::ModuleExitProc>(symbol("ExitDll"));
        if (exitCall) answer = exitCall();
        entered = false;
    }
    if (handle) FreeLibrary(static_cast<HMODULE>(handle));
    handle = nullptr;
    return answer;
}

}  // namespace vst3host
