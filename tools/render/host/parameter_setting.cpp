#include "host/parameter_setting.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "abi/vst2/opcodes.h"
#include "host/plugin_instance.h"
#include "render_error.h"

namespace render {

namespace {

// A whole decimal number, nothing before or after it. One too small for a
// double's normal range (1e-320) is still a number: strtod says ERANGE and
// gives it as near as it can.
bool parseNumber(const std::string& text, double& number) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    number = std::strtod(text.c_str(), &end);
    const bool underflow = errno == ERANGE && std::fabs(number) <= DBL_MIN;
    return (errno == 0 || underflow) && end != text.c_str() && *end == '\0' && std::isfinite(number);
}

bool parseIndex(const std::string& text, int32_t count, int32_t& index) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 9) {
        return false;
    }
    index = std::stoi(text);
    return index < count;
}

}  // namespace

ParameterSetting parseParameterSetting(const std::string& text) {
    // Split at the last '=': a name may hold one, a number never does.
    const size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        throw UsageError("--param wants NAME=VALUE or INDEX=VALUE, not '" + text + "'");
    }
    const std::string key = text.substr(0, equals);
    const std::string valueText = text.substr(equals + 1);
    double value = 0;
    if (!parseNumber(valueText, value)) {
        throw UsageError("parameter " + key + ": '" + valueText + "' is not a number");
    }
    if (value < 0.0 || value > 1.0) {
        throw UsageError("parameter " + key + ": " + valueText + " lies outside 0..1");
    }
    return {key, static_cast<float>(value)};
}

int32_t resolveParameter(const PluginInstance& plugin, const std::string& key) {
    std::string names;
    for (int32_t i = 0; i < plugin.parameterCount(); ++i) {
        const std::string name = plugin.text(effGetParamName, i);
        if (name == key) {
            return i;
        }
        names += (i == 0 ? "" : ", ") + name;
    }
    int32_t index = 0;
    if (parseIndex(key, plugin.parameterCount(), index)) {
        return index;
    }
    throw UsageError("unknown parameter '" + key + "' (the plug-in has " +
                     (names.empty() ? std::string("none") : names) + ")");
}

}  // namespace render
