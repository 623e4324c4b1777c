/*
 * Folds window correlations into bins: the last one fills up to its quota of windows, and pairs
 * merge when no bin is free.
 */
#include "report/correlation_track.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

CorrelationTrack::Bin merged(const CorrelationTrack::Bin& a, const CorrelationTrack::Bin& b) {
    return {std::min(a.lowest, b.lowest), std::max(a.highest, b.highest), a.sum + b.sum,
            a.windows + b.windows, a.valued + b.valued, a.marked || b.marked};
}

}  // namespace

// Even and at least 2, so that merging pairs leaves no bin over: 7 becomes 6.
CorrelationTrack::CorrelationTrack(int mostBins) : mostBins_(std::max(mostBins, 2) & ~1) {
    bins_.reserve(static_cast<size_t>(mostBins_));
}

void CorrelationTrack::add(double correlation, bool marked) {
    ++windows_;
    // Without a value the infinities lose to every number in min and max.
    const Bin window = std::isnan(correlation) ? Bin{kInfinity, -kInfinity, 0.0, 1, 0, marked}
                                               : Bin{correlation, correlation, correlation, 1, 1, marked};
    if (!bins_.empty() && bins_.back().windows < windowsPerBin_) {
        bins_.back() = merged(bins_.back(), window);
        return;
    }
    // Every bin is full here: of 4 single windows, 2 bins of 2 remain.
    if (static_cast<int>(bins_.size()) == mostBins_) {
        for (size_t i = 0; i < bins_.size() / 2; ++i) {
            bins_[i] = merged(bins_[2 * i], bins_[2 * i + 1]);
        }
        bins_.resize(bins_.size() / 2);
        windowsPerBin_ *= 2;
    }
    bins_.push_back(window);
}

}  // namespace render
