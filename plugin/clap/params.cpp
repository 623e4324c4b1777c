// The two parameters: their table from the effect's facts, their text as
// every format shows it.

#include <cstring>

#include "block_process.h"
#include "effect/facts.h"
#include "effect/parameter_range.h"
#include "effect/parameter_text.h"
#include "instance.h"

namespace quellane::clap_shell {

namespace {

bool isParam(clap::Id id) { return id < static_cast<clap::Id>(kParameterCount); }

uint32_t CLAP_CALL count(const clap::Plugin*) { return kParameterCount; }

bool CLAP_CALL getInfo(const clap::Plugin*, uint32_t index, clap::ParamInfo* info) {
    if (!isParam(index) || !info) return false;
    const Parameter& p = kParameters[index];
    std::memset(info, 0, sizeof *info);
    info->id = static_cast<clap::Id>(p.index);
    info->flags = clap::kParamIsAutomatable;
    std::strncpy(info->name, p.name, clap::kNameSize - 1);
    info->minValue = p.minimum;
    info->maxValue = p.maximum;
    info->defaultValue = p.defaultValue;
    return true;
}

// Main thread, while processing too: the engine's values are atomics.
bool CLAP_CALL getValue(const clap::Plugin* plugin, clap::Id id, double* value) {
    if (!isParam(id) || !value) return false;
    *value = instanceOf(plugin).engine.parameter(static_cast<int>(id));
    return true;
}

// The value as the engine would hold it: limited, a float, and none for a
// NaN. A text longer than the buffer is cut, and always ended.
bool CLAP_CALL valueToText(const clap::Plugin*, clap::Id id, double value, char* text,
                           uint32_t capacity) {
    float held;
    if (!isParam(id) || !text || capacity == 0 || !limitToRange(kParameters[id], value, held)) return false;
    const ParameterText display = parameterDisplay(held);
    const std::size_t length = std::strlen(display.chars);
    const std::size_t kept = length < capacity ? length : capacity - 1;
    std::memcpy(text, display.chars, kept);
    text[kept] = '\0';
    return true;
}

// The value the engine would take for the number the text reads, so a host
// that sends it as an event sends a value in range.
bool CLAP_CALL textToValue(const clap::Plugin*, clap::Id id, const char* text, double* value) {
    float parsed, held;
    if (!isParam(id) || !value || !parseParameterValue(text, parsed) || !limitToRange(kParameters[id], parsed, held)) {
        return false;
    }
    *value = held;
    return true;
}

void CLAP_CALL flush(const clap::Plugin* plugin, const clap::InputEvents* in,
                     const clap::OutputEvents*) {
    applyEvents(instanceOf(plugin).engine, in);
}

}  // namespace

const clap::PluginParams kParams = {count, getInfo, getValue, valueToText, textToValue, flush};

}  // namespace quellane::clap_shell
