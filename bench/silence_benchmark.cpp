// Cost per stereo frame of each width kernel on signal, on digital silence
// and on denormal input, side by side in one run: silence and denormals take
// the near-silence substitution, and must cost no more than signal. The run
// closes with each one's time as a ratio to signal.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dsp/vector/width_kernels.h"
#include "dsp/width_processor.h"
#include "dsp/width_reference.h"
#include "least_times.h"

namespace {

// The values serve three ways: as the benchmark's argument, as the index into kInputNames and as
// the key printRatios looks times up by. The order must stay that of the names.
enum Input { kSignal, kSilence, kDenormals };
const char* const kInputNames[] = {"signal", "silence", "denormals"};
constexpr int kFrames = 512;

template <class Sample>
void widthOn(benchmark::State& state, dsp::WidthKernelEntry<Sample> kernel) {
    const auto input = static_cast<Input>(state.range(0));
    std::vector<Sample> inL(kFrames), inR(kFrames), outL(kFrames), outR(kFrames);
    // The fixed seed gives every kernel of one sample type the same signal, so their times
    // compare.
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < kFrames; ++i) {
        // One to 1000 times the smallest denormal, still far below the smallest normal number in
        // float and double alike.
        const Sample denormal = std::numeric_limits<Sample>::denorm_min() * Sample(1 + i % 1000);
        inL[i] = input == kSignal ? Sample(unit(random)) : input == kDenormals ? denormal : Sample(0);
        inR[i] = input == kSignal ? Sample(unit(random)) : input == kDenormals ? -denormal : Sample(0);
    }
    const Sample* inputs[] = {inL.data(), inR.data()};
    Sample* outputs[] = {outL.data(), outR.data()};
    uint32_t stateL = 4294967255u, stateR = 4294948829u;
    for (auto _ : state) {
        kernel(inputs, outputs, kFrames, 0.3f, 0.8f, stateL, stateR);
        benchmark::ClobberMemory();
    }
    // Inverting the rate turns frames per second into seconds per frame: a call of 1024 ns over
    // 512 frames shows as 2 ns.
    state.counters["per_frame"] = benchmark::Counter(
        kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(kInputNames[input]);
}

template <class Sample>
void tableKernelOn(benchmark::State& state, const dsp::WidthKernelInfo* kernel) {
    // Checked when the benchmark runs, so a kernel this CPU lacks is skipped while the others go
    // on. LeastTimes drops runs with an error, and printRatios then leaves out the row.
    if (!kernel->runsHere()) {
        state.SkipWithError("this CPU cannot run it");
        return;
    }
    widthOn<Sample>(state, kernel->of<Sample>());
}

// A kernel's name in the run: the table's plain form is the plain per-sample form.
std::string labelOf(const dsp::WidthKernelInfo& kernel) {
    return kernel.kind == dsp::WidthKernel::plain ? "plainForm" : kernel.name;
}

template <class Sample>
void registerPath(const char* path) {
    const auto add = [path](const std::string& name, auto run, auto argument) {
        // The name, such as "plainForm<float>", is rebuilt in printRatios for the lookup, so the
        // two must change together.
        auto* b = benchmark::RegisterBenchmark((name + "<" + path + ">").c_str(), run, argument);
        b->Arg(kSignal)->Arg(kSilence)->Arg(kDenormals);
        bench::withLeastTime(b);
    };
    for (const dsp::WidthKernelInfo& kernel : dsp::widthKernels()) {
        // Only the kernel's address is stored, and it is used after this function has returned, so
        // the table's entries must still exist during the run.
        add(labelOf(kernel), tableKernelOn<Sample>, &kernel);
    }
    // The conversion to the entry type picks the form of processWidth for this sample type.
    add("processor", widthOn<Sample>, dsp::WidthKernelEntry<Sample>(dsp::processWidth));
}

void printRatios(const bench::LeastTimes& times) {
    std::printf("\nLeast time per frame at %d frames; ratios to signal in this run\n", kFrames);
    std::printf("%-7s %-10s %15s  %9s  %9s\n", "path", "kernel", "signal ns/frame", "silence",
                "denormals");
    for (const char* path : {"float", "double"}) {
        std::vector<std::string> kernels;
        for (const dsp::WidthKernelInfo& kernel : dsp::widthKernels()) {
            kernels.push_back(labelOf(kernel));
        }
        kernels.push_back("processor");
        for (const std::string& kernel : kernels) {
            const std::string name = kernel + "<" + path + ">";
            const double signal = times.ns(name, kSignal);
            // True only for NaN, which marks a kernel with no signal time in this run.
            if (signal != signal) continue;
            // The stored times are per call, so only the first column is divided by the frames; in
            // the ratios they cancel. A ratio of 1.000 means the input costs the same as signal.
            std::printf("%-7s %-10s %15.3f  %9.3f  %9.3f\n", path, kernel.c_str(), signal / kFrames,
                        times.ns(name, kSilence) / signal, times.ns(name, kDenormals) / signal);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The lambda captures nothing, which lets it convert to the plain function pointer
    // runBenchmarks takes.
    return bench::runBenchmarks(
        argc, argv,
        [] {
            registerPath<float>("float");
            registerPath<double>("double");
        },
        printRatios);
}
