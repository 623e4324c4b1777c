#pragma once
// The stereo image of a stream, measured block by block in one pass: peaks,
// loudness, how alike the channels are over the whole stream and in short
// windows, and the goniometer's counts. It keeps no more than a block, but
// for the loudness meter's blocks. A frame holding NaN or an infinity is
// counted and left out of every figure; the windows keep their place in
// time, measured from the frames left in them.

#include <cstdint>
#include <memory>
#include <vector>

#include "non_finite_frames.h"
#include "report/correlation_track.h"
#include "report/goniometer_raster.h"

namespace render {

class LoudnessMeter;

// Levels in dB are -inf for silence; NaN is a figure without a value.
struct StereoFigures {
    double samplePeak[2];  // dBFS, left and right; NaN when no frame was measured
    double truePeak[2];    // dBTP; NaN as above
    double loudness;       // integrated, LUFS; NaN under 400 ms or when all is gated out
    double loudnessRange;  // LU; NaN under 3 s or for fewer than two gated blocks
    double correlation;    // sum LR / sqrt(sum L^2 * sum R^2); NaN when a channel is silent
    double sideToMid;      // dB, S = (L-R)/2 against M = (L+R)/2; NaN for silence
    double monoFold;       // dB, the mid's energy against the channels' mean; NaN as above
    double lowestWindowCorrelation;  // of the windows with a value; NaN when none has
    double windowsBelowZero;         // share of the windows with a value, 0..1; NaN as above
    double seconds;                  // the stream's, counting every frame
    int64_t measuredFrames;          // those without NaN or infinity
    bool silent() const;             // frames measured, and every one of them 0
};

class StereoAnalysis {
public:
    static constexpr double kWindowSeconds = 0.1;

    StereoAnalysis(int sampleRate, int goniometerPixels);
    ~StereoAnalysis();

    StereoAnalysis(const StereoAnalysis&) = delete;
    StereoAnalysis& operator=(const StereoAnalysis&) = delete;

    void add(const float* left, const float* right, int64_t frames);
    void add(const double* left, const double* right, int64_t frames);

    // After the last block; also closes a last window that is at least half full.
    StereoFigures figures();

    const GoniometerRaster& goniometer() const { return goniometer_; }
    const CorrelationTrack& correlationTrack() const { return track_; }
    const NonFiniteFrames& nonFiniteFrames() const { return nonFinite_; }

private:
    struct Sums {
        double ll = 0.0, rr = 0.0, lr = 0.0;
        void add(double l, double r) {
            ll += l * l;
            rr += r * r;
            lr += l * r;
        }
        double correlation() const;
    };

    template <class Sample>
    void addFrames(const Sample* left, const Sample* right, int64_t frames);
    void closeWindow();

    int sampleRate_;
    int64_t windowFrames_;
    int64_t frames_ = 0;
    int64_t measuredFrames_ = 0;
    NonFiniteFrames nonFinite_;
    double peak_[2] = {0.0, 0.0};
    Sums whole_;
    double midEnergy_ = 0.0;   // sum of M^2, M = (L+R)/2
    double sideEnergy_ = 0.0;  // sum of S^2, S = (L-R)/2
    Sums window_;
    int64_t framesInWindow_ = 0;  // every frame, so that windows keep their time
    bool windowMarked_ = false;  // it holds frames left out
    std::vector<double> measuredLeft_, measuredRight_;  // a block's finite frames
    int64_t valuedWindows_ = 0;  // with a correlation
    int64_t windowsBelowZero_ = 0;
    double lowestWindow_;
    std::unique_ptr<LoudnessMeter> loudness_;
    GoniometerRaster goniometer_;
    CorrelationTrack track_;
};

}  // namespace render
