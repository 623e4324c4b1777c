/*
 * Prints a plug-in's description as aligned lines of text. Some values are read straight from the
 * AEffect record, others are asked of the running effect through dispatch and text, so the plug-in
 * must already be open. The helpers turn raw flags, categories and answers into words but keep the
 * number beside a flag or category, so that an unfamiliar value still shows.
 */
#include "host/effect_info.h"

#include <iomanip>
#include <iterator>
#include <string>

#include "host/code_text.h"
#include "abi/vst2/effect_flags.h"
#include "abi/vst2/opcodes.h"
#include "host/plugin_instance.h"

namespace render {

namespace {

struct FlagName {
    int32_t flag;
    const char* name;
};

// flagNames prints names in this order; a flag missing here still shows, among the unnamed bits.
const FlagName kFlagNames[] = {
    {effFlagsHasEditor, "effFlagsHasEditor"},
    {effFlagsCanReplacing, "effFlagsCanReplacing"},
    {effFlagsProgramChunks, "effFlagsProgramChunks"},
    {effFlagsIsSynth, "effFlagsIsSynth"},
    {effFlagsNoSoundInStop, "effFlagsNoSoundInStop"},
    {effFlagsCanDoubleReplacing, "effFlagsCanDoubleReplacing"},
};

// Indexed by the category number the plug-in answers, so the order is fixed: 1 is "effect", 11 is
// "generator".
const char* const kCategoryNames[] = {
    "unknown", "effect", "synth", "analysis", "mastering", "spatializer",
    "room effect", "surround effect", "restoration", "offline process", "shell", "generator",
};

// The capability questions hosts usually ask an effect.
const char* const kCanDoQuestions[] = {
    "plugAsChannelInsert", "plugAsSend", "mixDryWet", "x1in1out", "x1in2out", "x2in1out",
    "x2in2out", "bypass", "offline", "noRealTime", "receiveVstEvents", "receiveVstMidiEvent",
    "receiveVstTimeInfo", "sendVstEvents", "sendVstMidiEvent", "midiProgramNames",
};

std::string flagNames(int32_t flags) {
    std::string names;
    // Starts with every bit set in flags and loses each one that gets a name, so what is left at
    // the end is what the table doesn't know.
    int32_t rest = flags;
    for (const FlagName& f : kFlagNames) {
        if ((flags & f.flag) != 0) {
            names += " " + std::string(f.name);
            rest &= ~f.flag;
        }
    }
    if (rest != 0) {
        names += " and unnamed bits " + hexCode(rest);
    }
    // "(none)" appears only for flags of zero, as unnamed bits also add to names.
    return hexCode(flags) + (names.empty() ? " (none)" : names);
}

std::string categoryName(intptr_t category) {
    // Signed, so that a negative answer compares as negative and fails the range check below
    // instead of becoming a huge index. 1 gives "1 (effect)", 12 gives "12 (not a known
    // category)".
    const intptr_t count = static_cast<intptr_t>(std::size(kCategoryNames));
    return std::to_string(category) + " (" +
           (category >= 0 && category < count ? kCategoryNames[category] : "not a known category") +
           ")";
}

// Only the sign counts. Zero is also what an effect usually returns for a request it doesn't
// handle, hence "don't know" and not "no".
const char* answerName(intptr_t answer) {
    return answer > 0 ? "yes" : answer < 0 ? "no" : "don't know";
}

// Quoted, so that empty and space-padded texts show as what they are.
std::string quoted(const std::string& text) { return "\"" + printable(text) + "\""; }

}  // namespace

void printEffectInfo(const PluginInstance& plugin, std::ostream& out) {
    const AEffect& effect = plugin.effect();
    out << "plug-in         " << printable(plugin.path()) << "\n"
        << "effect name     " << quoted(plugin.text(effGetEffectName)) << "\n"
        << "vendor          " << quoted(plugin.text(effGetVendorString)) << "\n"
        << "product         " << quoted(plugin.text(effGetProductString)) << "\n"
        << "vendor version  " << plugin.dispatch(effGetVendorVersion) << "\n"
        << "unique ID       '" << fourCharacters(effect.uniqueID) << "' " << hexCode(effect.uniqueID)
        << "\n"
        << "version         " << effect.version << "\n"
        << "VST version     " << plugin.dispatch(effGetVstVersion) << "\n"
        << "inputs          " << effect.numInputs << "\n"
        << "outputs         " << effect.numOutputs << "\n"
        << "flags           " << flagNames(effect.flags) << "\n"
        << "category        " << categoryName(plugin.dispatch(effGetPlugCategory)) << "\n"
        << "programs        " << effect.numPrograms << "\n"
        << "latency         " << effect.initialDelay << " frames\n"
        << "parameters      " << effect.numParams << "\n";
    // parameterCount turns a negative count into 0, so the loop is skipped then, while the
    // "parameters" line above shows the record's number as it stands.
    for (int32_t i = 0; i < plugin.parameterCount(); ++i) {
        out << "  " << i << "  name " << quoted(plugin.text(effGetParamName, i)) << "  label "
            << quoted(plugin.text(effGetParamLabel, i)) << "  display "
            << quoted(plugin.text(effGetParamDisplay, i)) << "  value " << plugin.parameter(i)
            << "\n";
    }
    out << "canDo\n";
    for (const char* question : kCanDoQuestions) {
        std::string text = question;  // the plug-in gets its own writable copy
        // setw lasts for one item but left stays set on the stream, so right puts the alignment
        // back for the caller. The longest question has 19 characters, which 21 columns hold with
        // room to spare.
        out << "  " << std::left << std::setw(21) << question << std::right << " "
            << answerName(plugin.dispatch(effCanDo, 0, 0, text.data())) << "\n";
    }
}

}  // namespace render
