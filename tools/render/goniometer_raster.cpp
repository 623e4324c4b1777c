/*
 * Counts stereo frames into square pixel grids, one per zoom, laid end to end in counts_. add
 * places a frame by mid (upwards) and by right minus left (to the right), and keeps the largest
 * magnitude of either in largest_. zoomFor turns such a magnitude into the closest zoom whose
 * range still lies above it, and largestCount gives the peak of one grid.
 */
#include "goniometer_raster.h"

#include <algorithm>
#include <cmath>

namespace render {

GoniometerRaster::GoniometerRaster(int pixels)
    : pixels_(pixels), counts_(static_cast<size_t>(kZooms) * pixels * pixels) {}

// Each zoom halves the one before: zoom 0 reaches 1.0, zoom 2 reaches 0.25.
double GoniometerRaster::range(int zoom) { return std::ldexp(1.0, -zoom); }

// 0.3 is below range(1) = 0.5 but not below range(2) = 0.25, so it gets zoom 1. The comparison is
// strict because a mid of exactly -0.25 at zoom 2 would land one row below the grid. Silence gets
// the last zoom, and 0.5 or more stays at zoom 0.
int GoniometerRaster::zoomFor(double largestMidOrSide) {
    int zoom = 0;
    while (zoom + 1 < kZooms && largestMidOrSide < range(zoom + 1)) {
        ++zoom;
    }
    return zoom;
}

template <class Sample>
void GoniometerRaster::add(const Sample* left, const Sample* right, int64_t frames) {
    const double half = 0.5 * pixels_;
    for (int64_t i = 0; i < frames; ++i) {
        const double mid = 0.5 * (static_cast<double>(left[i]) + static_cast<double>(right[i]));
        const double across = 0.5 * (static_cast<double>(right[i]) - static_cast<double>(left[i]));
        // A NaN would survive the clamp below and has no defined conversion to int; an infinity
        // would stay in largest_ for good.
        if (!std::isfinite(mid) || !std::isfinite(across)) {
            continue;
        }
        largest_ = std::max({largest_, std::fabs(mid), std::fabs(across)});
        for (int zoom = 0; zoom < kZooms; ++zoom) {
            const double scale = half / range(zoom);
            const double column = std::floor(half + across * scale);
            // Row 0 is the top. With 100 pixels at zoom 0, a mid of 0.5 gives 50 - 25 = row 25.
            // Floor, unlike truncation, sends -0.5 to -1, so a point just outside isn't taken for
            // row 0.
            const double row = std::floor(half - mid * scale);
            // Beyond full scale (float files) shows on the border; at a
            // closer zoom a frame outside is left out, as the file's zoom
            // is the one that holds them all.
            if (zoom > 0 && (column < 0 || row < 0 || column >= pixels_ || row >= pixels_)) {
                continue;
            }
            const int c = static_cast<int>(std::clamp(column, 0.0, pixels_ - 1.0));
            const int r = static_cast<int>(std::clamp(row, 0.0, pixels_ - 1.0));
            uint32_t& count = counts_[(static_cast<size_t>(zoom) * pixels_ + r) * pixels_ + c];
            // Stops at the maximum, since wrapping to 0 would turn the brightest pixel dark.
            count += count < UINT32_MAX ? 1 : 0;
        }
    }
}

// The template's body is visible only here, so both sample types are instantiated for other
// sources to link against.
template void GoniometerRaster::add(const float*, const float*, int64_t);
template void GoniometerRaster::add(const double*, const double*, int64_t);

uint32_t GoniometerRaster::largestCount(int zoom) const {
    const auto first = counts_.begin() + static_cast<ptrdiff_t>(zoom) * pixels_ * pixels_;
    return *std::max_element(first, first + static_cast<ptrdiff_t>(pixels_) * pixels_);
}

}  // namespace render
