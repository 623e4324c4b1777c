#pragma once
// The options of quellane-render, parsed and checked before anything is
// loaded or opened.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/parameter_setting.h"
#include "files/sound_file.h"

namespace render {

struct Options {
    std::string plugin;  // empty: the default plug-in
    std::string input;   // input and output are both set, or both empty
    std::string output;
    bool doublePrecision = false;
    int32_t blockSize = 512;
    std::optional<SampleFormat> sampleFormat;
    std::vector<ParameterSetting> parameters;  // in the order given
    std::string loadPreset;
    std::string savePreset;
    std::string reportPicture;  // --report: the table on stdout and this picture
    std::string analyze;        // --analyze: the one file measured, nothing rendered
    bool info = false;
    bool help = false;
    bool version = false;

    bool renders() const { return !input.empty(); }
    bool analyzes() const { return !analyze.empty(); }
};

// Throws UsageError for anything it cannot make sense of.
Options parseCommandLine(int argc, const char* const* argv);

extern const std::string kUsage;
extern const std::string kVersionLine;  // "quellane-render 1.0.0\n", from the build

}  // namespace render
