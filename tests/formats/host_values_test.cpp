// What each format makes of a value no host should send, side by side.
// VST 2.4 stores a value as given; VST 3, CLAP and LV2 limit it to 0..1 and
// keep the value before a NaN.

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

}  // namespace
}  // namespace formats
