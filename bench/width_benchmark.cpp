// Cost per stereo frame of each width kernel on both paths, beside the plain
// per-sample form, a plain copy of the same buffers and each instruction
// set's divider-only loop in the same run; the run closes with each kernel's
// time as a ratio to its divider loop and to the plain form.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "divider_bound.h"
#include "dsp/width_coefficients.h"
#include "dsp/width_kernels.h"
#include "dsp/width_libm_form.h"
#include "dsp/width_processor.h"
#include "dsp/width_reference.h"
#include "least_times.h"
#include "stereo_buffers.h"

namespace {

constexpr float kSoar = 0.3f, kUnWide = 0.8f;
const long kFrames[] = {64, 512, 4096};

using bench::StereoBuffers;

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
using Kernel = void (*)(const Sample* const*, Sample* const*, int32_t, float, float, uint32_t&,
                        uint32_t&);

template <class Sample, Kernel<Sample> kernel>
void widthKernel(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    StereoBuffers<Sample> b(frames);
    for (auto _ : state) {
        kernel(b.inputs, b.outputs, frames, kSoar, kUnWide, b.stateL, b.stateR);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

template <class Sample>
void dividerOnly(benchmark::State& state, const bench::DividerLoops& loops) {
    const int frames = static_cast<int>(state.range(0));
    StereoBuffers<Sample> b(frames);
    const dsp::WidthCoefficients c = dsp::makeWidthCoefficients(kSoar, kUnWide);
    const auto loop = [&loops] {
        if constexpr (sizeof(Sample) == sizeof(float)) {
            return loops.floats;
        } else {
            return loops.doubles;
        }
    }();
    for (auto _ : state) {
        loop(b.inputs, b.outputs, frames, c);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

template <class Sample>
void sse2Divider(benchmark::State& state) {
    dividerOnly<Sample>(state, bench::kSse2Divider);
}

#if QUELLANE_AVX2_KERNEL
bool skippedWithoutAvx2(benchmark::State& state) {
    if (dsp::cpuHasAvx2()) return false;
    state.SkipWithError("this CPU has no AVX2");
    return true;
}

template <class Sample>
void avx2Kernel(benchmark::State& state) {
    if (!skippedWithoutAvx2(state)) widthKernel<Sample, dsp::processWidthAvx2>(state);
}

template <class Sample>
void avx2Divider(benchmark::State& state) {
    if (!skippedWithoutAvx2(state)) dividerOnly<Sample>(state, bench::kAvx2Divider);
}
#endif

template <class Sample>
void registerPath(const char* path) {
    const auto add = [path](const char* name, void (*run)(benchmark::State&)) {
        auto* b = benchmark::RegisterBenchmark((std::string(name) + "<" + path + ">").c_str(), run);
        for (long frames : kFrames) b->Arg(frames);
        bench::withLeastTime(b);
    };
    add("copyBaseline", copyBaseline<Sample>);
    add("libmForm", widthKernel<Sample, dsp::processWidthLibmForm<Sample>>);
    add("plainForm", widthKernel<Sample, dsp::processWidthReference<Sample>>);
    add("sse2", widthKernel<Sample, dsp::processWidthSse2>);
    add("sse2Divider", sse2Divider<Sample>);
#if QUELLANE_AVX2_KERNEL
    add("avx2", avx2Kernel<Sample>);
    add("avx2Divider", avx2Divider<Sample>);
#endif
    add("processor", widthKernel<Sample, dsp::processWidth>);
}

// Each kernel's least time as a ratio to its lanes' divider-only loop and to
// the plain form, from the figures of this one run.
void printRatios(const bench::LeastTimes& times) {
    const char* active = dsp::widthKernelName(dsp::activeWidthKernel());
    struct Row {
        const char* kernel;
        const char* divider;  // the loop on the same lanes, or null
    };
    const Row rows[] = {
        {"plainForm", nullptr},
        {"libmForm", nullptr},
        {"sse2", "sse2Divider"},
        {"avx2", "avx2Divider"},
        {"processor", std::string(active) == "sse2"   ? "sse2Divider"
                      : std::string(active) == "avx2" ? "avx2Divider"
                                                      : nullptr},
    };
    std::printf("\nLeast time per frame; ratios between figures of this run\n");
    std::printf("%-7s %6s  %-11s %9s  %9s  %9s\n", "path", "frames", "kernel", "ns/frame",
                "/divider", "/plain");
    for (const char* path : {"float", "double"}) {
        const auto ns = [&](const char* name, long frames) {
            return times.ns(std::string(name) + "<" + path + ">", frames);
        };
        for (long frames : kFrames) {
            const double plain = ns("plainForm", frames);
            for (const char* divider : {"sse2Divider", "avx2Divider"}) {
                const double t = ns(divider, frames);
                if (t == t) {
                    std::printf("%-7s %6ld  %-11s %9.3f  %9s  %9.3f\n", path, frames, divider,
                                t / frames, "", t / plain);
                }
            }
            for (const Row& row : rows) {
                const double t = ns(row.kernel, frames);
                if (t != t) continue;
                const double bound = row.divider ? ns(row.divider, frames) : 0.0;
                char ratio[16] = "";
                if (bound > 0.0) std::snprintf(ratio, sizeof ratio, "%.3f", t / bound);
                std::printf("%-7s %6ld  %-11s %9.3f  %9s  %9.3f\n", path, frames, row.kernel,
                            t / frames, ratio, t / plain);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(
        argc, argv,
        [] {
            benchmark::AddCustomContext("processor kernel",
                                        dsp::widthKernelName(dsp::activeWidthKernel()));
            registerPath<float>("float");
            registerPath<double>("double");
        },
        printRatios);
}
