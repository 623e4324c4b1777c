// The worked cases of the width processor, one frame or a short block each.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "dsp/noise_source.h"
#include "dsp/width_processor.h"

namespace {

// Checks the width processor by hand-computable results. Most single-frame tests go through
// processFrame, which feeds one stereo pair to the double path from fixed noise states, so equal
// arguments give equal outputs and many results can be compared exactly. The block tests call
// dsp::processWidth directly to check buffer aliasing, frame counts, noise state progress and
// float overflow. The expected values rest on one blend: output = dryGain * sample + wetGain *
// shared term, with dryGain 0.5 + unWide and wetGain 0.5 - unWide.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Both states are large and distinct, so swapped channels show up. Scaled by 1.18e-17 they give
// about 3.13e-8 and 2.52e-8, far below the 0.3 threshold of soar 0.
constexpr uint32_t kStateL = 0x9E3779B9u;
constexpr uint32_t kStateR = 0x7F4A7C15u;

struct Frame {
    double left;
    double right;
};

// One frame through the 64-bit path, which adds no dither.
Frame processFrame(double left, double right, float soar, float unWide) {
    // The states are local copies, so what one call does to the noise cannot leak into the next.
    double inL = left, inR = right, outL = 0, outR = 0;
    const double* inputs[] = {&inL, &inR};
    double* outputs[] = {&outL, &outR};
    uint32_t stateL = kStateL, stateR = kStateR;
    dsp::processWidth(inputs, outputs, 1, soar, unWide, stateL, stateR);
    return {outL, outR};
}

struct WorkedCase {
    const char* name;
    double left, right;
    float soar, unWide;
    double wantL, wantR;
    // Zero also selects the comparison: such cases use EXPECT_EQ, the others EXPECT_NEAR.
    double tolerance;  // 0: exact
};

// GoogleTest finds this by argument-dependent lookup, so a failure prints the case name in place
// of the struct's raw bytes.
void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.name; }

class WorkedCases : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedCases, GiveTheExpectedOutput) {
    const WorkedCase& c = GetParam();
    const Frame out = processFrame(c.left, c.right, c.soar, c.unWide);
    if (c.tolerance == 0) {
        EXPECT_EQ(out.left, c.wantL);
        EXPECT_EQ(out.right, c.wantR);
    } else {
        EXPECT_NEAR(out.left, c.wantL, c.tolerance);
        EXPECT_NEAR(out.right, c.wantR, c.tolerance);
    }
}

// Soar 0: threshold 0.3, floorTerm 0.09. Levels of 0.19 stay below the
// threshold, so only the dry gain (0.5 + unWide) acts.
const WorkedCase kWorkedCases[] = {
    {"quiet_equal_unwide0", 0.1, 0.1, 0.0f, 0.0f, 0.5 * 0.1, 0.5 * 0.1, 0},
    {"quiet_equal_unwide1", 0.1, 0.1, 0.0f, 1.0f, 1.5 * 0.1, 1.5 * 0.1, 0},
    {"loud_same_sign", 0.9, 0.5, 0.0f, 1.0f, 1.118, 0.518, 1e-3},
    {"loud_opposite_sign", 0.9, -0.5, 0.0f, 1.0f, 1.118, -0.518, 1e-3},
    {"neutral_width_passes", 0.9, -0.5, 0.0f, 0.5f, 0.9, -0.5, 0},
    {"soar1_equal_wide", 0.6, 0.6, 1.0f, 1.0f, 0.6, 0.6, 1e-15},
    {"soar1_equal_narrow", -0.6, -0.6, 1.0f, 0.0f, -0.6, -0.6, 1e-15},
    {"soar1_equal_unwide_07", 0.25, 0.25, 1.0f, 0.7f, 0.25, 0.25, 1e-15},
};

// The name of each case becomes part of its test name, so names must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, WorkedCases, testing::ValuesIn(kWorkedCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(WidthProcessor, SharedTermsFollowTheirOwnSign) {
    // Shared term = (dry - out) / 0.5 at unWide 1, where wetGain is -0.5.
    const Frame same = processFrame(0.9, 0.5, 0.0f, 1.0f);
    const Frame opposite = processFrame(0.9, -0.5, 0.0f, 1.0f);
    // Solves the blend for the shared term: the right output is about 0.518, so (0.75 - 0.518) /
    // 0.5 gives 0.464.
    const double wideR = (1.5 * 0.5 - same.right) / 0.5;
    EXPECT_NEAR(wideR, 0.464, 1e-3);
    // Exact equality is fair here, because flipping the sign of the right sample flips each
    // intermediate result without changing how it rounds. The left output depends on the right
    // channel's level and not on its sign, so it stays the same.
    EXPECT_EQ((1.5 * -0.5 - opposite.right) / 0.5, -wideR);
    EXPECT_EQ(same.left, opposite.left);
}

