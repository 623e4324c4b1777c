#include "report/loudness_meter.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "render_error.h"

namespace render {

namespace {

// Without EBUR128_MODE_HISTOGRAM libebur128 keeps every block's energy (about
// 35 bytes per 100 ms, 1.3 MB an hour) and gates them exactly; its histogram
// would score each block at the centre of a 0.1 LU bin.
constexpr int kMode = EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK;

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr double kAbsoluteGate = -70.0;       // LUFS
constexpr double kRangeRelativeGate = -20.0;  // LU below the blocks' mean

double energyOf(double lufs) { return std::pow(10.0, (lufs + 0.691) / 10.0); }

// Calls a libebur128 query that answers through a pointer.
template <class Query>
double answerOr(Query query, double fallback) {
    double value = 0.0;
    return query(&value) == EBUR128_SUCCESS ? value : fallback;
}

}  // namespace

// libebur128 takes a 3 s block for the loudness range each second from 3 s
// on, counting in its 100 ms of (rate + 5) / 10 frames; the meter reads the
// same blocks at the same frames to know how many the gates leave.
LoudnessMeter::LoudnessMeter(int sampleRate)
    : shortTermStep_(10 * ((static_cast<int64_t>(sampleRate) + 5) / 10)),
      framesToShortTerm_(3 * shortTermStep_) {
    if (sampleRate > 0) {
        state_ = ebur128_init(2, static_cast<unsigned long>(sampleRate), kMode);
    }
    if (state_ == nullptr) {
        throw RenderError("cannot measure loudness at " + std::to_string(sampleRate) + " Hz");
    }
}

LoudnessMeter::~LoudnessMeter() { ebur128_destroy(&state_); }

void LoudnessMeter::add(const double* left, const double* right, int64_t frames) {
    while (frames > 0) {
        const int64_t part = std::min(frames, framesToShortTerm_);
        addToMeter(left, right, part);
        left += part;
        right += part;
        frames -= part;
        framesToShortTerm_ -= part;
        if (framesToShortTerm_ == 0) {
            const double lufs =
                answerOr([this](double* out) { return ebur128_loudness_shortterm(state_, out); }, -HUGE_VAL);
            if (lufs >= kAbsoluteGate) {
                shortTermEnergies_.push_back(energyOf(lufs));
            }
            framesToShortTerm_ = shortTermStep_;
        }
    }
}

void LoudnessMeter::addToMeter(const double* left, const double* right, int64_t frames) {
    interleaved_.resize(static_cast<size_t>(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        interleaved_[2 * i] = left[i];
        interleaved_[2 * i + 1] = right[i];
    }
    if (ebur128_add_frames_double(state_, interleaved_.data(), static_cast<size_t>(frames)) !=
        EBUR128_SUCCESS) {
        throw RenderError("out of memory while measuring loudness");
    }
}

int64_t LoudnessMeter::gatedShortTermBlocks() const {
    if (shortTermEnergies_.empty()) {
        return 0;
    }
    double mean = 0.0;
    for (double energy : shortTermEnergies_) {
        mean += energy;
    }
    mean /= static_cast<double>(shortTermEnergies_.size());
    const double gate = mean * std::pow(10.0, kRangeRelativeGate / 10.0);
    return std::count_if(shortTermEnergies_.begin(), shortTermEnergies_.end(),
                         [gate](double energy) { return energy >= gate; });
}

double LoudnessMeter::integratedLoudness() const {
    const double lufs =
        answerOr([this](double* out) { return ebur128_loudness_global(state_, out); }, -HUGE_VAL);
    return std::isfinite(lufs) ? lufs : kNoValue;
}

double LoudnessMeter::loudnessRange() const {
    if (gatedShortTermBlocks() < 2) {
        return kNoValue;
    }
    return answerOr([this](double* out) { return ebur128_loudness_range(state_, out); }, kNoValue);
}

double LoudnessMeter::truePeak(int channel) const {
    return answerOr(
        [this, channel](double* out) {
            return ebur128_true_peak(state_, static_cast<unsigned>(channel), out);
        },
        0.0);
}

}  // namespace render
