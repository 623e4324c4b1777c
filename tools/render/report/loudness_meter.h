#pragma once
// Loudness, loudness range and true peak of a stereo stream, measured by
// libebur128 as the broadcast loudness rules define them.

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

    void add(const float* left, const float* right, int64_t frames);
    void add(const double* left, const double* right, int64_t frames);

    double integratedLoudness() const;  // LUFS; -inf for silence or less than 400 ms
    double loudnessRange() const;       // LU
    double truePeak(int channel) const;  // linear, 1.0 is 0 dBTP

private:
    template <class Sample>
    void addFrames(const Sample* left, const Sample* right, int64_t frames);

    ebur128_state* state_ = nullptr;
    std::vector<double> interleaved_;  // one block
};

}  // namespace render
