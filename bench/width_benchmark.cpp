// Cost per stereo frame of each width path, beside a plain copy of the same
// buffers in the same run, so that ratios between them can be quoted.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "dsp/width_processor.h"
#include "dsp/width_reference.h"

namespace {

template <class Sample>
struct StereoBuffers {
    std::vector<Sample> inL, inR, outL, outR;
    const Sample* inputs[2];
    Sample* outputs[2];
    uint32_t stateL = 4294967255u, stateR = 4294948829u;

    explicit StereoBuffers(int frames) : inL(frames), inR(frames), outL(frames), outR(frames) {
        std::mt19937 random(1234);
        std::uniform_real_distribution<double> sample(-1.0, 1.0);
        for (int i = 0; i < frames; ++i) {
            inL[i] = static_cast<Sample>(sample(random));
            inR[i] = static_cast<Sample>(sample(random));
        }
        inputs[0] = inL.data();
        inputs[1] = inR.data();
        outputs[0] = outL.data();
        outputs[1] = outR.data();
    }
};

void reportPerFrame(benchmark::State& state, int frames) {
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate |
                                         benchmark::Counter::kInvert);
}

template <class Sample>
void copyBaseline(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    StereoBuffers<Sample> b(frames);
    for (auto _ : state) {
        std::memcpy(b.outL.data(), b.inL.data(), frames * sizeof(Sample));
        std::memcpy(b.outR.data(), b.inR.data(), frames * sizeof(Sample));
        benchmark::DoNotOptimize(b.outL.data());
        benchmark::DoNotOptimize(b.outR.data());
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

template <class Sample>
void plainForm(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    StereoBuffers<Sample> b(frames);
    for (auto _ : state) {
        dsp::processWidthReference(b.inputs, b.outputs, frames, 0.3f, 0.8f, b.stateL, b.stateR);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

template <class Sample>
void processor(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    StereoBuffers<Sample> b(frames);
    for (auto _ : state) {
        dsp::processWidth(b.inputs, b.outputs, frames, 0.3f, 0.8f, b.stateL, b.stateR);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

#define QUELLANE_FRAMES ->Arg(64)->Arg(512)->Arg(4096)
BENCHMARK(copyBaseline<float>) QUELLANE_FRAMES;
BENCHMARK(plainForm<float>) QUELLANE_FRAMES;
BENCHMARK(processor<float>) QUELLANE_FRAMES;
BENCHMARK(copyBaseline<double>) QUELLANE_FRAMES;
BENCHMARK(plainForm<double>) QUELLANE_FRAMES;
BENCHMARK(processor<double>) QUELLANE_FRAMES;

}  // namespace

BENCHMARK_MAIN();
