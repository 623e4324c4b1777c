// Time per call of the built plug-in's own process entries, as a host calls
// them: Quellane.so loaded with dlopen, each block through the AEffect
// record's processReplacing or processDoubleReplacing. The run closes with
// a fit of time = fixed + per frame * frames: the fixed part is what every
// call costs whatever its size, which low-latency hosts pay every 16 to 64
// frames.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "least_times.h"
#include "plugin_host.h"
#include "stereo_buffers.h"

namespace {

const long kFrames[] = {16, 32, 64, 128, 256, 512, 1024, 2048, 4096};
const long kQuoted[] = {16, 64, 512, 4096};
constexpr long kLargest = 4096;

// An instance switched on as a host leaves it for playback.
struct PlayingEffect {
    testhost::Effect effect;
    PlayingEffect() {
        effect.dispatch(effOpen);
        effect.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
        effect.dispatch(effSetBlockSize, 0, kLargest);
        effect->setParameter(effect.record(), 0, 0.3f);
        effect->setParameter(effect.record(), 1, 0.8f);
        effect.dispatch(effMainsChanged, 0, 1);
        effect.dispatch(effStartProcess);
    }
    ~PlayingEffect() {
        effect.dispatch(effStopProcess);
        effect.dispatch(effMainsChanged, 0, 0);
    }
};

void processEntry(AEffect* e, float** in, float** out, int32_t frames) {
    e->processReplacing(e, in, out, frames);
}
void processEntry(AEffect* e, double** in, double** out, int32_t frames) {
    e->processDoubleReplacing(e, in, out, frames);
}

template <class Sample>
void hostCall(benchmark::State& state) {
    const auto frames = static_cast<int32_t>(state.range(0));
    PlayingEffect playing;
    bench::StereoBuffers<Sample> b(kLargest);
    AEffect* const record = playing.effect.record();
    for (auto _ : state) {
        processEntry(record, b.inputs, b.outputs, frames);
        benchmark::ClobberMemory();
    }
}

// Least squares on relative residuals (each point weighted by 1/t^2): an
// ordinary fit would let a small relative noise at 4096 frames swamp the
// few nanoseconds that the fixed part is.
struct LinearFit {
    double fixed, perFrame;
};
LinearFit fitRelative(const std::vector<double>& x, const std::vector<double>& t) {
    double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double w = 1.0 / (t[i] * t[i]);
        sw += w;
        sx += w * x[i];
        sy += w * t[i];
        sxx += w * x[i] * x[i];
        sxy += w * x[i] * t[i];
    }
    const double perFrame = (sw * sxy - sx * sy) / (sw * sxx - sx * sx);
    return {(sy - perFrame * sx) / sw, perFrame};
}

void printFit(const bench::LeastTimes& times) {
    std::printf("\nLeast ns per call through the record's entries, fit over %ld..%ld frames\n",
                kFrames[0], kLargest);
    std::printf("%-24s", "entry");
    for (long frames : kQuoted) std::printf(" %8ld", frames);
    std::printf("  %10s %12s\n", "fixed ns", "ns per frame");
    for (const char* entry : {"processReplacing", "processDoubleReplacing"}) {
        std::vector<double> x, t;
        for (long frames : kFrames) {
            const double ns = times.ns(entry, frames);
            if (ns != ns) continue;
            x.push_back(static_cast<double>(frames));
            t.push_back(ns);
        }
        if (x.size() < 2) continue;
        std::printf("%-24s", entry);
        for (long frames : kQuoted) std::printf(" %8.1f", times.ns(entry, frames));
        const LinearFit fit = fitRelative(x, t);
        std::printf("  %10.1f %12.3f\n", fit.fixed, fit.perFrame);
    }
}

void registerEntries() {
    const auto add = [](const char* name, void (*run)(benchmark::State&)) {
        auto* b = benchmark::RegisterBenchmark(name, run);
        for (long frames : kFrames) b->Arg(frames);
        bench::withLeastTime(b);
    };
    add("processReplacing", hostCall<float>);
    add("processDoubleReplacing", hostCall<double>);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, registerEntries, printFit);
}
