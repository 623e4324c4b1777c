#pragma once
// One process call as a careless or hostile host may make it: 0 to 4096
// frames (a few negative counts too), buffers allocated to the sample so
// that the address sanitizer stops any access beyond them, separate, in
// place or crossed, sometimes missing or with too few channels, with more
// channels or buses than the plug-in has, with a sample size the plug-in
// does not know, or 64-bit buffers declared as 32-bit (which the plug-in
// reads as 32-bit samples over their first half); and parameter queues of
// any ids, up to 19 queues of up to 63 points at any offsets and values,
// some points refused by getPoint, some queue slots null.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/reference_oracle.h"
#include "fuzz/stereo_buffers.h"
#include "hostile_changes.h"
#include "point_schedule.h"
#include "abi/vst3/audio_processor.h"

namespace fuzz {

template <class Sample>
class ProcessRequest {
public:
    explicit ProcessRequest(FuzzInput& input)
        : frames(static_cast<int32_t>(input.blockLength(4099)) - 3),
          size(frames > 0 ? static_cast<size_t>(frames) : 0),
          layoutChoice(input.byte()),
          buffers(input, size, kLayouts[layoutChoice % 3]),
          spare(new Sample[size]()),
          inPointers{buffers.inputs[0], buffers.inputs[1]},
          outPointers{buffers.outputs[0], buffers.outputs[1]} {
        // Now and then a bus with fewer channels, a missing pointer or no
        // buses; or more channels and buses than stereo.
        const uint8_t damage = input.byte() % 16;
        if (damage == 1) inPointers.resize(1);
        if (damage == 2) outPointers.resize(1);
        if (damage == 3) inPointers[1] = nullptr;
        if (damage == 4) outPointers[0] = nullptr;
        intact = damage == 0 || damage > 7;
        // Channels beyond two read and write a spare buffer the plug-in must
        // leave alone.
        const uint8_t more = input.byte();
        if (more % 4 == 0 && damage != 1 && damage != 2) {
            inPointers.resize(inPointers.size() + more / 4 % 3, spare.get());
            outPointers.resize(outPointers.size() + more / 16 % 3, spare.get());
        }
        setBus(inputBuses[0], inPointers, damage == 5);
        setBus(outputBuses[0], outPointers, damage == 6);
        for (int b = 1; b < 3; ++b) {
            std::vector<Sample*>& extra = extraPointers[b - 1];
            extra.assign(2, spare.get());
            setBus(inputBuses[b], extra, false);
            setBus(outputBuses[b], extra, false);
        }
        const uint8_t sizeChoice = input.byte() % 16;
        declared = vst3::kSampleSizeOf<Sample>;
        if (sizeChoice == 0) {  // any size the plug-in does not know
            const int32_t v = input.byte();
            declared = v < 128 ? v + 2 : 127 - v;
        }
        if (sizeChoice == 1 && sizeof(Sample) == 8) declared = vst3::kSample32;
        data.processMode = static_cast<int32_t>(input.byte() % 4);
        data.symbolicSampleSize = declared;
        data.numSamples = frames;
        data.numInputs = damage == 7 ? 0 : 1 + (more % 4 == 0 ? more / 64 % 3 : 0);
        data.numOutputs = 1 + (more % 8 == 0 ? more / 32 % 3 : 0);
        data.inputs = damage == 7 ? nullptr : inputBuses;
        data.outputs = outputBuses;
        const uint8_t queueChoice = input.byte();
        const int queues = queueChoice % 16 ? queueChoice % 4 : queueChoice / 16 + 4;
        for (int q = 0; q < queues; ++q) {
            const uint8_t idChoice = input.byte() % 4;
            const vst3::ParamID id = idChoice < 2 ? idChoice : idChoice == 2 ? input.take<uint32_t>() : vst3::kNoParamId;
            HostileQueue& queue = changes.queue(id);
            const uint8_t shape = input.byte();
            queue.missing = shape % 16 == 0;
            const int points = shape % 4 ? shape / 16 % 8 : input.byte() % 64;
            for (int p = 0; p < points; ++p) {
                const int32_t offset = input.byte() % 4 ? static_cast<int32_t>(input.take<uint16_t>() % (size + 1))
                                                        : input.take<int32_t>();
                const vst3::ParamValue value = input.real<double>();
                queue.points.push_back({offset, value, input.byte() % 16 == 0});
            }
        }
        hasChanges = queues || input.byte() % 2;
        data.inputParameterChanges = hasChanges ? &changes : nullptr;
    }

