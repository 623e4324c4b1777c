/*
 * Turns the argument list into Options or throws a UsageError that says what is wrong. One pass
 * sorts the words into files and options and parses each value as it is met, so a bad value throws
 * even when --help follows it. Only after that pass is the combination judged: help and version
 * first, then analysis, then rendering and --info. The last checks keep two kinds of output from
 * mixing on standard output.
 */
#include "command_line.h"

#include <algorithm>
#include <iterator>

#include "host/default_plugin.h"
#include "effect/facts.h"
#include "render_error.h"

namespace render {

const std::string kVersionLine = std::string("quellane-render ") + quellane::kVersion + "\n";

// Put together before main runs, because the default path comes from a call.
const std::string kUsage = std::string(
    "usage: quellane-render [options] INPUT OUTPUT\n"
    "       quellane-render [options] --info\n"
    "       quellane-render --analyze FILE [--report PICTURE.png]\n"
    "Renders an audio file (WAV, AIFF, FLAC) through a VST 2.4 plug-in.\n"
    "  --plugin PATH        the plug-in library (default: Quellane.so beside this tool,\n"
    "                       else ") + builtInPluginPath() + ")\n"
    "  --param NAME=VALUE   sets a parameter by its name or index to a value in 0..1\n"
    "  --precision 32|64    the plug-in's 32-bit (default) or 64-bit processing\n"
    "  --block N            frames per block (default 512)\n"
    "  --format F           output samples: int16, int24, float32 or float64\n"
    "                       (default: as the input)\n"
    "  --load-preset FILE   restores a .fxp program file before rendering\n"
    "  --save-preset FILE   saves the plug-in's state as a .fxp program file\n"
    "  --info               prints what the plug-in tells a host\n"
    "  --report PICTURE.png prints the stereo image of input and output as a table\n"
    "                       and draws it as a picture\n"
    "  --analyze FILE       prints the stereo image of one file, rendering nothing\n"
    "  --version            prints the tool's version\n"
    "OUTPUT may be - (standard output), a device or a FIFO: written straight through.\n";

namespace {

// 1048576 frames, a number of 7 digits; parseBlockSize relies on that length.
constexpr int32_t kLargestBlock = 1 << 20;

// Must agree with the chain of branches in parseCommandLine: an option missing here is refused as
// unknown, and one without a branch there would have its value dropped silently.
const char* const kValueOptions[] = {"--plugin",      "--param",       "--precision",
                                     "--block",       "--format",      "--load-preset",
                                     "--save-preset", "--report",      "--analyze"};

// Expects the bare name, with any "=value" already cut off.
bool takesValue(const std::string& option) {
    return std::find(std::begin(kValueOptions), std::end(kValueOptions), option) !=
           std::end(kValueOptions);
}

// Every option with a value holds one, but --param, which adds one setting each time.
void checkGivenOnce(const std::string& option, std::vector<std::string>& given) {
    if (option == "--param") {
        return;
    }
    // Even the same value given twice is refused.
    if (std::find(given.begin(), given.end(), option) != given.end()) {
        throw UsageError(option + " is given twice; it takes one value (see --help)");
    }
    given.push_back(option);
}

int32_t parseBlockSize(const std::string& text) {
    // Digits only, so signs, spaces and "1e3" are refused, and std::stoi below always finds a
    // number.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError("--block wants a number of frames, not '" + text + "'");
    }
    // Counts the digits without leading zeros: "000512" has 3. In "000" nothing is found, std::min
    // turns that into the full length, and the count is 0.
    const size_t digits = text.size() - std::min(text.find_first_not_of('0'), text.size());
    // More than 7 digits is above the limit in any case and could overflow std::stoi, so a value
    // just over the limit stands in and the range test refuses it.
    const int32_t frames = digits > 7 ? kLargestBlock + 1 : std::stoi(text);
    if (frames < 1 || frames > kLargestBlock) {
        throw UsageError("--block must lie within 1.." + std::to_string(kLargestBlock) + ", not " + text);
    }
    return frames;
}

// True means 64-bit processing. The text must match exactly, so "064" is refused.
bool parsePrecision(const std::string& text) {
    if (text == "32") {
        return false;
    }
    if (text == "64") {
        return true;
    }
    throw UsageError("--precision wants 32 or 64, not '" + text + "'");
}

}  // namespace

