// quellane-demo-signal: writes a short synthetic stereo clip for the demo,
// so that the project needs no recorded audio. A chord whose partials sit at
// different places in the stereo field, a slowly circling pad and soft
// plucks alternating left and right: material whose width an ear can judge.

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 48000;
constexpr double kSeconds = 6.0;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double frequency;
    double level;
    double pan;  // -1 left .. 1 right
};

const Partial kChord[] = {
    {110.0, 0.16, 0.0}, {220.0, 0.10, -0.3}, {277.18, 0.08, 0.6},
    {329.63, 0.08, -0.7}, {440.0, 0.05, 0.4}, {659.26, 0.03, -0.2},
};

double envelope(double t, double attack, double decay) {
    return t < 0.0 ? 0.0 : (1.0 - std::exp(-t / attack)) * std::exp(-t / decay);
}

void frameAt(double t, double& left, double& right) {
    left = 0.0;
    right = 0.0;
    const double swell = 0.5 - 0.5 * std::cos(2.0 * kPi * t / kSeconds);
    for (const Partial& p : kChord) {
        const double s = p.level * swell * std::sin(2.0 * kPi * p.frequency * t);
        left += s * std::sqrt(0.5 * (1.0 - p.pan));
        right += s * std::sqrt(0.5 * (1.0 + p.pan));
    }
    // The pad circles: its two channels drift apart in phase.
    const double drift = 2.0 * kPi * 0.25 * t;
    left += 0.05 * std::sin(2.0 * kPi * 164.81 * t);
    right += 0.05 * std::sin(2.0 * kPi * 164.81 * t + drift);
    // A pluck every half second, alternating sides, with a little bleed.
    const double beat = std::fmod(t, 0.5);
    const int count = static_cast<int>(t / 0.5);
    const double pluck = 0.3 * envelope(beat, 0.002, 0.12) * std::sin(2.0 * kPi * 880.0 * beat);
    if (count % 2 == 0) {
        left += pluck;
        right += 0.25 * pluck;
    } else {
        right += pluck;
        left += 0.25 * pluck;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quellane-demo-signal OUTPUT.wav\n");
        return 2;
    }
    const int frames = static_cast<int>(kSeconds * kSampleRate);
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        double left, right;
        frameAt(static_cast<double>(i) / kSampleRate, left, right);
        samples[2 * i] = static_cast<float>(left);
        samples[2 * i + 1] = static_cast<float>(right);
    }
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "quellane-demo-signal: cannot write %s: %s\n", argv[1], sf_strerror(nullptr));
        return 1;
    }
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    const int closed = sf_close(file);
    if (written != frames || closed != 0) {
        std::fprintf(stderr, "quellane-demo-signal: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
