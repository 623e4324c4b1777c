#pragma once
// A minimal host for tests: loads the built plug-in library the way a DAW
// does and talks to it only through its AEffect record.

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "host/aeffect.h"
#include "host/opcodes.h"

namespace testhost {

using EntryPoint = AEffect* (*)(HostCallback);

inline intptr_t answeringHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The library stays loaded for the whole test run, as in a host.
inline void* library() {
    static void* handle = [] {
        void* h = dlopen(QUELLANE_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!h) throw std::runtime_error(std::string("cannot load plug-in: ") + dlerror());
        return h;
    }();
    return handle;
}

inline EntryPoint entryPoint(const char* name = "VSTPluginMain") {
    return reinterpret_cast<EntryPoint>(dlsym(library(), name));
}

// One instance, closed when the test is done with it.
class Effect {
public:
    explicit Effect(HostCallback host = answeringHost) : effect(entryPoint()(host)) {
        if (!effect) throw std::runtime_error("entry point answered null");
    }
    ~Effect() {
        if (effect) close();
    }
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    AEffect* operator->() const { return effect; }
    AEffect* record() const { return effect; }

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) const {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    intptr_t close() {
        const intptr_t answer = dispatch(effClose);
        effect = nullptr;
        return answer;
    }

private:
    AEffect* effect;
};

}  // namespace testhost
