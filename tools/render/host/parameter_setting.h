#pragma once
// "--param NAME=VALUE": a parameter chosen by the plug-in's own name or by
// index, and a value in the interface's normalised range 0..1.

#include <cstdint>
#include <string>

namespace render {

class PluginInstance;

struct ParameterSetting {
    std::string key;  // a parameter name, or an index
    float value;
};

// Throws UsageError for text without '=', or a value that is not a number
// within 0..1.
ParameterSetting parseParameterSetting(const std::string& text);

// The index `key` names: an exact parameter name first, else a decimal index
// below the plug-in's count. Throws UsageError, listing the names, if none.
int32_t resolveParameter(const PluginInstance& plugin, const std::string& key);

}  // namespace render