TEST(WidthProcessor, SharedTermIsTheQuotientFormNotTheProductForm) {
    // Soar 1: the shared term is sqrt(levelR / levelL) * levelL exactly. For
    // these samples sqrt(levelL * levelR) rounds to a different double.
    const double left = 0.7, right = 0.4;
    const double quotientForm = std::sqrt(right / left) * left;
    const double productForm = std::sqrt(left * right);
    // Guards the test itself: if both forms rounded to the same double, the final check could not
    // tell them apart.
    ASSERT_NE(quotientForm, productForm);
    const Frame out = processFrame(left, right, 1.0f, 0.0f);  // wetGain 0.5, dryGain 0.5
    EXPECT_EQ(out.left, 0.5 * left + quotientForm * 0.5);
}

TEST(WidthProcessor, DigitalSilenceBecomesTheScaledNoiseStates) {
    for (double zero : {0.0, -0.0}) {
        const Frame out = processFrame(zero, zero, 0.0f, 0.0f);
        // The expected value uses the state as it was before the call, so the substitute must be
        // taken before the state advances. The factor 0.5 is dryGain at unWide 0; levels this low
        // get no shared term.
        EXPECT_EQ(out.left, 0.5 * (double(kStateL) * 1.18e-17));
        EXPECT_EQ(out.right, 0.5 * (double(kStateR) * 1.18e-17));
    }
    // Denormals and anything below the limit are replaced as well.
    const Frame tiny = processFrame(1e-310, -1.17e-23, 0.0f, 0.5f);
    EXPECT_EQ(tiny.left, double(kStateL) * 1.18e-17);
    EXPECT_EQ(tiny.right, double(kStateR) * 1.18e-17);
    // The limit itself is not.
    EXPECT_EQ(processFrame(1.18e-23, 0.5, 0.0f, 0.5f).left, 1.18e-23);
}

TEST(WidthProcessor, NaNSpoilsOnlyItsOwnChannel) {
    for (float unWide : {0.0f, 0.5f, 1.0f}) {
        const Frame out = processFrame(kNaN, 0.8, 0.2f, unWide);
        EXPECT_TRUE(std::isnan(out.left));
        // The result is the dry part alone, so the shared term must be zero and not NaN. This
        // holds even at unWide 0.5, where wetGain is 0, since 0 times NaN would still be NaN.
        EXPECT_EQ(out.right, (0.5 + double(unWide)) * 0.8) << unWide;
    }
}

TEST(WidthProcessor, InfinitySpoilsTheOtherChannelThroughItsQuotient) {
    // At unWide 0.5 the other channel's infinite shared term meets -0.0.
    const Frame neutral = processFrame(kInf, 0.4, 0.0f, 0.5f);
    EXPECT_EQ(neutral.left, kInf);
    EXPECT_TRUE(std::isnan(neutral.right));
    // Elsewhere it comes out infinite, with the sign of wetGain times its own.
    const Frame narrow = processFrame(0.4, -kInf, 0.0f, 0.0f);
    EXPECT_EQ(narrow.left, kInf);
    EXPECT_EQ(narrow.right, -kInf);
}

// A block of 8 frames that keeps its bits and states for comparisons.
template <class Sample>
struct Block {
    // Frame 2 is silent in both channels and frame 6 in the right one, so noise substitution is
    // compared along with ordinary samples of equal and opposite signs.
    std::vector<Sample> left, right;
    uint32_t stateL = kStateL, stateR = kStateR;
    Block() : left{0.3f, -0.2f, 0.0f, 0.9f, -0.7f, 0.01f, 0.5f, -1.0f},
              right{-0.6f, 0.8f, 0.0f, 0.9f, 0.1f, -0.02f, 0.0f, 1.0f} {}
};

template <class Sample>
class Aliasing : public testing::Test {};
using SampleTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(Aliasing, SampleTypes);

