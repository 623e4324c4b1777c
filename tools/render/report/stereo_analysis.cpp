#include "report/stereo_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/loudness_meter.h"

namespace render {

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

double decibels(double amplitude) { return 20.0 * std::log10(amplitude); }

// 10 log10 of an energy ratio: 0/0 is NaN, x/0 inf, 0/x -inf.
double energyRatio(double numerator, double denominator) {
    if (denominator == 0.0) {
        return numerator == 0.0 ? kNotANumber : HUGE_VAL;
    }
    return 10.0 * std::log10(numerator / denominator);
}

}  // namespace

double StereoAnalysis::Sums::correlation() const {
    if (ll == 0.0 || rr == 0.0) {
        return 0.0;
    }
    // Rounding may carry |r| a hair past 1 for identical or opposite channels.
    return std::clamp(lr / std::sqrt(ll * rr), -1.0, 1.0);
}

StereoAnalysis::StereoAnalysis(int sampleRate, int goniometerPixels)
    : sampleRate_(sampleRate),
      windowFrames_(std::max<int64_t>(1, std::llround(sampleRate * kWindowSeconds))),
      lowestWindow_(kNotANumber),
      loudness_(std::make_unique<LoudnessMeter>(sampleRate)),
      goniometer_(goniometerPixels) {}

StereoAnalysis::~StereoAnalysis() = default;

template <class Sample>
void StereoAnalysis::addFrames(const Sample* left, const Sample* right, int64_t frames) {
    loudness_->add(left, right, frames);
    goniometer_.add(left, right, frames);
    for (int64_t i = 0; i < frames; ++i) {
        const double l = left[i];
        const double r = right[i];
        peak_[0] = std::max(peak_[0], std::fabs(l));
        peak_[1] = std::max(peak_[1], std::fabs(r));
        whole_.add(l, r);
        const double mid = 0.5 * (l + r);
        const double side = 0.5 * (l - r);
        midEnergy_ += mid * mid;
        sideEnergy_ += side * side;
        window_.add(l, r);
        if (++framesInWindow_ == windowFrames_) {
            closeWindow();
        }
    }
    frames_ += frames;
}

void StereoAnalysis::add(const float* left, const float* right, int64_t frames) {
    addFrames(left, right, frames);
}

void StereoAnalysis::add(const double* left, const double* right, int64_t frames) {
    addFrames(left, right, frames);
}

void StereoAnalysis::closeWindow() {
    const double correlation = window_.correlation();
    lowestWindow_ = track_.windows() == 0 ? correlation : std::min(lowestWindow_, correlation);
    windowsBelowZero_ += correlation < 0.0 ? 1 : 0;
    track_.add(correlation);
    window_ = Sums{};
    framesInWindow_ = 0;
}

StereoFigures StereoAnalysis::figures() {
    if (2 * framesInWindow_ >= windowFrames_) {
        closeWindow();
    }
    StereoFigures f{};
    for (int c = 0; c < 2; ++c) {
        f.samplePeak[c] = decibels(peak_[c]);
        f.truePeak[c] = decibels(loudness_->truePeak(c));
    }
    f.loudness = loudness_->integratedLoudness();
    f.loudnessRange = loudness_->loudnessRange();
    f.correlation = whole_.correlation();
    f.sideToMid = energyRatio(sideEnergy_, midEnergy_);
    f.monoFold = energyRatio(midEnergy_, 0.5 * (whole_.ll + whole_.rr));
    const int64_t windows = track_.windows();
    f.lowestWindowCorrelation = windows > 0 ? lowestWindow_ : kNotANumber;
    f.windowsBelowZero = windows > 0 ? static_cast<double>(windowsBelowZero_) / windows : kNotANumber;
    f.seconds = sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0;
    return f;
}

}  // namespace render
