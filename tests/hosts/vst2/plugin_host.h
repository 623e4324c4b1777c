#pragma once
// A minimal host for tests: loads the built plug-in library the way a DAW
// does and talks to it only through its AEffect record. The same host runs
// on Linux and, cross-built, on Windows; only the loading differs.

#include <cstdint>
#include <stdexcept>

#include "abi/vst2/aeffect.h"
#include "abi/vst2/opcodes.h"

namespace testhost {

using EntryPoint = AEffect*(VST_CALL*)(HostCallback);

inline intptr_t VST_CALL answeringHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The library's export of that name, or null. The library is loaded on first
// use and stays loaded for the whole test run, as in a host. Defined by the
// platform's loader.
EntryPoint entryPoint(const char* name = "VSTPluginMain");

// One instance, closed when the test is done with it.
class Effect {
public:
    explicit Effect(HostCallback host = answeringHost) : effect(create(host)) {}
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
    static AEffect* create(HostCallback host) {
        const EntryPoint entry = entryPoint();
        if (!entry) throw std::runtime_error("the plug-in library has no entry point");
        AEffect* created = entry(host);
        if (!created) throw std::runtime_error("entry point answered null");
        return created;
    }

    AEffect* effect;
};

}  // namespace testhost
