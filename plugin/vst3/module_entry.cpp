// What the module exports: the factory, and the entry and exit calls each
// platform's hosts make around loading and unloading it. Nothing else.

#include "factory.h"

#if defined(_WIN32)
#define QUELLANE_EXPORT extern "C" __declspec(dllexport)
#else
#define QUELLANE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

QUELLANE_EXPORT vst3::IPluginFactory* PLUGIN_API GetPluginFactory() {
    return &quellane::vst3shell::Factory::counted();
}

// Nothing to set up or tear down: the factory is static and instances are
// freed by their last release.
#if defined(_WIN32)
QUELLANE_EXPORT bool InitDll() { return true; }
QUELLANE_EXPORT bool ExitDll() { return true; }
#else
QUELLANE_EXPORT bool ModuleEntry(void* /*libraryHandle*/) { return true; }
QUELLANE_EXPORT bool ModuleExit() { return true; }
#endif
