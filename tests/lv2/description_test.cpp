// What an LV2 host reads of the bundle through lilv: the bundle loads with
// no warning, and the plug-in is the one the effect's facts describe.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lilv_plugin.h"

namespace {

using lv2test::PortFacts;

TEST(Description, LoadsWithoutWarningAndPassesLilvsCheck) {
    lv2test::LoadedBundle bundle;
    // The warnings go into the message, as they may tell why the plug-in was not found.
    ASSERT_NE(bundle.plugin(), nullptr) << bundle.warnings();
    // Read before the warnings are checked, because lilv loads a plug-in's description when it is
    // first asked about it.
    const lv2test::PluginFacts facts = bundle.facts();
    EXPECT_TRUE(facts.verified);
    EXPECT_EQ(bundle.warnings(), "");
}

// The check above can fail: lilv's complaint about a description it cannot
// read is seen as a warning.
TEST(Description, AFaultyDescriptionShowsAsAWarning) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("quellane-lv2-" + std::to_string(getpid()));
    const fs::path faulty = scratch / "Faulty.lv2";
    fs::create_directories(faulty);
    // The real manifest, so that the bundle is still found and the fault lies in the description
    // alone.
    fs::copy_file(lv2test::kBundle + "manifest.ttl", faulty / "manifest.ttl");
    // The prefix lv2: is never declared, which makes this invalid Turtle. The temporary stream
    // closes at the end of the statement, so the text is on disk before the bundle is loaded.
    std::ofstream(faulty / "quellane.ttl") << "<urn:corvask:quellane> a lv2:Plugin ; .\n";
    {
        // The path ends in a slash, as kBundle does. The block ends the bundle's life before its
        // folder is removed.
        lv2test::LoadedBundle bundle(faulty.string() + "/");
        // Called for its reading alone; the facts are not used.
        bundle.facts();
        EXPECT_NE(bundle.warnings(), "");
    }
    fs::remove_all(scratch);
}

TEST(Description, NamesThePlugin) {
    std::string warnings;
    const lv2test::PluginFacts facts = lv2test::readPluginFacts(&warnings);
    EXPECT_EQ(facts.uri, "urn:corvask:quellane");
    EXPECT_EQ(facts.name, "Quellane");
    EXPECT_EQ(facts.author, "corvask");
    EXPECT_EQ(facts.classUri, "http://lv2plug.in/ns/lv2core#SpatialPlugin");
    EXPECT_EQ(facts.classLabel, "Spatial Plugin");
    // Whole lists are compared, so a feature added to either one fails here too.
    EXPECT_EQ(facts.requiredFeatures, std::vector<std::string>{});
    EXPECT_EQ(facts.optionalFeatures,
              std::vector<std::string>{"http://lv2plug.in/ns/lv2core#hardRTCapable"});
    EXPECT_EQ(warnings, "");
}

// A port that is not an input has to be an output, and one that is not audio a control; the test
// checks both sides of each pair.
struct ExpectedPort {
    const char* symbol;
    const char* name;
    bool input, audio;
    float minimum, maximum, defaultValue;  // NaN: none
};

// NaN does not equal itself, so the limits are compared through same() and not with ==.
const float kNone = NAN;

const ExpectedPort kPorts[] = {
    {"in_l", "Left In", true, true, kNone, kNone, kNone},
    {"in_r", "Right In", true, true, kNone, kNone, kNone},
    {"out_l", "Left Out", false, true, kNone, kNone, kNone},
    {"out_r", "Right Out", false, true, kNone, kNone, kNone},
    {"soar", "Soar", true, false, 0.0f, 1.0f, 0.0f},
    {"un_wide", "Un/Wide", true, false, 0.0f, 1.0f, 0.5f},
};

// Both NaN, or equal.
bool same(float a, float b) { return std::isnan(a) ? std::isnan(b) : a == b; }

TEST(Description, HasTheStereoAudioPortsAndOneControlPerParameter) {
    const lv2test::PluginFacts facts = lv2test::readPluginFacts();
    // Stops on a wrong count, since the loop indexes both lists. The order of kPorts is the order
    // of the port indices.
    ASSERT_EQ(facts.ports.size(), std::size(kPorts));
    for (uint32_t i = 0; i < std::size(kPorts); ++i) {
        const ExpectedPort& want = kPorts[i];
        const PortFacts& port = facts.ports[i];
        SCOPED_TRACE(want.symbol);
        EXPECT_EQ(port.index, i);
        EXPECT_EQ(port.symbol, want.symbol);
        EXPECT_EQ(port.name, want.name);
        EXPECT_EQ(port.input, want.input);
        EXPECT_EQ(port.output, !want.input);
        EXPECT_EQ(port.audio, want.audio);
        EXPECT_EQ(port.control, !want.audio);
        EXPECT_TRUE(same(port.minimum, want.minimum)) << port.minimum;
        EXPECT_TRUE(same(port.maximum, want.maximum)) << port.maximum;
        EXPECT_TRUE(same(port.defaultValue, want.defaultValue)) << port.defaultValue;
    }
}

// The controls are the effect's parameters, as every format reports them.
TEST(Description, ControlsAreTheEffectsParameters) {
    lv2test::LoadedBundle bundle;
    const lv2test::PluginFacts facts = bundle.facts();
    for (const quellane::Parameter& p : quellane::kParameters) {
        SCOPED_TRACE(p.name);
        // Looked up by symbol, so the order of the parameters does not matter here. at() throws if
        // the index is outside the list.
        const PortFacts& port = facts.ports.at(bundle.portIndex(p.symbol));
        EXPECT_EQ(port.name, p.name);
        // Plain equality: a limit that the description lacks would be NaN and fail against any
        // number.
        EXPECT_EQ(port.minimum, p.minimum);
        EXPECT_EQ(port.maximum, p.maximum);
        EXPECT_EQ(port.defaultValue, p.defaultValue);
    }
}

}  // namespace
