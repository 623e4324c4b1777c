/*
 * Works out level, loudness and stereo figures for a 48 kHz sound by direct summation. One pass
 * over the frames splits them into left and right, adds up the energies and cross products for the
 * whole file, and closes a correlation window every 100 ms. The finite samples collected on the
 * way are then K-weighted, cut into overlapping blocks and gated for the two loudness figures. NaN
 * marks a figure that has no value, and the helpers pass it on instead of throwing.
 */
#include "stereo_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace rendertest {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr int kRate = 48000;

// A second-order filter with its leading feedback coefficient normalised to 1. It keeps the last
// two inputs and outputs, so one object must serve one continuous signal only.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first; the other way round, both history slots would hold the
        // newest sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// BS.1770's K-weighting at 48 kHz: its shelving pre-filter, then its high-pass.
std::vector<double> kWeighted(const std::vector<double>& channel) {
    // Fresh filters on each call start from silence, so nothing of the left channel rings on into
    // the right.
    Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    std::vector<double> out(channel.size());
    for (size_t i = 0; i < channel.size(); ++i) {
        out[i] = highPass.step(shelf.step(channel[i]));
    }
    return out;
}

// Zero power gives minus infinity, which no gate lets through.
double lufs(double power) { return -0.691 + 10.0 * std::log10(power); }

// The summed mean squares of both weighted channels in each block of
// `length` frames, one every `step`.
std::vector<double> blockPowers(const std::vector<double>& left, const std::vector<double>& right,
                                size_t length, size_t step) {
    std::vector<double> powers;
    // Only whole blocks count: 24000 frames with length 19200 and step 4800 give two, starting at
    // 0 and 4800, and fewer than 19200 frames give none.
    for (size_t start = 0; start + length <= left.size(); start += step) {
        double sum = 0;
        for (size_t i = start; i < start + length; ++i) {
            sum += left[i] * left[i] + right[i] * right[i];
        }
        powers.push_back(sum / static_cast<double>(length));
    }
    return powers;
}

std::vector<double> aboveGate(const std::vector<double>& powers, double gateLufs) {
    std::vector<double> kept;
    for (double p : powers) {
        if (lufs(p) > gateLufs) {
            kept.push_back(p);
        }
    }
    return kept;
}

// Averages powers, not decibels. An empty list would give 0/0, so callers test for that first.
double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

// 400 ms blocks every 100 ms, gated at -70 LUFS and 10 LU below the mean.
double integratedLoudness(const std::vector<double>& left, const std::vector<double>& right) {
    const std::vector<double> absolute = aboveGate(blockPowers(left, right, kRate * 4 / 10, kRate / 10), -70.0);
    if (absolute.empty()) {
        return kNoValue;
    }
    // Never empty: the loudest block is at least as loud as the mean, so it passes a gate 10 LU
    // below it.
    const std::vector<double> relative = aboveGate(absolute, lufs(mean(absolute)) - 10.0);
    return lufs(mean(relative));
}

// Interpolates linearly between neighbours in a sorted, non-empty list. With five values, a share
// of 0.10 gives rank 0.4, which lies 40% of the way from the first to the second.
double percentile(const std::vector<double>& sorted, double share) {
    const double rank = share * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(rank);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (rank - static_cast<double>(below));
}

// 3 s blocks every second (the least overlap the rules allow), gated at
// -70 LUFS and 20 LU below the mean; the spread from the 10th to the 95th
// percentile of their loudness.
double loudnessRange(const std::vector<double>& left, const std::vector<double>& right) {
    const std::vector<double> absolute = aboveGate(blockPowers(left, right, kRate * 3, kRate), -70.0);
    if (absolute.empty()) {
        return kNoValue;
    }
    std::vector<double> gated;
    for (double p : aboveGate(absolute, lufs(mean(absolute)) - 20.0)) {
        gated.push_back(lufs(p));
    }
    // A single block has no spread to measure.
    if (gated.size() < 2) {
        return kNoValue;
    }
    std::sort(gated.begin(), gated.end());
    return percentile(gated, 0.95) - percentile(gated, 0.10);
}

double decibels(double amplitude) { return 20.0 * std::log10(amplitude); }

