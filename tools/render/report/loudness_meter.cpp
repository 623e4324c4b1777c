#include "report/loudness_meter.h"

#include <ebur128.h>

#include <cmath>
#include <string>

#include "render_error.h"

namespace render {

namespace {

// The histogram keeps the meter's memory fixed however long the file is. Its
// bins are 0.1 LU wide: the loudness range comes out on a bin's edge, and the
// integrated loudness within about 0.01 LU of the exact gating.
constexpr int kMode = EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK |
                      EBUR128_MODE_HISTOGRAM;

// Calls a libebur128 query that answers through a pointer.
template <class Query>
double answerOr(Query query, double fallback) {
    double value = 0.0;
    return query(&value) == EBUR128_SUCCESS ? value : fallback;
}

}  // namespace

LoudnessMeter::LoudnessMeter(int sampleRate) {
    if (sampleRate > 0) {
        state_ = ebur128_init(2, static_cast<unsigned long>(sampleRate), kMode);
    }
    if (state_ == nullptr) {
        throw RenderError("cannot measure loudness at " + std::to_string(sampleRate) + " Hz");
    }
}

LoudnessMeter::~LoudnessMeter() { ebur128_destroy(&state_); }

template <class Sample>
void LoudnessMeter::addFrames(const Sample* left, const Sample* right, int64_t frames) {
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

void LoudnessMeter::add(const float* left, const float* right, int64_t frames) {
    addFrames(left, right, frames);
}

void LoudnessMeter::add(const double* left, const double* right, int64_t frames) {
    addFrames(left, right, frames);
}

double LoudnessMeter::integratedLoudness() const {
    return answerOr([this](double* out) { return ebur128_loudness_global(state_, out); }, -HUGE_VAL);
}

double LoudnessMeter::loudnessRange() const {
    return answerOr([this](double* out) { return ebur128_loudness_range(state_, out); }, 0.0);
}

double LoudnessMeter::truePeak(int channel) const {
    return answerOr(
        [this, channel](double* out) {
            return ebur128_true_peak(state_, static_cast<unsigned>(channel), out);
        },
        0.0);
}

}  // namespace render
