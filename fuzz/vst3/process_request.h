#pragma once
// One process call as a careless or hostile host may make it: 0 to 4096
// frames (a few negative counts too), buffers allocated to the sample so
// that the address sanitizer stops any access beyond them, separate, in
// place or crossed, sometimes missing or with too few channels; and
// parameter queues with any ids, offsets and values.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/sample_fill.h"
#include "tests/hosts/vst3/parameter_changes.h"
#include "abi/vst3/audio_processor.h"

namespace fuzz {

template <class Sample>
class ProcessRequest {
public:
    explicit ProcessRequest(FuzzInput& input)
        : frames(static_cast<int32_t>(input.take<uint16_t>() % 4100) - 3),
          size(frames > 0 ? static_cast<size_t>(frames) : 0) {
        const uint8_t layout = input.byte();
        for (int c = 0; c < 2; ++c) {
            in[c].reset(new Sample[size]);
            out[c].reset(new Sample[size]());
            fillSamples(in[c].get(), size, input);
        }
        copy.assign(in[0].get(), in[0].get() + size);
        copy.insert(copy.end(), in[1].get(), in[1].get() + size);
        inPointers = {in[0].get(), in[1].get()};
        switch (layout % 3) {
        case 0: outPointers = {out[0].get(), out[1].get()}; break;
        case 1: outPointers = {in[0].get(), in[1].get()}; break;
        default: outPointers = {in[1].get(), in[0].get()}; break;
        }
        // Now and then a bus with fewer channels, a missing pointer or no buses.
        const uint8_t damage = input.byte() % 16;
        if (damage == 1) inPointers.resize(1);
        if (damage == 2) outPointers.resize(1);
        if (damage == 3) inPointers[1] = nullptr;
        if (damage == 4) outPointers[0] = nullptr;
        intact = damage > 7;
        setBus(inputBus, inPointers, damage == 5);
        setBus(outputBus, outPointers, damage == 6);
        data.processMode = vst3::kRealtime;
        data.symbolicSampleSize = vst3::kSampleSizeOf<Sample>;
        data.numSamples = frames;
        data.numInputs = damage == 7 ? 0 : 1;
        data.numOutputs = 1;
        data.inputs = damage == 7 ? nullptr : &inputBus;
        data.outputs = &outputBus;
        const int queues = input.byte() % 4;
        for (int q = 0; q < queues; ++q) {
            const uint8_t idChoice = input.byte() % 4;
            const vst3::ParamID id = idChoice < 2 ? idChoice : idChoice == 2 ? input.take<uint32_t>() : vst3::kNoParamId;
            vst3host::ParameterQueue& queue = changes.queue(id);
            const int points = input.byte() % 8;
            for (int p = 0; p < points; ++p) {
                const int32_t offset = input.byte() % 4 ? static_cast<int32_t>(input.take<uint16_t>() % (size + 1))
                                                        : input.take<int32_t>();
                queue.points.emplace_back(offset, input.real<double>());
            }
        }
        data.inputParameterChanges = queues || input.byte() % 2 ? &changes : nullptr;
    }

    // Processes, then checks what a host relies on afterwards.
    void run(vst3::IAudioProcessor& processor, bool parametersInRange) {
        processor.process(&data);
        const bool separate = outPointers.size() == 2 && outPointers[0] == out[0].get();
        if (separate && size && std::memcmp(in[0].get(), copy.data(), size * sizeof(Sample)) != 0) fail("input written");
        if (!intact || !parametersInRange || !audioSized() || !separate) return;
        for (size_t i = 0; i < size; ++i) {
            if (std::isnan(out[0][i]) || std::isnan(out[1][i])) fail("NaN output");
        }
    }

private:
    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "vst3_fuzzer: %s\n", what);
        std::abort();
    }

    static void setBus(vst3::AudioBusBuffers& bus, std::vector<Sample*>& pointers, bool noArray) {
        bus.numChannels = static_cast<int32_t>(pointers.size());
        vst3::channelBuffersOf<Sample>(bus) = noArray ? nullptr : pointers.data();
    }

    bool audioSized() const {
        for (Sample s : copy) {
            if (!(std::fabs(static_cast<double>(s)) <= std::numeric_limits<float>::max())) return false;
        }
        return true;
    }

    int32_t frames;
    size_t size;
    std::unique_ptr<Sample[]> in[2], out[2];
    std::vector<Sample> copy;
    std::vector<Sample*> inPointers, outPointers;
    bool intact = true;
    vst3::AudioBusBuffers inputBus{}, outputBus{};
    vst3::ProcessData data{};
    vst3host::ParameterChanges changes;
};

}  // namespace fuzz
