#pragma once
// What a CLAP library exports: one constant data object named clap_entry
// (not a function), through which the host reaches everything else.

#include "version.h"

namespace clap {

struct PluginEntry {
    Version clapVersion;  // the interface revision the library was built against
    // Before any other call; pluginPath is the library's own file. After false
    // the host calls nothing more. May come again after deinit, and must be
    // survived when repeated (a wrapper and its host may both call it).
    bool(CLAP_CALL* init)(const char* pluginPath);
    void(CLAP_CALL* deinit)();
    // Any thread, concurrently; null for an unknown factory. Never freed.
    const void*(CLAP_CALL* getFactory)(const char* factoryId);
};

// The name the host looks the entry up by.
#define CLAP_ENTRY_SYMBOL "clap_entry"

inline constexpr const char* kPluginFactoryId = "clap.plugin-factory";

}  // namespace clap
