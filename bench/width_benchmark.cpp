// Cost per stereo frame of each width kernel on both paths, beside the plain
// per-sample form and a plain copy of the same buffers in the same run, so
// that ratios between them can be quoted.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dsp/width_kernels.h"
#include "dsp/width_libm_form.h"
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
void widthKernel(benchmark::State& state, dsp::WidthKernelEntry<Sample> kernel) {
    const int frames = static_cast<int>(state.range(0));
    StereoBuffers<Sample> b(frames);
    for (auto _ : state) {
        kernel(b.inputs, b.outputs, frames, 0.3f, 0.8f, b.stateL, b.stateR);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

template <class Sample>
void tableKernel(benchmark::State& state, const dsp::WidthKernelInfo* kernel) {
    if (!kernel->runsHere()) {
        state.SkipWithError("this CPU cannot run it");
        return;
    }
    widthKernel<Sample>(state, kernel->of<Sample>());
}

// With --benchmark_repetitions, the least time of each: other work on the
// machine only ever adds to a time.
double least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

template <class Sample>
void registerPath(const char* path) {
    const auto add = [path](const std::string& name, auto run, auto argument) {
        benchmark::RegisterBenchmark((name + "<" + path + ">").c_str(), run, argument)
            ->Arg(64)
            ->Arg(512)
            ->Arg(4096)
            ->ComputeStatistics("min", least);
    };
    add("copyBaseline", [](benchmark::State& state, int) { copyBaseline<Sample>(state); }, 0);
    add("libmForm", widthKernel<Sample>, dsp::processWidthLibmForm<Sample>);
    add("plainForm", widthKernel<Sample>, dsp::processWidthReference<Sample>);
    for (const dsp::WidthKernelInfo& kernel : dsp::widthKernels()) {
        if (kernel.kind != dsp::WidthKernel::plain) add(kernel.name, tableKernel<Sample>, &kernel);
    }
    add("processor", widthKernel<Sample>, dsp::WidthKernelEntry<Sample>(dsp::processWidth));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::AddCustomContext("processor kernel",
                                dsp::activeWidthKernel().name);
    registerPath<float>("float");
    registerPath<double>("double");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
