// Time per 4096-frame block of the built VST 3 and CLAP libraries, each
// loaded through its own entry point, with 0, 8, 512 or 4096 automation
// points (one a frame) for each of the two parameters: VST 3's points in its
// host's queues, CLAP's as value events. The run closes with the least times
// side by side and VST 3's as a multiple of CLAP's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "least_times.h"
#include "stereo_buffers.h"
#include "tests/hosts/clap/event_list.h"
#include "tests/hosts/clap/main_ports.h"
#include "tests/hosts/clap/test_host.h"
#include "tests/hosts/vst3/module.h"
#include "tests/hosts/vst3/parameter_changes.h"
#include "tests/hosts/vst3/plugin_instance.h"
#include "tests/hosts/vst3/stereo_process.h"

namespace {

constexpr int32_t kFrames = 4096;
const long kPoints[] = {0, 8, 512, kFrames};

// The n points of one parameter spread over the block, at whole frames.
int32_t offsetOf(long point, long points) { return static_cast<int32_t>(point * kFrames / points); }
// Cycles through 0.00 to 1.00 in hundredths, so neighbouring points differ and no point merely
// repeats the one before. Parameter 1 steps by 7: its point 20 gives 140 % 101 = 39, so 0.39.
double valueOf(long point, int parameter) { return ((point * (parameter ? 7 : 1)) % 101) / 100.0; }

// Both statics are set up on the first call. The error text is kept, so after a failed load later
// calls throw again without another open.
vst3host::LoadedModule& vst3Module() {
    static vst3host::LoadedModule loaded;
    static const std::string error = loaded.open(QUELLANE_VST3_PATH);
    if (!error.empty()) throw std::runtime_error(error);
    return loaded;
}

void vst3Block(benchmark::State& state) {
    const long points = state.range(0);
    vst3host::PluginInstance instance;
    vst3::PClassInfo info{};
    vst3Module().factory->getClassInfo(0, &info);
    const std::string error = instance.open(*vst3Module().factory, info.cid);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    // Everything before the state loop is setup that the benchmark does not time.
    vst3host::startProcessing(*instance.component, *instance.processor, vst3::kSample32, kFrames);
    vst3host::ParameterChanges changes;
    // Filled once and handed to each block again, so building the queues stays out of the time.
    // With 8 points the offsets are 0, 512, 1024 and so on to 3584.
    for (long p = 0; p < points; ++p) {
        changes.add(0, offsetOf(p, points), valueOf(p, 0)).add(1, offsetOf(p, points), valueOf(p, 1));
    }
    bench::StereoBuffers<float> b(kFrames);
    vst3host::StereoProcess<float> block(b.inputs[0], b.inputs[1], b.outputs[0], b.outputs[1], kFrames, &changes);
    for (auto _ : state) {
        block.run(*instance.processor);
        benchmark::ClobberMemory();
    }
    vst3host::stopProcessing(*instance.component, *instance.processor);
}

void loadClap() {
    // The comma expression turns the call into an initialiser, which the static runs just once
    // however many benchmarks come here.
    static const bool loaded = (claphost::useLibrary(QUELLANE_CLAP_PATH), true);
    (void)loaded;
}

void clapBlock(benchmark::State& state) {
    const long points = state.range(0);
    loadClap();
    // Declared before the instance that takes it, so it is destroyed after it.
    claphost::Session session;
    claphost::Instance instance(session);
    instance.startAudio(kFrames);
    claphost::EventList events;
    for (long p = 0; p < points; ++p) {
        const auto time = static_cast<uint32_t>(offsetOf(p, points));
        // Both parameters' events are added frame by frame, which keeps the list in the ascending
        // time order CLAP asks for. Adding one parameter's whole run after the other's would break
        // it.
        events.add(claphost::paramValue(time, 0, valueOf(p, 0))).add(claphost::paramValue(time, 1, valueOf(p, 1)));
    }
    bench::StereoBuffers<float> b(kFrames);
    clap::AudioBuffer inPort{}, outPort{};
    claphost::setStereoChannels(inPort, b.inputs);
    claphost::setStereoChannels(outPort, b.outputs);
    clap::Process block{};
    claphost::setMainPorts(block, inPort, outPort, kFrames);
    block.inEvents = events.list();
    for (auto _ : state) {
        instance.process(block);
        benchmark::ClobberMemory();
    }
}

void printTable(const bench::LeastTimes& times) {
    std::printf("\nLeast us per %d-frame block, points per parameter\n", kFrames);
    std::printf("%-8s %10s %10s %10s\n", "points", "VST 3", "CLAP", "VST3/CLAP");
    for (long points : kPoints) {
        // These names must match the ones registerBlocks gives, or the lookup answers NaN. A
        // benchmark left out by a filter shows as nan in its columns too.
        const double vst3 = times.ns("vst3_block", points), clap = times.ns("clap_block", points);
        std::printf("%-8ld %10.2f %10.2f %10.2f\n", points, vst3 / 1e3, clap / 1e3, vst3 / clap);
    }
}

void registerBlocks() {
    for (auto [name, run] : {std::pair{"vst3_block", vst3Block}, std::pair{"clap_block", clapBlock}}) {
        auto* b = benchmark::RegisterBenchmark(name, run);
        for (long points : kPoints) b->Arg(points);
        b->Unit(benchmark::kMicrosecond);
        // Adds the "min" aggregate, which LeastTimes reads when a run reports aggregates only.
        bench::withLeastTime(b);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, registerBlocks, printTable);
}
