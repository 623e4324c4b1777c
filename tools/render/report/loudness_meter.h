#pragma once
// Loudness, loudness range and true peak of a stereo stream, measured by
// libebur128 as the broadcast loudness rules define them, each figure from
// every block of the stream (no histogram), and NaN where the rules give none.

#include <ebur128.h>

#include <cstdint>
#include <vector>

namespace render {

class LoudnessMeter {
public:
    // Throws RenderError if libebur128 cannot be set up for this rate.
    explicit LoudnessMeter(int sampleRate);
    ~LoudnessMeter();

    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    // Finite samples only: one NaN would stay in the weighting filters.
    void add(const double* left, const double* right, int64_t frames);

    // LUFS; NaN for less than 400 ms, or where every block is gated out.
    double integratedLoudness() const;
    // LU; NaN for less than 3 s, or fewer than two short-term blocks left by the gates.
    double loudnessRange() const;
    double truePeak(int channel) const;  // linear, 1.0 is 0 dBTP

private:
    void addToMeter(const double* left, const double* right, int64_t frames);
    int64_t gatedShortTermBlocks() const;

    ebur128_state* state_ = nullptr;
    int64_t shortTermStep_;           // frames between libebur128's short-term blocks
    int64_t framesToShortTerm_;       // until its next one
    std::vector<double> shortTermEnergies_;  // those above the absolute gate, 8 bytes a second
    std::vector<double> interleaved_;  // one block
};

}  // namespace render