// Blocks start with identical samples and states, so differences can come only from the buffer
// layout. Each frame must have both inputs read before either output is written.
TYPED_TEST(Aliasing, InPlaceAndCrossedBuffersMatchSeparateOnes) {
    using Sample = TypeParam;
    Block<Sample> in, separate;
    const Sample* inputs[] = {in.left.data(), in.right.data()};
    Sample* outputs[] = {separate.left.data(), separate.right.data()};
    dsp::processWidth(inputs, outputs, 8, 0.4f, 0.9f, separate.stateL, separate.stateR);

    Block<Sample> inPlace;
    Sample* inPlaceChannels[] = {inPlace.left.data(), inPlace.right.data()};
    dsp::processWidth(inPlaceChannels, inPlaceChannels, 8, 0.4f, 0.9f, inPlace.stateL,
                      inPlace.stateR);
    EXPECT_EQ(inPlace.left, separate.left);
    EXPECT_EQ(inPlace.right, separate.right);

    Block<Sample> crossed;
    const Sample* crossedIn[] = {crossed.left.data(), crossed.right.data()};
    // The left output lands in the buffer that held the right input, hence the swapped comparisons
    // below. The states stay with their channels, not with the buffers, and are compared
    // unswapped.
    Sample* crossedOut[] = {crossed.right.data(), crossed.left.data()};
    dsp::processWidth(crossedIn, crossedOut, 8, 0.4f, 0.9f, crossed.stateL, crossed.stateR);
    EXPECT_EQ(crossed.right, separate.left);
    EXPECT_EQ(crossed.left, separate.right);
    EXPECT_EQ(crossed.stateL, separate.stateL);
    EXPECT_EQ(crossed.stateR, separate.stateR);
}

// The output block starts as a copy of the input. At unWide 1 a processed frame would generally
// differ from it, so a stray write shows up, as does a state that moved.
TYPED_TEST(Aliasing, EmptyAndNegativeFrameCountsTouchNothing) {
    using Sample = TypeParam;
    for (int32_t frames : {0, -5}) {
        Block<Sample> in, out;
        const Sample* inputs[] = {in.left.data(), in.right.data()};
        Sample* outputs[] = {out.left.data(), out.right.data()};
        dsp::processWidth(inputs, outputs, frames, 0.0f, 1.0f, out.stateL, out.stateR);
        EXPECT_EQ(out.left, in.left);
        EXPECT_EQ(out.right, in.right);
        EXPECT_EQ(out.stateL, kStateL);
        EXPECT_EQ(out.stateR, kStateR);
    }
}

TEST(WidthProcessor, EachPathAdvancesEachStateOncePerFrame) {
    // Both channels share one buffer, which is harmless because just the states are checked. The
    // samples are not silent and the double path adds no dither, so the states must advance even
    // where no noise is used.
    std::vector<float> floats(10, 0.25f);
    std::vector<double> doubles(10, 0.25);
    uint32_t stateL = kStateL, stateR = kStateR;
    {
        const double* inputs[] = {doubles.data(), doubles.data()};
        double* outputs[] = {doubles.data(), doubles.data()};
        dsp::processWidth(inputs, outputs, 10, 0.5f, 0.5f, stateL, stateR);
    }
    {
        const float* inputs[] = {floats.data(), floats.data()};
        float* outputs[] = {floats.data(), floats.data()};
        dsp::processWidth(inputs, outputs, 10, 0.5f, 0.5f, stateL, stateR);
    }
    uint32_t wantL = kStateL, wantR = kStateR;
    // Twenty steps are the 10 double frames followed by the 10 float frames, which continue from
    // the same states.
    for (int i = 0; i < 20; ++i) {
        dsp::nextNoise(wantL);
        dsp::nextNoise(wantR);
    }
    EXPECT_EQ(stateL, wantL);
    EXPECT_EQ(stateR, wantR);
}

// 1.5 * 3e38 is 4.5e38, beyond the largest float of about 3.4e38, though the double blend holds it
// easily. One frame is loud on the left, the other loud and negative on the right, which covers
// both channels and both signs.
TEST(WidthProcessor, FloatPathRoundsBeyondRangeToInfinity) {
    // dryGain 1.5; the tiny other channel keeps the shared term small.
    float inL[] = {3e38f, 1e-3f}, inR[] = {1e-3f, -3e38f}, outL[2], outR[2];
    const float* inputs[] = {inL, inR};
    float* outputs[] = {outL, outR};
    uint32_t stateL = kStateL, stateR = kStateR;
    dsp::processWidth(inputs, outputs, 2, 0.0f, 1.0f, stateL, stateR);
    EXPECT_EQ(outL[0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(outR[1], -std::numeric_limits<float>::infinity());
}

}  // namespace
