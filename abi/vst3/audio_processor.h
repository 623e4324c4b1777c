#pragma once
// The audio processor: bus layouts, sample sizes and the process call.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "funknown.h"
#include "parameter_changes.h"
#include "types.h"

namespace vst3 {

class IEventList;      // not used by effects without event buses
struct ProcessContext;  // transport; an effect that asks for none may ignore it

#pragma pack(push, VST3_STRUCTURE_PACKING)

struct ProcessSetup {
    int32_t processMode;  // ProcessModes
    int32_t symbolicSampleSize;
    int32_t maxSamplesPerBlock;
    SampleRate sampleRate;
};

// One bus's channels; an inactive bus may have null channel pointers.
struct AudioBusBuffers {
    int32_t numChannels;
    uint64_t silenceFlags;  // bit n: channel n is silent
    union {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

struct ProcessData {
    int32_t processMode;
    int32_t symbolicSampleSize;
    int32_t numSamples;  // 0 with no buffers: only parameter changes
    int32_t numInputs;   // buses, one AudioBusBuffers each
    int32_t numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

#pragma pack(pop)

#if INTPTR_MAX == INT64_MAX
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16);
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, outputs) == 32 && offsetof(ProcessData, inputParameterChanges) == 40 &&
              offsetof(ProcessData, outputParameterChanges) == 48 && offsetof(ProcessData, inputEvents) == 56 &&
              offsetof(ProcessData, processContext) == 72);
#elif defined(_WIN32)
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16);
static_assert(sizeof(ProcessData) == 48 && offsetof(ProcessData, inputs) == 20 &&
              offsetof(ProcessData, outputs) == 24 && offsetof(ProcessData, inputParameterChanges) == 28 &&
              offsetof(ProcessData, processContext) == 44);
#else
// 32-bit System V: 8-byte members align to 4.
static_assert(sizeof(ProcessSetup) == 20 && offsetof(ProcessSetup, sampleRate) == 12);
static_assert(sizeof(AudioBusBuffers) == 16 && offsetof(AudioBusBuffers, silenceFlags) == 4 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 12);
static_assert(sizeof(ProcessData) == 48 && offsetof(ProcessData, inputs) == 20 &&
              offsetof(ProcessData, processContext) == 44);
#endif

// For code written once for both sample sizes: the symbolic size of Sample
// (Sample32 or Sample64) and a bus's channel pointers of that size.
template <class Sample>
inline constexpr int32_t kSampleSizeOf = std::is_same_v<Sample, Sample32> ? kSample32 : kSample64;

// Bus is AudioBusBuffers, or const AudioBusBuffers for reading only.
template <class Sample, class Bus>
auto& channelBuffersOf(Bus& bus) {
    static_assert(std::is_same_v<Sample, Sample32> || std::is_same_v<Sample, Sample64>);
    if constexpr (std::is_same_v<Sample, Sample32>) {
        return bus.channelBuffers32;
    } else {
        return bus.channelBuffers64;
    }
}

// UI thread, except process (the audio thread) and setProcessing (either).
class IAudioProcessor : public FUnknown {
public:
    // kResultTrue when the layout is taken; else kResultFalse, keeping one
    // the plug-in supports, which the host reads back with getBusArrangement.
    virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32_t numIns,
                                                  SpeakerArrangement* outputs, int32_t numOuts) = 0;
    virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32_t index, SpeakerArrangement* arr) = 0;
    virtual tresult PLUGIN_API canProcessSampleSize(int32_t symbolicSampleSize) = 0;
    virtual uint32_t PLUGIN_API getLatencySamples() = 0;
    // Only while inactive.
    virtual tresult PLUGIN_API setupProcessing(ProcessSetup* setup) = 0;
    virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
    virtual tresult PLUGIN_API process(ProcessData* data) = 0;
    virtual uint32_t PLUGIN_API getTailSamples() = 0;

    static constexpr Uid iid = makeUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};

// Which parts of the transport the processor reads; asked once before activation.
class IProcessContextRequirements : public FUnknown {
public:
    virtual uint32_t PLUGIN_API getProcessContextRequirements() = 0;

    static constexpr Uid iid = makeUid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
};

inline constexpr Uid kIAudioPresentationLatencyIid =
    makeUid(0x309ECE78, 0xEB7D4FAE, 0x8B2225D9, 0x09FD08B6);

}  // namespace vst3