// 10 log10(a / b): NaN for two silences.
double ratioDb(double a, double b) {
    // Energy over silence is plus infinity; silence over energy falls through to the logarithm and
    // gives minus infinity.
    if (b == 0) {
        return a == 0 ? kNoValue : HUGE_VAL;
    }
    return 10.0 * std::log10(a / b);
}

// NaN for a silent channel: 0/0.
double correlationOf(double ll, double rr, double lr) {
    if (ll == 0 || rr == 0) {
        return kNoValue;
    }
    // Rounding can push the quotient of identical channels just past 1, hence the clamp.
    return std::clamp(lr / std::sqrt(ll * rr), -1.0, 1.0);
}

}  // namespace

ReferenceFigures referenceFigures(const Sound& sound) {
    // The filter coefficients hold for 48 kHz alone, so any other rate is refused.
    if (sound.sampleRate != kRate || sound.channels < 1 || sound.channels > 2) {
        throw std::invalid_argument("the reference measures 48 kHz mono or stereo files");
    }
    ReferenceFigures f{};
    const int64_t frames = sound.frames();
    const int64_t window = kRate / 10;
    std::vector<double> left, right;  // the finite frames, as the meter hears them
    double peak[2] = {0, 0};
    double ll = 0, rr = 0, lr = 0, mm = 0, ss = 0;
    double wll = 0, wrr = 0, wlr = 0;
    int64_t inWindow = 0, windows = 0, belowZero = 0;
    double lowest = kNoValue;
    const auto closeWindow = [&] {
        const double r = correlationOf(wll, wrr, wlr);
        if (!std::isnan(r)) {
            // The first window is taken as it is, because std::min would keep the initial NaN
            // forever.
            lowest = windows == 0 ? r : std::min(lowest, r);
            belowZero += r < 0 ? 1 : 0;
            ++windows;
        }
        wll = wrr = wlr = 0;
        inWindow = 0;
    };
    for (int64_t i = 0; i < frames; ++i) {
        const double l = sound.samples[static_cast<size_t>(i * sound.channels)];
        // In a mono file this is the same sample as the left one, so both channels are equal and
        // the side signal is zero.
        const double r = sound.samples[static_cast<size_t>(i * sound.channels + sound.channels - 1)];
        if (std::isfinite(l) && std::isfinite(r)) {
            left.push_back(l);
            right.push_back(r);
            peak[0] = std::max(peak[0], std::fabs(l));
            peak[1] = std::max(peak[1], std::fabs(r));
            ll += l * l;
            rr += r * r;
            lr += l * r;
            mm += (l + r) * (l + r) / 4;
            ss += (l - r) * (l - r) / 4;
            wll += l * l;
            wrr += r * r;
            wlr += l * r;
        } else {
            ++f.nonFiniteFrames;
        }
        // Skipped frames advance the window too, which keeps its borders fixed in time.
        if (++inWindow == window) {
            closeWindow();
        }
    }
    // With 4800 frames to a window, a remainder of 2400 counts and 2399 does not.
    if (2 * inWindow >= window) {
        closeWindow();  // a last window at least half full counts
    }
    for (int c = 0; c < 2; ++c) {
        f.samplePeak[c] = left.empty() ? kNoValue : decibels(peak[c]);  // the largest of no sample
    }
    f.correlation = correlationOf(ll, rr, lr);
    f.sideToMid = ratioDb(ss, mm);
    // Identical channels give 0 dB, uncorrelated ones of equal level about -3 dB, and opposite
    // ones minus infinity.
    f.monoFold = ratioDb(mm, (ll + rr) / 2);
    f.lowestWindowCorrelation = lowest;
    // Windows with a silent channel are in neither count.
    f.windowsBelowZero = windows > 0 ? 100.0 * static_cast<double>(belowZero) / static_cast<double>(windows) : kNoValue;
    // Non-finite frames were left out of these vectors, so the loudness blocks close up over the
    // gaps, unlike the correlation windows.
    const std::vector<double> weightedLeft = kWeighted(left), weightedRight = kWeighted(right);
    f.loudness = integratedLoudness(weightedLeft, weightedRight);
    f.loudnessRange = loudnessRange(weightedLeft, weightedRight);
    return f;
}

}  // namespace rendertest
