#include "report/correlation_track.h"

#include <algorithm>

namespace render {

CorrelationTrack::CorrelationTrack(int mostBins) : mostBins_(std::max(mostBins, 2) & ~1) {
    bins_.reserve(static_cast<size_t>(mostBins_));
}

void CorrelationTrack::add(double correlation) {
    ++windows_;
    if (!bins_.empty() && bins_.back().windows < windowsPerBin_) {
        Bin& bin = bins_.back();
        bin.lowest = std::min(bin.lowest, correlation);
        bin.highest = std::max(bin.highest, correlation);
        bin.sum += correlation;
        ++bin.windows;
        return;
    }
    if (static_cast<int>(bins_.size()) == mostBins_) {
        for (size_t i = 0; i < bins_.size() / 2; ++i) {
            const Bin& a = bins_[2 * i];
            const Bin& b = bins_[2 * i + 1];
            bins_[i] = {std::min(a.lowest, b.lowest), std::max(a.highest, b.highest), a.sum + b.sum,
                        a.windows + b.windows};
        }
        bins_.resize(bins_.size() / 2);
        windowsPerBin_ *= 2;
    }
    bins_.push_back({correlation, correlation, correlation, 1});
}

}  // namespace render
