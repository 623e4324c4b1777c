/*
 * Builds the caption by asking the plug-in for its name and then, parameter by parameter, for
 * label, name and displayed value, trimming each text before joining them. Control characters are
 * spelled out once, over the joined text.
 */
#include "report/settings_caption.h"

#include "abi/vst2/opcodes.h"
#include "files/replacement_file.h"
#include "host/code_text.h"
#include "host/plugin_instance.h"

namespace render {

namespace {

// Plug-ins pad their texts with spaces to a column width of their own.
std::string trimmed(const std::string& text) {
    // Only spaces count as padding. A text of nothing else becomes empty, which the caption code
    // tests for.
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string settingsCaption(const PluginInstance& plugin, bool doublePrecision) {
    const auto shown = [&plugin](int32_t opcode, int32_t index) { return trimmed(plugin.text(opcode, index)); };
    std::string caption = shown(effGetEffectName, 0);
    // A plug-in that gives no name goes by its file's name.
    if (caption.empty()) {
        caption = nameOf(plugin.path());
    }
    for (int32_t i = 0; i < plugin.parameterCount(); ++i) {
        const std::string label = shown(effGetParamLabel, i);
        caption += (i == 0 ? ": " : ", ") + shown(effGetParamName, i) + " " + shown(effGetParamDisplay, i) +
                   (label.empty() ? "" : " " + label);
    }
    return printable(caption) + (doublePrecision ? "; 64-bit processing" : "; 32-bit processing");
}

}  // namespace render
