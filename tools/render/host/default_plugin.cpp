/*
 * Looks for the plug-in first in the running executable's own folder, then at the path compiled
 * in, and throws with both places named if neither has it.
 */
#include "host/default_plugin.h"

#include <unistd.h>

#include <climits>

#include "render_error.h"

namespace render {

namespace {

constexpr const char* kPluginFileName = "Quellane.so";

std::string executableFolder() {
    char path[PATH_MAX];
    // readlink writes no terminator, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return "";
    }
    std::string executable(path, static_cast<size_t>(length));
    // Cuts from the last slash on: /opt/bin/tool gives /opt/bin, and the caller adds the slash
    // again.
    return executable.substr(0, executable.rfind('/'));
}

// Asks only whether the path exists; a file that is there but cannot be loaded is reported later,
// by PluginInstance.
bool exists(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

}  // namespace

std::string defaultPluginPath() {
    const std::string beside = executableFolder() + "/" + kPluginFileName;
    if (exists(beside)) {
        return beside;
    }
    if (exists(QUELLANE_DEFAULT_PLUGIN)) {
        return QUELLANE_DEFAULT_PLUGIN;
    }
    throw RenderError(std::string("no ") + kPluginFileName + " beside this tool nor at " +
                      QUELLANE_DEFAULT_PLUGIN + "; name a plug-in with --plugin PATH");
}

std::string builtInPluginPath() { return QUELLANE_DEFAULT_PLUGIN; }

}  // namespace render