Options parseCommandLine(int argc, const char* const* argv) {
    Options options;
    std::vector<std::string> files;
    bool onlyFiles = false;  // after "--", for file names that start with dashes
    std::string renderOption;  // the last option that only a render or --info takes
    std::vector<std::string> given;  // the options with a value seen so far
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Only two dashes at the very start make an option. A single "-" is thus a file name,
        // which OUTPUT needs for standard output.
        if (onlyFiles || option.rfind("--", 0) != 0) {
            files.push_back(option);
            continue;
        }
        // Only the first "--" is dropped; a second one counts as a file name.
        if (option == "--") {
            onlyFiles = true;
            continue;
        }
        // The options without a value match only as whole words: "--info=1" falls through and is
        // refused as unknown.
        if (option == "--info") {
            options.info = true;
            renderOption = option;
            continue;
        }
        if (option == "--help") {
            options.help = true;
            continue;
        }
        if (option == "--version") {
            options.version = true;
            continue;
        }
        // Every other option takes a value, as "--name value" or "--name=value".
        std::string value;
        // Splits at the first equals sign, so "--param=width=0.5" gives the option --param and the
        // value "width=0.5".
        const size_t equals = option.find('=');
        if (equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        // Tested before a value is fetched, so a misspelt option at the end is called unknown
        // rather than short of a value.
        if (!takesValue(option)) {
            throw UsageError("unknown option " + option + " (see --help)");
        }
        if (equals == std::string::npos) {
            if (i + 1 == argc) {
                throw UsageError(option + " wants a value");
            }
            // The next word is taken whatever it looks like, even one that starts with dashes, and
            // the loop then skips it.
            value = argv[++i];
        }
        // By now both spellings are cut to the bare name, so "--block 64 --block=128" counts as
        // given twice.
        checkGivenOnce(option, given);
        if (option == "--plugin") {
            options.plugin = value;
        } else if (option == "--param") {
            options.parameters.push_back(parseParameterSetting(value));
        } else if (option == "--precision") {
            options.doublePrecision = parsePrecision(value);
        } else if (option == "--block") {
            options.blockSize = parseBlockSize(value);
        } else if (option == "--format") {
            options.sampleFormat = parseSampleFormat(value);
        } else if (option == "--load-preset") {
            options.loadPreset = value;
        } else if (option == "--save-preset") {
            options.savePreset = value;
        } else if (option == "--report") {
            options.reportPicture = value;
            // Skips the note in renderOption, because a report goes with --analyze as well as with
            // a render.
            continue;
        } else if (option == "--analyze") {
            options.analyze = value;
            continue;
        }
        // Remembers an option that --analyze has no use for. In "--analyze a.wav --block 64" the
        // refusal below then names --block.
        renderOption = option;
    }
    // Comes before the checks on files, so that --help alone is not answered with "nothing to do".
    if (options.help || options.version) {
        return options;
    }
    if (options.analyzes()) {
        if (!files.empty() || !renderOption.empty()) {
            throw UsageError("--analyze FILE renders nothing and takes no " +
                             (files.empty() ? renderOption : std::string("INPUT or OUTPUT")) +
                             " (see --help)");
        }
        if (options.reportPicture == "-") {
            throw UsageError("the report's table and its picture cannot both go to standard output");
        }
        return options;
    }
    // Either both files or none: one or three are refused, and none is enough only with --info or
    // --save-preset.
    if (files.size() == 2) {
        options.input = files[0];
        options.output = files[1];
    } else if (!files.empty()) {
        throw UsageError("wants an INPUT and an OUTPUT file (see --help)");
    } else if (!options.info && options.savePreset.empty()) {
        throw UsageError("nothing to do: give INPUT and OUTPUT, --info or --save-preset (see --help)");
    }
    if (!options.reportPicture.empty() && !options.renders()) {
        throw UsageError("--report needs INPUT and OUTPUT, or --analyze FILE (see --help)");
    }
    if (options.info && (options.output == "-" || options.savePreset == "-")) {
        throw UsageError("--info and a file cannot both go to standard output");
    }
    // The table itself goes to standard output, so no audio, preset or picture may go there with
    // it.
    if (!options.reportPicture.empty() &&
        (options.output == "-" || options.savePreset == "-" || options.reportPicture == "-")) {
        throw UsageError("the report's table and a file cannot both go to standard output");
    }
    return options;
}

}  // namespace render
