// The display text of parameter values: truncated digits, exactly from the
// float's value, seven digits in all (six after a minus sign).

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "host/audio_effect.h"

namespace {

// One input and the exact characters expected for it, without the zeros that follow in the buffer.
struct Case {
    float value;
    const char* text;
};

// GoogleTest finds this by argument lookup and shows the text for a failing case instead of the
// struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.text; }

class Float2String : public testing::TestWithParam<Case> {};

// The buffer is filled with 0x55 first, so each of the nine bytes must really be written, and the
// tenth shows that the limit of 8 plus one ending zero is kept.
TEST_P(Float2String, WritesTheTextAndPadsToNineBytes) {
    std::array<char, 16> buffer;
    buffer.fill('\x55');
    AudioEffect::float2string(GetParam().value, buffer.data(), 8);
    std::string want = GetParam().text;
    // "inf" gets six zeros here, an eight-character text just its end.
    want.resize(9, '\0');
    EXPECT_EQ(std::string(buffer.data(), 9), want);
    EXPECT_EQ(buffer[9], '\x55');
}

// 0.7f is really 0.69999998..., so truncation gives 0.699999 where rounding would give 0.700000.
// 10000000 needs eight digits and turns to an exponent; after a minus sign that already happens at
// seven, as with -1000000. Negative zero loses its sign, but -1e-30f keeps it.
INSTANTIATE_TEST_SUITE_P(
    Values, Float2String,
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

TEST(Float2String, ShorterLimitsCutTheText) {
    std::array<char, 8> buffer;
    buffer.fill('\x55');
    AudioEffect::float2string(0.5f, buffer.data(), 4);
    // The length is given because the literal holds a zero, at which a plain C string would end.
    EXPECT_EQ(std::string(buffer.data(), 5), std::string("0.50\0", 5));
    EXPECT_EQ(buffer[5], '\x55');
}

}  // namespace
