// Cost per stereo frame of each width kernel on both paths, beside the plain
// per-sample form, a plain copy of the same buffers and each instruction
// set's divider-only loop in the same run; the run closes with each kernel's
// time as a ratio to its divider loop and to the plain form.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "divider_bound.h"
#include "dsp/width_coefficients.h"
#include "dsp/vector/width_kernels.h"
#include "tests/dsp/width_libm_form.h"
#include "dsp/width_processor.h"
#include "dsp/width_reference.h"
#include "least_times.h"
#include "stereo_buffers.h"

namespace {

// Both settings go unchanged to each kernel and to the divider loops' coefficients, so a ratio
// between the two compares work at the same level.
constexpr float kSoar = 0.3f, kUnWide = 0.8f;
// Each size is a multiple of 8, so groups of four or eight lanes fill a block with no frames left
// over. printRatios looks its figures up by these same sizes.
const long kFrames[] = {64, 512, 4096};

using bench::StereoBuffers;

// The rate counter gives frames times iterations per second, and kInvert turns that into seconds
// per frame: a 512-frame block taking 1024 ns reports 2 ns.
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
        // The output pointers escape here, so that ClobberMemory counts as a possible read of what
        // they point to; otherwise the compiler could drop copies whose result nothing uses.
        benchmark::DoNotOptimize(b.outL.data());
        benchmark::DoNotOptimize(b.outR.data());
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

template <class Sample>
void widthKernel(benchmark::State& state, dsp::WidthKernelEntry<Sample> kernel) {
    const int frames = static_cast<int>(state.range(0));
    // Built before the timed loop, so allocating and filling the buffers costs the figure nothing.
    StereoBuffers<Sample> b(frames);
    for (auto _ : state) {
        kernel(b.inputs, b.outputs, frames, kSoar, kUnWide, b.stateL, b.stateR);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

template <class Sample>
void tableKernel(benchmark::State& state, const dsp::WidthKernelInfo* kernel) {
    // Kernels are registered whatever the CPU supports, so this test has to come before the first
    // call: an unsupported instruction would end the whole run, not just this benchmark.
    if (!kernel->runsHere()) {
        state.SkipWithError("this CPU cannot run it");
        return;
    }
    widthKernel<Sample>(state, kernel->of<Sample>());
}

// The divider-only loop on the lanes of the kernel.
template <class Sample>
void dividerOnly(benchmark::State& state, const dsp::WidthKernelInfo* kernel) {
    if (!kernel->runsHere()) {
        state.SkipWithError("this CPU cannot run it");
        return;
    }
    // Dereferenced unchecked: registerPath adds this benchmark only for kernels whose dividerName
    // is not empty, which means the loops exist.
    const bench::DividerLoops& loops = *bench::dividerLoopsOf(kernel->kind);
    const int frames = static_cast<int>(state.range(0));
    StereoBuffers<Sample> b(frames);
    // Worked out once, outside the timing, whereas widthKernel hands its kernel the two raw
    // settings on every call.
    const dsp::WidthCoefficients c = dsp::makeWidthCoefficients(kSoar, kUnWide);
    for (auto _ : state) {
        // Only the branch for this Sample is instantiated; with a plain if, the other one would
        // fail to compile on the buffers' pointer type.
        if constexpr (sizeof(Sample) == sizeof(float)) {
            loops.floats(b.inputs, b.outputs, frames, c);
        } else {
            loops.doubles(b.inputs, b.outputs, frames, c);
        }
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

// An empty result means the kernel has no divider loop. Registration and printRatios both take the
// name from here, so the two agree.
std::string dividerName(const dsp::WidthKernelInfo& kernel) {
    return bench::dividerLoopsOf(kernel.kind) ? std::string(kernel.name) + "Divider" : std::string();
}

template <class Sample>
void registerPath(const char* path) {
    // The full name, such as plainForm<float>, is the key that printRatios builds again to find
    // the figure; change both together.
    const auto add = [path](const std::string& name, auto run, auto argument) {
        auto* b = benchmark::RegisterBenchmark((name + "<" + path + ">").c_str(), run, argument);
        for (long frames : kFrames) b->Arg(frames);
        bench::withLeastTime(b);
    };
    // The int is unused: add passes one argument to every benchmark, and the copy needs none.
    add("copyBaseline", [](benchmark::State& state, int) { copyBaseline<Sample>(state); }, 0);
    add("libmForm", widthKernel<Sample>, dsp::processWidthLibmForm<Sample>);
    add("plainForm", widthKernel<Sample>, dsp::processWidthReference<Sample>);
    for (const dsp::WidthKernelInfo& kernel : dsp::widthKernels()) {
        if (kernel.kind == dsp::WidthKernel::plain) continue;
        // The address is used when the benchmark runs, after this function has returned, so the
        // table's entries must outlive the run.
        add(kernel.name, tableKernel<Sample>, &kernel);
        if (!dividerName(kernel).empty()) add(dividerName(kernel), dividerOnly<Sample>, &kernel);
    }
    // The conversion picks the processWidth for this Sample, which add's deduced parameter could
    // not do.
    add("processor", widthKernel<Sample>, dsp::WidthKernelEntry<Sample>(dsp::processWidth));
}

// Each kernel's least time as a ratio to its lanes' divider-only loop and to
// the plain form, from the figures of this one run.
void printRatios(const bench::LeastTimes& times) {
    struct Row {
        std::string kernel;
        std::string divider;  // the loop on the same lanes, or empty
    };
    std::vector<Row> rows = {{"plainForm", ""}, {"libmForm", ""}};
    for (const dsp::WidthKernelInfo& kernel : dsp::widthKernels()) {
        if (kernel.kind != dsp::WidthKernel::plain) rows.push_back({kernel.name, dividerName(kernel)});
    }
    // The processor is set against the divider loop of the kernel active on this machine, and has
    // no bound if that kernel has no loop.
    rows.push_back({"processor", dividerName(dsp::activeWidthKernel())});
    std::printf("\nLeast time per frame; ratios between figures of this run\n");
    std::printf("%-7s %6s  %-11s %9s  %9s  %9s\n", "path", "frames", "kernel", "ns/frame",
                "/divider", "/plain");
    // These must match the path names main gives registerPath.
    for (const char* path : {"float", "double"}) {
        const auto ns = [&](const std::string& name, long frames) {
            return times.ns(name + "<" + path + ">", frames);
        };
        for (long frames : kFrames) {
            const double plain = ns("plainForm", frames);
            for (const dsp::WidthKernelInfo& kernel : dsp::widthKernels()) {
                if (dividerName(kernel).empty()) continue;
                const double t = ns(dividerName(kernel), frames);
                // False only for NaN, so a loop without a figure gets no row.
                if (t == t) {
                    std::printf("%-7s %6ld  %-11s %9.3f  %9s  %9.3f\n", path, frames,
                                dividerName(kernel).c_str(), t / frames, "", t / plain);
                }
            }
            for (const Row& row : rows) {
                const double t = ns(row.kernel, frames);
                if (t != t) continue;
                // Both times are for a whole block of the same size, so their ratio needs no
                // division by frames. A bound of 0 or NaN fails the test below and leaves the
                // column blank.
                const double bound = row.divider.empty() ? 0.0 : ns(row.divider, frames);
                char ratio[16] = "";
                if (bound > 0.0) std::snprintf(ratio, sizeof ratio, "%.3f", t / bound);
                std::printf("%-7s %6ld  %-11s %9.3f  %9s  %9.3f\n", path, frames, row.kernel.c_str(),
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
            // Puts in the report's header which kernel was active for the processor rows.
            benchmark::AddCustomContext("processor kernel", dsp::activeWidthKernel().name);
            registerPath<float>("float");
            registerPath<double>("double");
        },
        printRatios);
}
