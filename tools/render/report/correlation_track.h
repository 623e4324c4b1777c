#pragma once
// The correlation of each short window over the whole file, kept for a plot
// in a fixed number of bins: when they are full, neighbours merge and each
// bin spans twice as many windows, so a file of any length fits.

#include <cstdint>
#include <vector>

namespace render {

class CorrelationTrack {
public:
    struct Bin {
        double lowest, highest, sum;
        int64_t windows;
        double mean() const { return sum / static_cast<double>(windows); }
    };

    explicit CorrelationTrack(int mostBins = 2048);

    void add(double correlation);

    const std::vector<Bin>& bins() const { return bins_; }
    int64_t windowsPerBin() const { return windowsPerBin_; }
    int64_t windows() const { return windows_; }

private:
    int mostBins_;
    int64_t windowsPerBin_ = 1;
    int64_t windows_ = 0;
    std::vector<Bin> bins_;
};

}  // namespace render
