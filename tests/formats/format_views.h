#pragma once
// Each format as its hosts meet it, reduced to what every format must agree
// on: the names and defaults it reports, the text it shows for a value, the
// value its text entry reads, and the block it gives for the same input and
// settings. Each view talks to its library only through that format's entry
// point.

#include <cstdio>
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

// A rendered block, and the value of each parameter that the format reports
// after it: none where the format reports none (LV2's control ports are the
// host's own memory).
struct Rendered {
    Block out;
    std::vector<float> values;
};

// What a format reports, shows, reads and renders.
struct FormatView {
    const char* format;
    Reported (*reported)();
    // The text shown for each value of each parameter; empty where the format
    // shows none of its own (LV2 hosts print the number themselves).
    std::vector<std::string> (*texts)(const std::vector<float>& values);
    // What the format's text entry makes of a text for Un/Wide, in a new
    // instance: "refused", or the value set ("%.9g"); "none" where the format
    // has no text entry.
    std::string (*readText)(const char* text);
    // A new instance on a fresh thread, so every format starts from the same
    // noise seeds, processes `in` in as many calls of equal length as there
    // are settings (32-bit samples), each call's values sent the format's
    // way: VST 2.4's setParameter, VST 3's changes and CLAP's value events at
    // the call's first frame, LV2's control ports.
    Rendered (*render)(const Block& in, const std::vector<Settings>& calls);
};

FormatView vst2View();
FormatView lv2View();
FormatView clapView();
FormatView vst3View();

// The calls' frames: [callStart(i), callStart(i + 1)) of `frames`.
inline size_t callStart(size_t i, size_t calls, size_t frames) { return i * frames / calls; }

// What readText answers: "refused" when nothing was set or written, else the
// value, which the sign of a zero shows too.
inline std::string textAnswer(bool accepted, double value, bool untouched) {
    if (!accepted) return untouched ? "refused" : "refused, yet wrote " + textAnswer(true, value, true);
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace formats