    // Processes, then checks what a host relies on afterwards: the bits of
    // the reference for the values in force (which the block's points then
    // change), or no sample touched.
    void run(vst3::IAudioProcessor& processor, bool parametersInRange, ReferenceInstance& reference,
             float (&values)[2]) {
        processor.process(&data);
        const bool knownSize = declared == vst3::kSample32 || declared == vst3::kSample64;
        const PointSchedule schedule(hasChanges ? &changes : nullptr, knownSize && intact ? frames : 0);
        if (!knownSize) {  // refused: nothing read, nothing written, no value changed
            expectUntouched();
            return;
        }
        if (!intact || frames <= 0) {
            schedule.applyAll(values);
            expectUntouched();
            return;
        }
        const std::vector<Piece> pieces = schedule.pieces(values);
        if (declared == vst3::kSampleSizeOf<Sample>) {
            reference.expectSameBits(buffers.inputBefore(0), buffers.inputBefore(1), outPointers.data(), pieces, "vst3");
        } else {
            expectAsFloats(reference, pieces);
        }
        expectSpareUntouched();
        const bool separate = buffers.layout == Layout::Separate;
        if (separate && std::memcmp(buffers.inputs[0], buffers.inputBefore(0), size * sizeof(Sample)) != 0) {
            fail("input written");
        }
        if (!parametersInRange || !buffers.audioSized() || !separate || declared != vst3::kSampleSizeOf<Sample>) return;
        for (size_t i = 0; i < size; ++i) {
            if (std::isnan(buffers.outputs[0][i]) || std::isnan(buffers.outputs[1][i])) fail("NaN output");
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

    // 64-bit buffers declared as 32-bit: their first halves hold the samples.
    void expectAsFloats(ReferenceInstance& reference, const std::vector<Piece>& pieces) const {
        std::vector<float> inputs(2 * size), outputs(2 * size);
        std::memcpy(inputs.data(), buffers.inputBefore(0), size * sizeof(float));
        std::memcpy(inputs.data() + size, buffers.inputBefore(1), size * sizeof(float));
        std::memcpy(outputs.data(), outPointers[0], size * sizeof(float));
        std::memcpy(outputs.data() + size, outPointers[1], size * sizeof(float));
        const float* const results[2] = {outputs.data(), outputs.data() + size};
        reference.expectSameBits(inputs.data(), inputs.data() + size, results, pieces, "vst3 (64-bit buffers as 32-bit)");
    }

    void expectUntouched() const {
        buffers.expectUntouched();
        expectSpareUntouched();
    }

    void expectSpareUntouched() const {
        if (!allZero(spare.get())) fail("a channel or bus beyond the first stereo pair written");
    }

    bool allZero(const Sample* buffer) const {
        for (size_t i = 0; i < size; ++i) {
            if (buffer[i] != Sample(0) || std::signbit(buffer[i])) return false;
        }
        return true;
    }

    // The layout byte's three choices: separate, in place, crossed.
    static constexpr Layout kLayouts[3] = {Layout::Separate, Layout::InPlace, Layout::Crossed};

    int32_t frames;
    size_t size;
    uint8_t layoutChoice;
    StereoBuffers<Sample> buffers;
    std::unique_ptr<Sample[]> spare;
    std::vector<Sample*> inPointers, outPointers, extraPointers[2];
    bool intact = true;
    bool hasChanges = false;
    int32_t declared = 0;
    vst3::AudioBusBuffers inputBuses[3]{}, outputBuses[3]{};
    vst3::ProcessData data{};
    HostileChanges changes;
};

}  // namespace fuzz
