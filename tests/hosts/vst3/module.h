#pragma once
// A VST 3 module loaded as a host loads it: the platform's loader, the
// module's entry call, then its factory; the exit call and unloading at the
// end. Only the loading differs between Linux and Windows.

#include <string>

#include "counted.h"
#include "abi/vst3/plugin_factory.h"

namespace vst3host {

class Module {
public:
    Module() = default;
    ~Module() { close(); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Loads the binary and calls its entry; an empty text, or why it failed.
    std::string open(const std::string& binary);
    // The factory's counted reference (the caller releases it), or null.
    vst3::IPluginFactory* factory() const;
    // Calls the module's exit and unloads it; answers what the exit answered.
    bool close();

    // The export of that name, or null (platform code).
    void* symbol(const char* name) const;

private:
    void* handle = nullptr;
    bool entered = false;
};

// A module with its factory, held for as long as a test needs them.
struct LoadedModule {
    Module module;
    Ptr<vst3::IPluginFactory> factory;
    // An empty text, or why the module or its factory could not be had.
    std::string open(const std::string& binary);
};

}  // namespace vst3host
