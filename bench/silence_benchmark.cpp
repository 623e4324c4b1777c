// Cost per stereo frame of the width processor on signal, on digital silence
// and on denormal input, side by side in one run: silence and denormals take
// the near-silence substitution, and must cost no more than signal.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "dsp/width_processor.h"

namespace {

enum Input { kSignal, kSilence, kDenormals };

template <class Sample>
void widthOn(benchmark::State& state) {
    const int frames = 512;
    const auto input = static_cast<Input>(state.range(0));
    std::vector<Sample> inL(frames), inR(frames), outL(frames), outR(frames);
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < frames; ++i) {
        const Sample denormal = std::numeric_limits<Sample>::denorm_min() * Sample(1 + i % 1000);
        inL[i] = input == kSignal ? Sample(unit(random)) : input == kDenormals ? denormal : Sample(0);
        inR[i] = input == kSignal ? Sample(unit(random)) : input == kDenormals ? -denormal : Sample(0);
    }
    const Sample* inputs[] = {inL.data(), inR.data()};
    Sample* outputs[] = {outL.data(), outR.data()};
    uint32_t stateL = 4294967255u, stateR = 4294948829u;
    for (auto _ : state) {
        dsp::processWidth(inputs, outputs, frames, 0.3f, 0.8f, stateL, stateR);
        benchmark::ClobberMemory();
    }
    state.counters["per_frame"] = benchmark::Counter(
        frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(input == kSignal ? "signal" : input == kSilence ? "silence" : "denormals");
}

BENCHMARK(widthOn<float>)->Arg(kSignal)->Arg(kSilence)->Arg(kDenormals);
BENCHMARK(widthOn<double>)->Arg(kSignal)->Arg(kSilence)->Arg(kDenormals);

}  // namespace

BENCHMARK_MAIN();
