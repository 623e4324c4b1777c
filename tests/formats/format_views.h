#pragma once
// Each format as its hosts meet it, reduced to what every format must agree
// on: the names and defaults it reports, the text it shows for a value, and
// the block it gives for the same input and settings. Each view talks to its
// library only through that format's entry point.

#include <string>
#include <vector>

namespace formats {

struct ReportedParameter {
    std::string name;
    float defaultValue;
};

struct Reported {
    std::string name, vendor;
    std::vector<ReportedParameter> parameters;
};

// Two channels, each of the same frame count.
struct Block {
    std::vector<float> left, right;
};

struct Settings {
    float soar, unWide;
};

// What a format reports, shows and renders. render makes a new instance on a
// fresh thread, so every format starts from the same noise seeds, sets the
// values and processes `in` as one block (32-bit samples).
struct FormatView {
    const char* format;
    Reported (*reported)();
    // The text shown for each value of each parameter; empty where the format
    // shows none of its own (LV2 hosts print the number themselves).
    std::vector<std::string> (*texts)(const std::vector<float>& values);
    Block (*render)(const Block& in, Settings settings);
};

FormatView vst2View();
FormatView lv2View();
FormatView clapView();
FormatView vst3View();

}  // namespace formats
