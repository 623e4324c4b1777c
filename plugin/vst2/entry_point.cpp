// The library's one export, under the two names hosts look for.

#include <new>

#include "abi/vst2/aeffect.h"
#include "abi/vst2/opcodes.h"
#include "quellane.h"

extern "C" __attribute__((visibility("default"))) AEffect* VST_CALL VSTPluginMain(HostCallback host) {
    if (!host || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) {
        return nullptr;
    }
    try {
        return (new Quellane(host))->getAeffect();
    } catch (const std::bad_alloc&) {
        // The new-expression has released whatever was already built.
        return nullptr;
    }
}
