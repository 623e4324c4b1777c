#pragma once
// The goniometer's picture as counts: how many frames fell on each pixel,
// mid (L+R)/2 upwards and side across, with a signal in the left channel
// alone on the upper-left diagonal and in the right alone on the upper-right.
// Counted at several zooms at once, so that one pass can show a quiet file
// as large as a loud one and two files on the same scale.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

class GoniometerRaster {
public:
    static constexpr int kZooms = 6;  // full scale each halved: 0, -6, ... -30 dBFS

    // An even number of pixels a side, so that the middle falls between two.
    explicit GoniometerRaster(int pixels);

    template <class Sample>
    void add(const Sample* left, const Sample* right, int64_t frames);

    int pixels() const { return pixels_; }
    // Half the plot's width in sample units at a zoom: 1, 1/2, 1/4, ...
    static double range(int zoom);
    // The closest zoom that holds every frame of the files whose largest
    // |mid| or |side| is given.
    static int zoomFor(double largestMidOrSide);

    double largestMidOrSide() const { return largest_; }
    // Row 0 is the top (largest mid), column 0 the left.
    uint32_t count(int zoom, int row, int column) const {
        return counts_[(static_cast<size_t>(zoom) * pixels_ + row) * pixels_ + column];
    }
    uint32_t largestCount(int zoom) const;

private:
    int pixels_;
    double largest_ = 0.0;
    std::vector<uint32_t> counts_;  // kZooms rasters of pixels_ x pixels_
};

}  // namespace render
