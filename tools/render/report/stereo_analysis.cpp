/*
 * Accumulates sums, peaks and short-window correlations from blocks of stereo frames and turns
 * them into figures at the end. Both add overloads run addFrames, which updates the running sums
 * frame by frame, closes a window whenever enough frames have passed, and hands the block's finite
 * frames to the loudness meter and the goniometer. figures must come after the last block, because
 * it may close a partial window. Blocks may be cut anywhere, since the window's state carries over
 * from one to the next.
 */
#include "report/stereo_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/loudness_meter.h"

namespace render {

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// An amplitude of 0 gives -inf, which silent() relies on to recognise a channel without signal.
double decibels(double amplitude) { return 20.0 * std::log10(amplitude); }

// 10 log10 of an energy ratio: 0/0 is NaN, x/0 inf, 0/x -inf.
double energyRatio(double numerator, double denominator) {
    if (denominator == 0.0) {
        return numerator == 0.0 ? kNotANumber : HUGE_VAL;
    }
    return 10.0 * std::log10(numerator / denominator);
}

}  // namespace

bool StereoFigures::silent() const {
    return measuredFrames > 0 && samplePeak[0] == -HUGE_VAL && samplePeak[1] == -HUGE_VAL;
}

double StereoAnalysis::Sums::correlation() const {
    if (ll == 0.0 || rr == 0.0) {
        return kNotANumber;  // 0/0: a silent channel has no correlation with anything
    }
    // Rounding may carry |r| a hair past 1 for identical or opposite channels.
    return std::clamp(lr / std::sqrt(ll * rr), -1.0, 1.0);
}

// A window is 4410 frames at 44100 Hz and 4800 at 48000 Hz. It is never less than one frame, or
// the count in addFrames would step past the length and no window would close.
StereoAnalysis::StereoAnalysis(int sampleRate, int goniometerPixels)
    : sampleRate_(sampleRate),
      windowFrames_(std::max<int64_t>(1, std::llround(sampleRate * kWindowSeconds))),
      lowestWindow_(kNotANumber),
      loudness_(std::make_unique<LoudnessMeter>(sampleRate)),
      goniometer_(goniometerPixels) {}

// Defined here, where LoudnessMeter is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
StereoAnalysis::~StereoAnalysis() = default;

template <class Sample>
void StereoAnalysis::addFrames(const Sample* left, const Sample* right, int64_t frames) {
    // clear keeps the capacity, so blocks of a steady size soon stop allocating.
    measuredLeft_.clear();
    measuredRight_.clear();
    for (int64_t i = 0; i < frames; ++i) {
        const double l = left[i];
        const double r = right[i];
        if (nonFinite_.check(l, r)) {
            measuredLeft_.push_back(l);
            measuredRight_.push_back(r);
            peak_[0] = std::max(peak_[0], std::fabs(l));
            peak_[1] = std::max(peak_[1], std::fabs(r));
            whole_.add(l, r);
            const double mid = 0.5 * (l + r);
            const double side = 0.5 * (l - r);
            midEnergy_ += mid * mid;
            sideEnergy_ += side * side;
            window_.add(l, r);
        } else {
            // A frame left out still counts towards the window's length below, so later windows
            // stay at their place in time; the mark tells the track that this one is incomplete.
            windowMarked_ = true;
        }
        if (++framesInWindow_ == windowFrames_) {
            closeWindow();
        }
    }
    const auto measured = static_cast<int64_t>(measuredLeft_.size());
    loudness_->add(measuredLeft_.data(), measuredRight_.data(), measured);
    goniometer_.add(measuredLeft_.data(), measuredRight_.data(), measured);
    measuredFrames_ += measured;
    frames_ += frames;
}

void StereoAnalysis::add(const float* left, const float* right, int64_t frames) {
    addFrames(left, right, frames);
}

void StereoAnalysis::add(const double* left, const double* right, int64_t frames) {
    addFrames(left, right, frames);
}

void StereoAnalysis::closeWindow() {
    // No value when every frame was left out or a channel is silent.
    const double correlation = window_.correlation();
    if (!std::isnan(correlation)) {
        // The first value is taken as it is, because lowestWindow_ starts as NaN and std::min
        // would keep the NaN.
        lowestWindow_ = valuedWindows_ == 0 ? correlation : std::min(lowestWindow_, correlation);
        windowsBelowZero_ += correlation < 0.0 ? 1 : 0;
        ++valuedWindows_;
    }
    // A window without a value is added too, as NaN, so that the track has one entry for each
    // closed window.
    track_.add(correlation, windowMarked_);
    window_ = Sums{};
    framesInWindow_ = 0;
    windowMarked_ = false;
}

StereoFigures StereoAnalysis::figures() {
    // At 4800 frames a window, a rest of 2400 is closed and one of 2399 is dropped from the window
    // figures, though it still counts in the whole-stream ones. A second call closes nothing more,
    // since closing resets the count to 0.
    if (2 * framesInWindow_ >= windowFrames_) {
        closeWindow();
    }
    StereoFigures f{};
    for (int c = 0; c < 2; ++c) {
        // No frame measured, no peak: -inf would claim silence.
        f.samplePeak[c] = measuredFrames_ > 0 ? decibels(peak_[c]) : kNotANumber;
        f.truePeak[c] = measuredFrames_ > 0 ? decibels(loudness_->truePeak(c)) : kNotANumber;
    }
    f.loudness = loudness_->integratedLoudness();
    f.loudnessRange = loudness_->loudnessRange();
    f.correlation = whole_.correlation();
    f.sideToMid = energyRatio(sideEnergy_, midEnergy_);
    // Identical channels give 0 dB, opposite ones -inf, and uncorrelated ones of equal level about
    // -3 dB, as the mid then holds half of their mean energy.
    f.monoFold = energyRatio(midEnergy_, 0.5 * (whole_.ll + whole_.rr));
    f.lowestWindowCorrelation = valuedWindows_ > 0 ? lowestWindow_ : kNotANumber;
    f.windowsBelowZero =
        valuedWindows_ > 0 ? static_cast<double>(windowsBelowZero_) / valuedWindows_ : kNotANumber;
    f.seconds = sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0;
    f.measuredFrames = measuredFrames_;
    return f;
}

}  // namespace render
