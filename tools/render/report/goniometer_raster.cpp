#include "report/goniometer_raster.h"

#include <algorithm>
#include <cmath>

namespace render {

GoniometerRaster::GoniometerRaster(int pixels)
    : pixels_(std::max(2, pixels + pixels % 2)),
      counts_(static_cast<size_t>(kZooms) * pixels_ * pixels_) {}

double GoniometerRaster::range(int zoom) { return std::ldexp(1.0, -zoom); }

int GoniometerRaster::zoomFor(double largestMidOrSide) {
    int zoom = 0;
    while (zoom + 1 < kZooms && largestMidOrSide < range(zoom + 1)) {
        ++zoom;
    }
    return zoom;
}

namespace {

// x / 2^shift rounded down, for negative x too.
int64_t floorShift(int64_t x, int shift) { return x >= 0 ? x >> shift : -((-x - 1) >> shift) - 1; }

}  // namespace

template <class Sample>
void GoniometerRaster::add(const Sample* left, const Sample* right, int64_t frames) {
    // Each frame is placed once, in pixels of the closest zoom from the
    // middle; every zoom out halves that offset, rounding down, which is
    // where its own, twice as large, pixels put the frame.
    const int half = pixels_ / 2;
    const int finestShift = kZooms - 1;
    const double finest = half * std::ldexp(1.0, finestShift);
    const double farthest = 4.0 * finest;  // past full scale, how far no longer matters
    const auto offset = [&](double v) {
        return static_cast<int64_t>(std::floor(std::clamp(v * finest, -farthest, farthest)));
    };
    for (int64_t i = 0; i < frames; ++i) {
        const double mid = 0.5 * (static_cast<double>(left[i]) + static_cast<double>(right[i]));
        const double across = 0.5 * (static_cast<double>(right[i]) - static_cast<double>(left[i]));
        if (!std::isfinite(mid) || !std::isfinite(across)) {
            continue;
        }
        largest_ = std::max({largest_, std::fabs(mid), std::fabs(across)});
        const int64_t x = offset(across);
        const int64_t y = offset(-mid);
        for (int zoom = 0; zoom < kZooms; ++zoom) {
            int64_t column = half + floorShift(x, finestShift - zoom);
            int64_t row = half + floorShift(y, finestShift - zoom);
            // Beyond full scale (float files) shows on the border; at a
            // closer zoom a frame outside is left out, as the file's zoom
            // is the one that holds them all.
            const bool inside = column >= 0 && row >= 0 && column < pixels_ && row < pixels_;
            if (!inside && zoom > 0) {
                continue;
            }
            column = std::clamp<int64_t>(column, 0, pixels_ - 1);
            row = std::clamp<int64_t>(row, 0, pixels_ - 1);
            uint32_t& count = counts_[(static_cast<size_t>(zoom) * pixels_ + row) * pixels_ + column];
            count += count < UINT32_MAX ? 1 : 0;
        }
    }
}

template void GoniometerRaster::add(const float*, const float*, int64_t);
template void GoniometerRaster::add(const double*, const double*, int64_t);

uint32_t GoniometerRaster::largestCount(int zoom) const {
    const auto first = counts_.begin() + static_cast<ptrdiff_t>(zoom) * pixels_ * pixels_;
    return *std::max_element(first, first + static_cast<ptrdiff_t>(pixels_) * pixels_);
}

}  // namespace render
