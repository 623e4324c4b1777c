// The display text of parameter values (truncated digits, exactly from the
// float's value, seven digits in all, six after a minus sign), and reading it back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "effect/parameter_text.h"

namespace {

struct Case {
    float value;
    const char* text;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.text; }

class ParameterDisplay : public testing::TestWithParam<Case> {};

TEST_P(ParameterDisplay, WritesTheText) {
    EXPECT_STREQ(quellane::parameterDisplay(GetParam().value).chars, GetParam().text);
}

// What the display writes reads back as the value it shows (digits are
// truncated, so near it; the exponent form keeps two or three digits).
TEST_P(ParameterDisplay, ReadsBackWhatItWrites) {
    const std::string text = GetParam().text;
    float value = -99.0f;
    if (!std::isfinite(GetParam().value)) {  // shown, but no setting
        EXPECT_FALSE(quellane::parseParameterValue(text.c_str(), value));
        return;
    }
    ASSERT_TRUE(quellane::parseParameterValue(text.c_str(), value));
    const float shown = GetParam().value;
    EXPECT_NEAR(value, shown, std::fabs(shown) * 5e-2f + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParameterDisplay,
    testing::Values(Case{0.0f, "0.000000"}, Case{0.5f, "0.500000"}, Case{1.0f, "1.000000"},
                    Case{0.7f, "0.699999"}, Case{0.1f, "0.100000"}, Case{0.3f, "0.300000"},
                    Case{9.999999f, "9.999999"}, Case{0.999999f, "0.999998"}, Case{12.5f, "12.50000"},
                    Case{-0.5f, "-0.50000"}, Case{-0.0f, "0.000000"},
                    Case{1e-30f, "0.000000"}, Case{-1e-30f, "-0.00000"},
                    Case{1e-45f, "0.000000"}, Case{123.456f, "123.4560"},
                    Case{1234567.0f, "1234567."}, Case{9999999.0f, "9999999."},
                    Case{-123456.0f, "-123456."}, Case{10000000.0f, "1.00e+07"},
                    Case{-1000000.0f, "-1.0e+06"}, Case{3.4e38f, "3.39e+38"},
                    Case{-3.4e38f, "-3.3e+38"},
                    Case{std::numeric_limits<float>::infinity(), "inf"},
                    Case{std::numeric_limits<float>::quiet_NaN(), "nan"}));

struct Parse {
    const char* text;
    bool accepted;
    float value;
};

// A finite decimal number of either sign; the range is the formats' to apply.
TEST(ParameterParse, AcceptsDecimalTextAndNothingElse) {
    const Parse cases[] = {
        {"0.5", true, 0.5f},        {"0.500000", true, 0.5f},   {"1", true, 1.0f},
        {".25", true, 0.25f},       {"+0.3", true, 0.3f},       {"0.75  ", true, 0.75f},
        {"1.00e+07", true, 1e7f},   {"-0.50000", true, -0.5f},  {"", false, 0},
        {"abc", false, 0},          {"0.5x", false, 0},         {" 0.5", false, 0},
        {"nan", false, 0},          {"inf", false, 0},          {"0,5", false, 0},
        {"0x1p-1", false, 0},       {"-nan", false, 0},         {"-inf", false, 0},
        {"+nan", false, 0},         {"nan(7)", false, 0},       {"-infinity", false, 0},
        {"-", false, 0},            {"+", false, 0},            {"+-5", false, 0},
        {"--5", false, 0},          {"1e39", false, 0},         {"-0", true, -0.0f},
        {"-.5", true, -0.5f},       {"5", true, 5.0f},          {"1e30", true, 1e30f},
    };
    for (const Parse& c : cases) {
        float value = -99.0f;
        EXPECT_EQ(quellane::parseParameterValue(c.text, value), c.accepted) << c.text;
        EXPECT_EQ(value, c.accepted ? c.value : -99.0f) << c.text;
    }
    float value = 0.0f;
    EXPECT_FALSE(quellane::parseParameterValue(nullptr, value));
}

}  // namespace
