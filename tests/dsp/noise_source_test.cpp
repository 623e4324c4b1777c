// The noise states: their advance, their seeds and the dither they give.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "dsp/noise_source.h"
#include "dsp/seed_random.h"

namespace {

// The sum is 270369, what shifts by 13 left, 17 right and 5 left, each xored in, make of 1: the
// right shift adds nothing, and the last copies bits 0 and 13 to 5 and 18.
TEST(NoiseSource, AdvancingStateOne) {
    uint32_t state = 1;
    dsp::nextNoise(state);
    EXPECT_EQ(state, (1u << 18) + (1u << 13) + (1u << 5) + 1u);
}

// Zero is a dead end for a generator of shifts and xors: it would stay zero for good.
TEST(NoiseSource, AdvanceNeverReachesZero) {
    uint32_t state = 1;
    for (int i = 0; i < 1000000; ++i) {
        dsp::nextNoise(state);
        ASSERT_NE(state, 0u);
    }
}

// The draw of 0 is rejected and 41 becomes its 32-bit negation, 4294967255. The final count shows
// that exactly two draws were used.
TEST(NoiseSource, ASeedOfZeroIsDrawnAgain) {
    std::vector<int> draws = {0, 41};
    size_t next = 0;
    const uint32_t seed = dsp::seedNoiseState([&] { return draws[next++]; });
    EXPECT_EQ(seed, 4294967296u - 41u);
    EXPECT_EQ(next, 2u);
}

TEST(NoiseSource, SeedsFollowTheGeneratorOfAFreshThread) {
    // Each thread has its own sequence starting from state 1.
    std::vector<int> draws;
    // Two separate threads, because a second run on the same one would continue the sequence. Each
    // join comes before its vector is read.
    std::vector<uint32_t> seeds;
    std::thread([&] { for (int i = 0; i < 3; ++i) draws.push_back(dsp::seedRandom()); }).join();
    std::thread([&] { for (int i = 0; i < 3; ++i) seeds.push_back(dsp::seedNoiseState()); }).join();
    EXPECT_EQ(draws, (std::vector<int>{41, 18467, 6334}));
    EXPECT_EQ(seeds, (std::vector<uint32_t>{4294967296u - 41u, 4294967296u - 18467u,
                                             4294967296u - 6334u}));
}

// Draws end at 32767, so a negated one is never below 2^32 - 32767.
TEST(NoiseSource, SeedsStayInTheirRange) {
    std::thread([] {
        for (int i = 0; i < 100000; ++i) {
            const uint32_t seed = dsp::seedNoiseState();
            ASSERT_GE(seed, 4294967296u - 32767u);
        }
    }).join();
}

// Either zero is replaced, the largest state giving about 5.07e-8. A NaN passes through, and so
// does -1e-20, small as it is.
TEST(NoiseSource, SubstituteIsTheScaledStateAndNotAdvanced) {
    EXPECT_EQ(dsp::substituteNearSilence(0.0, 4294967295u), 4294967295.0 * 1.18e-17);
    EXPECT_EQ(dsp::substituteNearSilence(-0.0, 1u), 1.18e-17);
    EXPECT_TRUE(std::isnan(dsp::substituteNearSilence(NAN, 7u)));
    EXPECT_EQ(dsp::substituteNearSilence(-1e-20, 7u), -1e-20);
}

TEST(NoiseSource, ExponentIsTheOneFrexpGives) {
    std::vector<double> values = {0.0, -0.0, 0.75, -0.75, 1.0, 0.5, 3e38, -1e-45, 1e-300,
                                  4.9e-324, 2.2250738585072014e-308, 1.7976931348623157e308};
    // Floats widened to double are never subnormal doubles, so only the list above covers those,
    // such as 4.9e-324 with exponent -1073.
    uint32_t state = 12345u;
    for (int i = 0; i < 100000; ++i) {
        dsp::nextNoise(state);
        float f;
        std::memcpy(&f, &state, sizeof f);  // every float bit pattern class
        values.push_back(f);
    }
    for (double v : values) {
        // frexp leaves the exponent unspecified for infinities and NaN; the lines after the loop
        // pin it to 0.
        if (!std::isfinite(v)) continue;
        int want;
        std::frexp(v, &want);
        ASSERT_EQ(dsp::frexpExponent(v), want) << v;
    }
    EXPECT_EQ(dsp::frexpExponent(INFINITY), 0);
    EXPECT_EQ(dsp::frexpExponent(-INFINITY), 0);
    EXPECT_EQ(dsp::frexpExponent(NAN), 0);
}

TEST(NoiseSource, PowerOfTwoIsExact) {
    // These are the exponents of normal doubles: one lower is subnormal, one higher overflows.
    for (int n = -1022; n <= 1023; ++n) {
        ASSERT_EQ(dsp::powerOfTwo(n), std::ldexp(1.0, n)) << n;
    }
}

struct DitherBound {
    double value;
    double bound;  // |noise| stays below this
};

class DitherBounds : public testing::TestWithParam<DitherBound> {};

// The fixed starting state makes the run repeatable. The peak must pass 5.4e-8, close to the limit
// of about 5.45e-8, so noise that is scaled too small fails as well.
TEST_P(DitherBounds, NoiseStaysUnderTheBoundAndUsesItsWholeRange) {
    const DitherBound& c = GetParam();
    uint32_t state = 0x12345678u;
    double largest = 0;
    for (int i = 0; i < 200000; ++i) {
        const double noise = dsp::dither(c.value, state) - c.value;
        ASSERT_LT(std::fabs(noise), c.bound);
        largest = std::fmax(largest, std::fabs(noise));
    }
    EXPECT_GT(largest, 5.4e-8);
}

// 0.75 and 0.0 both take exponent 0: noise of up to 2^62 * 2^31 * 5.5e-36,
// about 5.45e-8, under the float spacing 2^-24 of values between 0.5 and 1.
INSTANTIATE_TEST_SUITE_P(Values, DitherBounds,
                         testing::Values(DitherBound{0.75, 0x1p-24}, DitherBound{0.0, 0x1p-24}));

// Equal states give both calls the same draw. Dividing by 1024 lowers the exponent by 10, so the
// noise shrinks by exactly 2^10 and rounds alike, which allows an exact comparison.
TEST(NoiseSource, DitherScalesWithTheValue) {
    uint32_t a = 99u, b = 99u;
    const double small = dsp::dither(0.75 / 1024, a) - 0.75 / 1024;
    const double large = dsp::dither(0.75, b) - 0.75;
    EXPECT_EQ(small * 1024, large);
}

}  // namespace
