// quellane-lv2-describe BUNDLE_FOLDER BINARY_FILE_NAME
// Writes the bundle's manifest.ttl and quellane.ttl from the effect's facts
// and the binary's port layout, so the description cannot disagree with them.

#include <lv2/core/lv2.h>

#include <cstdio>
#include <string>

#include "effect/facts.h"
#include "plugin/lv2/ports.h"

namespace {

using namespace quellane;

// Both files open with these declarations, so a prefix used in either text must be declared here.
// LV2_CORE_PREFIX is a string macro, joined to its neighbours by literal concatenation.
const char* const kPrefixes =
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <" LV2_CORE_PREFIX "> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n";

// Quotes a text for Turtle: a"b becomes "a\"b". Only quotes and backslashes are escaped, so the
// text must be a single line, since this form of Turtle string cannot hold a raw line break.
std::string literal(const char* text) {
    std::string quoted = "\"";
    for (const char* c = text; *c; ++c) {
        if (*c == '"' || *c == '\\') quoted += '\\';
        quoted += *c;
    }
    return quoted + "\"";
}

// A Turtle decimal that reads back as the same float.
std::string decimal(float value) {
    char text[32];
    // Nine significant digits identify any finite float: 0.1f is written 0.100000001 and reads
    // back to the same bits.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    std::string number = text;
    // A whole value prints without a point, and Turtle would read 1 as an integer, so it becomes
    // 1.0. A number with an exponent, such as 1e+10, must stay as it is, because 1e+10.0 is not a
    // number.
    if (number.find_first_of(".e") == std::string::npos) number += ".0";
    return number;
}

// Leaves the bracket open, so that control ports can add their range; the caller must close it.
std::string port(uint32_t index, const char* direction, const char* kind, const char* symbol,
                 const char* name) {
    return "[\n        a lv2:" + std::string(direction) + " , lv2:" + kind +
           " ;\n        lv2:index " + std::to_string(index) + " ;\n        lv2:symbol " +
           literal(symbol) + " ;\n        lv2:name " + literal(name);
}

std::string ports() {
    std::string text;
    // Puts the comma before every port but the first, as Turtle separates the objects of one
    // property.
    const auto next = [&text](const std::string& port) {
        text += (text.empty() ? "" : " , ") + port;
    };
    for (int c = 0; c < kInputs; ++c) {
        next(port(lv2::kFirstAudioInput + c, "InputPort", "AudioPort", kInputChannels[c].symbol,
                  kInputChannels[c].name) + "\n    ]");
    }
    for (int c = 0; c < kOutputs; ++c) {
        next(port(lv2::kFirstAudioOutput + c, "OutputPort", "AudioPort", kOutputChannels[c].symbol,
                  kOutputChannels[c].name) + "\n    ]");
    }
    for (const Parameter& p : kParameters) {
        // Numbered by p.index, not by loop position, because the instance finds its controls by
        // the same sum. With two inputs and two outputs, parameter 1 is port 5.
        next(port(lv2::kFirstControl + p.index, "InputPort", "ControlPort", p.symbol, p.name) +
             " ;\n        lv2:default " + decimal(p.defaultValue) + " ;\n        lv2:minimum " +
             decimal(p.minimum) + " ;\n        lv2:maximum " + decimal(p.maximum) + "\n    ]");
    }
    return text;
}

// LV2 versions have no major number (it is part of the URI): "1.2.3" gives 2 and 3.
bool minorAndMicro(int& minor, int& micro) {
    int major;
    // All three numbers must convert: "1.2" gives two and is refused. Text after the third number
    // is not looked at.
    return std::sscanf(kVersion, "%d.%d.%d", &major, &minor, &micro) == 3;
}

// The binary's name goes in unescaped as a relative IRI, so it must hold no space or angle
// bracket. The seeAlso name must match the second file main writes.
std::string manifest(const std::string& binary) {
    return std::string(kPrefixes) + "<" + ids::kLv2Uri + ">\n    a lv2:Plugin ;\n    lv2:binary <" +
           binary + "> ;\n    rdfs:seeAlso <quellane.ttl> .\n";
}

// A doap:Project too: that is what doap:maintainer describes.
std::string description(int minor, int micro) {
    // The subject must be the same URI as in the manifest, or hosts could not join the two files'
    // statements.
    return std::string(kPrefixes) + "<" + ids::kLv2Uri + ">\n    a lv2:Plugin , lv2:SpatialPlugin , doap:Project ;\n" +
           "    doap:name " + literal(kEffectName) + " ;\n" +
           "    doap:maintainer [\n        foaf:name " + literal(kVendor) + "\n    ] ;\n" +
           "    doap:license <https://spdx.org/licenses/MIT> ;\n" +
           "    rdfs:comment " + literal(kDescription) + " ;\n" +
           "    lv2:minorVersion " + std::to_string(minor) + " ;\n" +
           "    lv2:microVersion " + std::to_string(micro) + " ;\n" +
           "    lv2:optionalFeature lv2:hardRTCapable ;\n" +
           "    lv2:port " + ports() + " .\n";
}

bool write(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing comes first in the test, so the file is closed even after a short write. It also
    // flushes the buffer, so a full disk may show only here.
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quellane-lv2-describe BUNDLE_FOLDER BINARY_FILE_NAME\n");
        return 2;
    }
    int minor = 0, micro = 0;
    // Checked before anything is written, so a bad version leaves no half-made bundle.
    if (!minorAndMicro(minor, micro)) {
        std::fprintf(stderr, "quellane-lv2-describe: the version %s is not MAJOR.MINOR.MICRO\n", kVersion);
        return 1;
    }
    const std::string folder = argv[1];
    // Both texts are built before the first file is opened. The folder must already exist, and a
    // failure on the second file leaves the first in place.
    for (const auto& [name, text] : {std::pair{"manifest.ttl", manifest(argv[2])},
                                     std::pair{"quellane.ttl", description(minor, micro)}}) {
        if (!write(folder + "/" + name, text)) {
            std::fprintf(stderr, "quellane-lv2-describe: cannot write %s/%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
