// lilv's own programs on the bundle in the build tree, found through
// LV2_PATH as a user would: lv2info shows the plug-in, and lv2apply renders a
// file to the same bits as quellane-render gives through the VST 2.4 library.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "effect/facts.h"
#include "tests/render/sound_files.h"
#include "tests/render/tool_run.h"

namespace {

using rendertest::runTool;
using rendertest::Sound;

// Only the bundle's folder: what a user trying the build in place sets.
const rendertest::Environment kBuildPath = {{"LV2_PATH", QUELLANE_LV2_FOLDER}};

// The exact URI is asked for, with the build's folder alone on the path, and even a successful run
// must print nothing to the error stream.
TEST(Lv2info, ShowsThePluginWithoutAWarning) {
    const rendertest::ToolRun run = runTool(LV2INFO, {quellane::ids::kLv2Uri}, kBuildPath);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // \s+ also matches line ends, so the patterns for soar and un_wide each follow one port from
    // its symbol to its default. A right number under another port does not satisfy them.
    for (const char* line : {R"(Name:\s+Quellane)", R"(Author:\s+corvask)",
                             R"(Optional Features:\s+http://lv2plug.in/ns/lv2core#hardRTCapable)",
                             R"(Symbol:\s+in_l)", R"(Symbol:\s+in_r)", R"(Symbol:\s+out_l)", R"(Symbol:\s+out_r)",
                             R"(Symbol:\s+soar\s+Name:\s+Soar\s+Minimum:\s+0\.000000\s+Maximum:\s+1\.000000\s+Default:\s+0\.000000)",
                             R"(Symbol:\s+un_wide\s+Name:\s+Un/Wide\s+Minimum:\s+0\.000000\s+Maximum:\s+1\.000000\s+Default:\s+0\.500000)"}) {
        EXPECT_TRUE(std::regex_search(run.out, std::regex(line))) << line << " not in:\n" << run.out;
    }
}

// The class's name comes from the LV2 core's description, which a host
// finds only in its system folder.
TEST(Lv2info, NamesTheClassWithTheSystemFolderOnThePath) {
    // Both folders, joined by a colon as in other search paths. Here the error output is shown on
    // failure but not required to be empty.
    const rendertest::ToolRun run = runTool(
        LV2INFO, {quellane::ids::kLv2Uri}, {{"LV2_PATH", std::string(QUELLANE_LV2_FOLDER) + ":" + LV2_FOLDER}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(Class:\s+Spatial Plugin)"))) << run.out;
}

// The values stand in the order of quellane::kParameters, by which the test pairs them with
// symbols and names, so there may not be more of them than parameters.
struct Setting {
    const char* name;
    std::vector<float> values;  // one a parameter; none: the defaults
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

const Setting kSettings[] = {
    {"defaults", {}},
    {"soar_0_3_un_wide_0_8", {0.3f, 0.8f}},
    {"soar_1_un_wide_0", {1.0f, 0.0f}},
};

// Nine significant digits are enough to read back any 32-bit float exactly: 0.3f becomes
// 0.300000012. With the stream's usual six, some values would reach the programs changed.
std::string valueText(float value) {
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

// Where two renderings first differ, and how many samples do.
std::string difference(const Sound& a, const Sound& b) {
    std::ostringstream out;
    // Sounds of different shape cannot be compared sample by sample, so both shapes are the
    // answer. The file format is not looked at here; the test checks it separately.
    if (a.channels != b.channels || a.frames() != b.frames() || a.sampleRate != b.sampleRate) {
        out << a.channels << " channels, " << a.frames() << " frames at " << a.sampleRate << " Hz against "
            << b.channels << " channels, " << b.frames() << " frames at " << b.sampleRate << " Hz";
        return out.str();
    }
    int64_t differing = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        // Compares bits, not values: 0.0 and -0.0 count as different, and two NaNs with the same
        // bits as equal.
        if (std::memcmp(&a.samples[i], &b.samples[i], sizeof(double)) == 0) continue;
        // True for the first difference alone, the one described; later ones are just counted.
        // Samples are interleaved, so in stereo index 5 is frame 2, channel 1.
        if (differing++ == 0) {
            out.precision(9);
            out << "frame " << i / a.channels << ", channel " << i % a.channels << ": " << a.samples[i]
                << " against " << b.samples[i];
        }
    }
    // With no difference nothing has been written, and the empty string is what the test takes as
    // equal.
    if (differing) out << "; " << differing << " of " << a.samples.size() << " samples differ";
    return out.str();
}

class Lv2apply : public testing::TestWithParam<Setting> {};

TEST_P(Lv2apply, RendersTheBitsOfQuellaneRender) {
    rendertest::ScratchFolder folder;
    Sound input;
    input.sampleRate = 48000;
    input.channels = 2;
    // 32-bit float for the input, and for both outputs too, so that no conversion to integers
    // hides a difference in the low bits.
    input.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    input.samples = rendertest::testSignal(30000, 2);
    rendertest::writeSound(folder.path("in.wav"), input);

    std::vector<std::string> lv2Args = {"-i", folder.path("in.wav"), "-o", folder.path("lv2.wav")};
    std::vector<std::string> vst2Args = {"--format", "float32"};
    const std::vector<float>& values = GetParam().values;
    // lv2apply takes a control by its symbol, the render tool by the parameter's name, but both
    // get the same number text. With no values the loop adds nothing, and each program uses its
    // own defaults, which then have to agree as well.
    for (size_t i = 0; i < values.size(); ++i) {
        const quellane::Parameter& p = quellane::kParameters[i];
        lv2Args.insert(lv2Args.end(), {"-c", p.symbol, valueText(values[i])});
        vst2Args.insert(vst2Args.end(), {"--param", std::string(p.name) + "=" + valueText(values[i])});
    }
    // The URI goes last, after all the options.
    lv2Args.push_back(quellane::ids::kLv2Uri);
    vst2Args.insert(vst2Args.end(), {folder.path("in.wav"), folder.path("vst2.wav")});

    const rendertest::ToolRun lv2 = runTool(LV2APPLY, lv2Args, kBuildPath);
    // Stops here if the program failed, because there may be no output file to read.
    ASSERT_EQ(lv2.exitCode, 0) << lv2.err;
    EXPECT_EQ(lv2.err, "");
    const rendertest::ToolRun vst2 = runTool(RENDER_TOOL, vst2Args);
    ASSERT_EQ(vst2.exitCode, 0) << vst2.err;

    const Sound throughLv2 = rendertest::readSound(folder.path("lv2.wav"));
    const Sound throughVst2 = rendertest::readSound(folder.path("vst2.wav"));
    // Both have to be float files before their samples are worth comparing; a narrower format
    // would already have rounded them.
    EXPECT_EQ(throughLv2.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(throughVst2.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(difference(throughLv2, throughVst2), "") << "lv2apply against quellane-render";
    // And neither merely copied its input.
    EXPECT_NE(difference(throughLv2, input), "");
}

// Names each case after its setting, so those names need to be unique and free of other characters
// than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, Lv2apply, testing::ValuesIn(kSettings),
                         [](const testing::TestParamInfo<Setting>& param) { return param.param.name; });

}  // namespace
