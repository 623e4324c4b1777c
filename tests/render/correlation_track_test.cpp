// The correlation plot's track keeps a bounded number of bins however many
// windows a file has, without losing a window, its extremes or its mean.

#include <gtest/gtest.h>

#include "report/correlation_track.h"

namespace rendertest {
namespace {

struct TrackCase {
    int64_t windows;
    size_t bins;
    int64_t windowsPerBin;
};

class Track : public testing::TestWithParam<TrackCase> {};

TEST_P(Track, MergesNeighboursWhenFull) {
    const TrackCase& c = GetParam();
    render::CorrelationTrack track(8);
    // A saw from -1 to +1 every 10 windows: the extremes land in every merge.
    double sum = 0.0;
    for (int64_t i = 0; i < c.windows; ++i) {
        const double r = -1.0 + 0.2 * static_cast<double>(i % 11);
        track.add(r);
        sum += r;
    }
    EXPECT_EQ(track.bins().size(), c.bins);
    EXPECT_EQ(track.windowsPerBin(), c.windowsPerBin);
    EXPECT_EQ(track.windows(), c.windows);
    int64_t counted = 0;
    double binSum = 0.0, lowest = 1.0, highest = -1.0;
    for (const auto& bin : track.bins()) {
        EXPECT_LE(bin.windows, track.windowsPerBin());
        counted += bin.windows;
        binSum += bin.sum;
        lowest = std::min(lowest, bin.lowest);
        highest = std::max(highest, bin.highest);
    }
    EXPECT_EQ(counted, c.windows);
    EXPECT_NEAR(binSum, sum, 1e-9);
    if (c.windows >= 11) {
        EXPECT_EQ(lowest, -1.0);
        EXPECT_NEAR(highest, 1.0, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Track,
                         testing::Values(TrackCase{1, 1, 1}, TrackCase{8, 8, 1}, TrackCase{9, 5, 2},
                                         TrackCase{16, 8, 2}, TrackCase{17, 5, 4},
                                         TrackCase{1000, 8, 128}));

}  // namespace
}  // namespace rendertest
