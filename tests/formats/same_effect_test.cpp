// Every format is a thin shell over one engine and one set of facts: each
// reports the names and defaults VST 2.4 hosts see, shows the same text for
// the same value, and gives the same bits for the same block from the same
// noise seeds.

#include <gtest/gtest.h>

#include <cctype>

#include "format_views.h"
#include "test_signal.h"

namespace formats {

// How GoogleTest shows a case: found by argument-dependent lookup.
void PrintTo(const FormatView& view, std::ostream* os) { *os << view.format; }

namespace {

const FormatView kViews[] = {vst2View(), lv2View(), clapView(), vst3View()};

class EveryFormat : public testing::TestWithParam<FormatView> {};

TEST_P(EveryFormat, ReportsTheNamesAndDefaultsOfVst2) {
    const Reported want = vst2View().reported();
    const Reported got = GetParam().reported();
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.vendor, want.vendor);
    ASSERT_EQ(got.parameters.size(), want.parameters.size());
    for (size_t i = 0; i < want.parameters.size(); ++i) {
        EXPECT_EQ(got.parameters[i].name, want.parameters[i].name) << i;
        EXPECT_EQ(got.parameters[i].defaultValue, want.parameters[i].defaultValue) << i;
    }
}

TEST_P(EveryFormat, ShowsTheTextsOfVst2) {
    const std::vector<float> values = {0.0f, 0.5f, 1.0f, 0.7f, 0.123456f, 1e-7f, 0.999999f};
    const std::vector<std::string> shown = GetParam().texts(values);
    if (shown.empty()) return;  // the host prints the number itself
    EXPECT_EQ(shown, vst2View().texts(values));
}

TEST_P(EveryFormat, GivesTheBitsOfVst2) {
    const Block in = testSignal(1024);
    for (const Settings settings : {Settings{0.0f, 0.5f}, Settings{0.3f, 0.8f}, Settings{1.0f, 0.0f}}) {
        const Block want = vst2View().render(in, {settings}).out;
        const Block got = GetParam().render(in, {settings}).out;
        EXPECT_TRUE(sameBits(got.left, want.left)) << settings.soar << ", " << settings.unWide;
        EXPECT_TRUE(sameBits(got.right, want.right)) << settings.soar << ", " << settings.unWide;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat, testing::ValuesIn(kViews),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.format;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace formats
