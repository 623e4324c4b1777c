#pragma once
// The correlation of each short window over the whole file, kept for a plot
// in a fixed number of bins: when they are full, neighbours merge and each
// bin spans twice as many windows, so a file of any length fits. A window
// may have no value (every frame in it was left out), and may be marked as
// holding frames that were left out.

#include <cstdint>
#include <vector>

namespace render {

class CorrelationTrack {
public:
    struct Bin {
        double lowest, highest, sum;  // of the windows with a value
        int64_t windows;              // all of them, for the bin's span in time
        int64_t valued;
        bool marked;
        double mean() const { return sum / static_cast<double>(valued); }
    };

    explicit CorrelationTrack(int mostBins = 2048);

    // A NaN correlation is a window without a value.
    void add(double correlation, bool marked = false);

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
