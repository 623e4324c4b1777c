// What each format makes of a value or a text no host should send, side by
// side. VST 2.4 stores a value as given; VST 3, CLAP and LV2 limit it to
// 0..1 and keep the value before a NaN. A text entry reads a finite decimal
// number, of either sign, limited as a value is, or refuses the text.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "format_views.h"
#include "test_signal.h"

namespace formats {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The tables' columns.
const FormatView kViews[] = {vst2View(), vst3View(), clapView(), lv2View()};

// Both parameters are sent 0.3 for a first call, then the value for a second;
// each format then holds the value in its column.
struct SentValue {
    const char* name;
    float sent;
    float held[std::size(kViews)];
};

const SentValue kSentValues[] = {
    //                   VST 2.4  VST 3  CLAP  LV2
    {"1.5", 1.5f,       {1.5f,   1.0f, 1.0f, 1.0f}},
    {"-0.25", -0.25f,   {-0.25f, 0.0f, 0.0f, 0.0f}},
    {"NaN", kNaN,       {kNaN,   0.3f, 0.3f, 0.3f}},
    {"inf", kInf,       {kInf,   1.0f, 1.0f, 1.0f}},
    {"-inf", -kInf,     {-kInf,  0.0f, 0.0f, 0.0f}},
};

bool sameValue(float a, float b) { return std::isnan(a) ? std::isnan(b) : a == b; }

// The second call gives VST 2.4's bits for the value held, which shows it
// where the format reports none (LV2); the values reported say it again.
TEST(HostValues, EachFormatHoldsWhatItsRuleGives) {
    const Block in = testSignal(1024);
    for (const SentValue& c : kSentValues) {
        for (size_t f = 0; f < std::size(kViews); ++f) {
            const float held = c.held[f];
            const Rendered got = kViews[f].render(in, {{0.3f, 0.3f}, {c.sent, c.sent}});
            const Rendered want = vst2View().render(in, {{0.3f, 0.3f}, {held, held}});
            EXPECT_TRUE(sameBits(got.out, want.out)) << kViews[f].format << " sent " << c.name;
            for (float value : got.values) {
                EXPECT_TRUE(sameValue(value, held)) << kViews[f].format << " sent " << c.name << " reports " << value;
            }
        }
    }
}

// Un/Wide's text entry: VST 3's getParamValueByString, CLAP's text_to_value
// (normalised and plain values are the same here), VST 2.4's
// effString2Parameter, which Quellane does not answer; LV2 has none.
struct TextCase {
    const char* text;
    const char* answers[std::size(kViews)];
};

const TextCase kTexts[] = {
    //              VST 2.4     VST 3          CLAP           LV2
    {"-nan",       {"refused", "refused",     "refused",     "none"}},
    {"-inf",       {"refused", "refused",     "refused",     "none"}},
    {"nan(7)",     {"refused", "refused",     "refused",     "none"}},
    {"nan",        {"refused", "refused",     "refused",     "none"}},
    {"+inf",       {"refused", "refused",     "refused",     "none"}},
    {"5",          {"refused", "1",           "1",           "none"}},
    {"1e30",       {"refused", "1",           "1",           "none"}},
    {"-0",         {"refused", "0",           "0",           "none"}},
    {"-0.25",      {"refused", "0",           "0",           "none"}},
    {"0.5 ",       {"refused", "0.5",         "0.5",         "none"}},
    {"0.3",        {"refused", "0.300000012", "0.300000012", "none"}},
};

TEST(HostTexts, EachFormatReadsATextByOneRule) {
    for (const TextCase& c : kTexts) {
        for (size_t f = 0; f < std::size(kViews); ++f) {
            EXPECT_EQ(kViews[f].readText(c.text), c.answers[f]) << kViews[f].format << " \"" << c.text << '"';
        }
    }
}

}  // namespace
}  // namespace formats
