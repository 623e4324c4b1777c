/*
 * Adapts one engine to the VST 3 interfaces of a single object, which the host reaches through
 * queryInterface and frees through release. Parameter values live in the engine alone: the
 * controller calls, the state calls and process all read or set them there, so nothing needs to be
 * synchronised between controller and component. In process the host's buffers are checked first,
 * then processSplit alternates between applying parameter points and running the engine up to the
 * next one. Values cross the interface normalized, and plainOf and normalizedOf convert them at
 * that border. Calls such as setActive, setProcessing and setIoMode keep no state, so no later
 * call depends on them.
 */
#include "quellane_vst3.h"

#include <cstring>

#include "effect/facts.h"
#include "effect/parameter_range.h"
#include "effect/parameter_text.h"
#include "normalized_values.h"
#include "parameter_points.h"
#include "abi/vst3/stream_io.h"
#include "abi/vst3/utf16.h"

namespace quellane::vst3shell {

using namespace vst3;

namespace {

// The first bus's two channels, or null when the host gave no usable audio.
template <class Sample>
Sample** stereoChannels(const AudioBusBuffers* buses, int32_t count) {
    // The channel count is tested before the array is touched, because both channels are read
    // below. A bus with more than two channels is accepted, and its first two are used.
    if (!buses || count < 1 || buses[0].numChannels < 2) return nullptr;
    Sample** channels = channelBuffersOf<Sample>(buses[0]);
    return channels && channels[0] && channels[1] ? channels : nullptr;
}

// The one test of what counts as a bus here: index 0 of the audio input or output. Its callers
// refuse anything else with kInvalidArgument, in agreement with the counts getBusCount gives.
bool isMainAudioBus(MediaType type, BusDirection dir, int32_t index) {
    return type == kAudio && (dir == kInput || dir == kOutput) && index == 0;
}

}  // namespace

tresult PLUGIN_API QuellaneVst3::queryInterface(const TUID interfaceId, void** obj) {
    if (!obj) return kInvalidArgument;
    void* found = nullptr;
    // FUnknown and IPluginBase are bases of both the component and the controller, so a cast has
    // to name one path. It goes through IComponent each time, because a host may compare FUnknown
    // pointers to tell whether two interfaces belong to one object.
    if (FUnknown::iid.matches(interfaceId) || IPluginBase::iid.matches(interfaceId) || IComponent::iid.matches(interfaceId)) {
        found = static_cast<IComponent*>(this);
    } else if (IAudioProcessor::iid.matches(interfaceId)) {
        // Each interface is a separate base with its own address inside the object. The cast must
        // therefore come before the pointer turns into void*, or the host would call through the
        // wrong function table.
        found = static_cast<IAudioProcessor*>(this);
    } else if (IEditController::iid.matches(interfaceId)) {
        found = static_cast<IEditController*>(this);
    } else if (IProcessContextRequirements::iid.matches(interfaceId)) {
        found = static_cast<IProcessContextRequirements*>(this);
    }
    *obj = found;
    // By now *obj is null, so a refused request leaves no stale pointer with the caller, and the
    // count is not raised.
    if (!found) return kNoInterface;
    // This reference belongs to the caller, who gives it back with release.
    addRef();
    return kResultOk;
}

uint32_t PLUGIN_API QuellaneVst3::addRef() { return ++references; }

uint32_t PLUGIN_API QuellaneVst3::release() {
    // The new count goes into a local because no member may be read after the delete. The
    // decrement is atomic, so when two threads release at once only one of them sees 0 and
    // deletes.
    const uint32_t left = --references;
    if (left == 0) delete this;
    return left;
}

// The host's context and handler are not kept: the effect never calls the host.
tresult PLUGIN_API QuellaneVst3::initialize(FUnknown* /*context*/) { return kResultOk; }
tresult PLUGIN_API QuellaneVst3::terminate() { return kResultOk; }

tresult PLUGIN_API QuellaneVst3::getControllerClassId(TUID classId) {
    // The object is its own controller: there is no other class.
    if (classId) std::memset(classId, 0, sizeof(TUID));
    // The false answer, with the id zeroed, sends the host to ask the component itself for
    // IEditController.
    return kResultFalse;
}

tresult PLUGIN_API QuellaneVst3::setIoMode(IoMode /*mode*/) { return kResultOk; }

int32_t PLUGIN_API QuellaneVst3::getBusCount(MediaType type, BusDirection dir) {
    // Event buses and unknown directions count as 0.
    return type == kAudio && (dir == kInput || dir == kOutput) ? 1 : 0;
}

tresult PLUGIN_API QuellaneVst3::getBusInfo(MediaType type, BusDirection dir, int32_t index, BusInfo* bus) {
    if (!bus || !isMainAudioBus(type, dir, index)) return kInvalidArgument;
    bus->mediaType = kAudio;
    bus->direction = dir;
    bus->channelCount = dir == kInput ? kInputs : kOutputs;
    // The 128 here and in the parameter calls is the length of a VST 3 String128, counted in
    // 16-bit units.
    copyToUtf16(bus->name, dir == kInput ? kMainInputName : kMainOutputName, 128);
    bus->busType = kMain;
    bus->flags = kDefaultActive;
    return kResultOk;
}

tresult PLUGIN_API QuellaneVst3::getRoutingInfo(RoutingInfo*, RoutingInfo*) { return kNotImplemented; }

tresult PLUGIN_API QuellaneVst3::activateBus(MediaType type, BusDirection dir, int32_t index, TBool) {
    // The state argument is ignored: activation is accepted for the main buses but changes nothing
    // in process.
    return isMainAudioBus(type, dir, index) ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API QuellaneVst3::setActive(TBool /*state*/) { return kResultOk; }

tresult PLUGIN_API QuellaneVst3::setBusArrangements(SpeakerArrangement* inputs, int32_t numIns,
                                                    SpeakerArrangement* outputs, int32_t numOuts) {
    // Stereo in, stereo out is the only layout, and it stays in force.
    const bool stereo = numIns == 1 && numOuts == 1 && inputs && outputs &&
                        inputs[0] == speaker::kStereo && outputs[0] == speaker::kStereo;
    return stereo ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API QuellaneVst3::getBusArrangement(BusDirection dir, int32_t index, SpeakerArrangement* arr) {
    if (!arr || !isMainAudioBus(kAudio, dir, index)) return kInvalidArgument;
    *arr = speaker::kStereo;
    return kResultOk;
}

tresult PLUGIN_API QuellaneVst3::canProcessSampleSize(int32_t symbolicSampleSize) {
    return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

uint32_t PLUGIN_API QuellaneVst3::getLatencySamples() { return 0; }

tresult PLUGIN_API QuellaneVst3::setupProcessing(ProcessSetup* setup) {
    if (!setup) return kInvalidArgument;
    // Only the sample size can make the setup fail. The sample rate and the largest block size are
    // not kept, so process relies on neither.
    return canProcessSampleSize(setup->symbolicSampleSize);
}

tresult PLUGIN_API QuellaneVst3::setProcessing(TBool /*state*/) { return kResultOk; }

template <class Sample>
void QuellaneVst3::processSplit(ProcessData& data, Sample** inputs, Sample** outputs) {
    // Each piece between two change points is one block with the values then
    // in force, so a block without changes is exactly one engine block.
    ParameterPoints points(data.inputParameterChanges, data.numSamples);
    // With 64 frames and one point at 32, applyThrough(0) answers 32 and frames 0 to 31 are
    // processed. Then applyThrough(32) applies the point and answers 64, and the second piece ends
    // the loop. Progress depends on the answer lying beyond start, which holds because points at
    // or before start are applied first.
    for (int32_t start = 0; start < data.numSamples;) {
        const int32_t end = points.applyThrough(start, engine);
        // The engine counts frames from the start of its piece, so both channel pairs are moved on
        // by start.
        const Sample* pieceIn[2] = {inputs[0] + start, inputs[1] + start};
        Sample* pieceOut[2] = {outputs[0] + start, outputs[1] + start};
        engine.process(pieceIn, pieceOut, end - start);
        start = end;
    }
    // Points at the end hold from the next block.
    points.applyThrough(data.numSamples, engine);
    // A set bit would tell the host that a channel is silent. Both were just written, so no flag
    // from before may remain.
    data.outputs[0].silenceFlags = 0;
}

tresult PLUGIN_API QuellaneVst3::process(ProcessData* data) {
    if (!data) return kInvalidArgument;
    // An unknown sample size is refused before any parameter change is applied.
    if (canProcessSampleSize(data->symbolicSampleSize) != kResultTrue) return kInvalidArgument;
    if (data->numSamples > 0) {
        if (data->symbolicSampleSize == kSample32) {
            float** in = stereoChannels<float>(data->inputs, data->numInputs);
            float** out = stereoChannels<float>(data->outputs, data->numOutputs);
            if (in && out) {
                processSplit(*data, in, out);
                return kResultOk;
            }
        } else {
            double** in = stereoChannels<double>(data->inputs, data->numInputs);
            double** out = stereoChannels<double>(data->outputs, data->numOutputs);
            if (in && out) {
                processSplit(*data, in, out);
                return kResultOk;
            }
        }
    }
    // No audio to process (a parameter flush, or buffers missing): the
    // changes still take effect, and no sample is touched.
    ParameterPoints(data->inputParameterChanges, 0).applyThrough(0, engine);
    return kResultOk;
}

uint32_t PLUGIN_API QuellaneVst3::getTailSamples() { return kNoTail; }

tresult QuellaneVst3::setProcessorState(IBStream* state) {
    if (!state) return kInvalidArgument;
    unsigned char bytes[kStateSize];
    // The buffer starts uninitialised, so read.bytes has to travel with it: only that many bytes
    // hold data.
    const StreamRead read = readUpTo(*state, bytes, static_cast<int32_t>(kStateSize));
    // What the stream delivered restores as a short state would; the answer
    // tells the host whether the whole state came, as CLAP's load does.
    engine.restoreState(bytes, static_cast<std::size_t>(read.bytes));
    return read.failed || read.bytes < static_cast<int32_t>(kStateSize) ? kResultFalse : kResultOk;
}

tresult QuellaneVst3::getProcessorState(IBStream* state) {
    if (!state) return kInvalidArgument;
    unsigned char bytes[kStateSize];
    engine.saveState(bytes);
    return writeAll(*state, bytes, static_cast<int32_t>(kStateSize)) ? kResultOk : kResultFalse;
}

tresult QuellaneVst3::setControllerState(IBStream* state) { return state ? kResultOk : kInvalidArgument; }
tresult QuellaneVst3::getControllerState(IBStream* state) { return state ? kResultOk : kInvalidArgument; }

// The controller's values are the engine's: the component's state sets them.
tresult PLUGIN_API QuellaneVst3::setComponentState(IBStream* state) { return setProcessorState(state); }

int32_t PLUGIN_API QuellaneVst3::getParameterCount() { return kParameterCount; }

tresult PLUGIN_API QuellaneVst3::getParameterInfo(int32_t paramIndex, ParameterInfo* info) {
    if (!info || !isParameter(paramIndex)) return kInvalidArgument;
    const Parameter& p = kParameters[paramIndex];
    // Zeroing first leaves no old content of the host's record in a field or after a string's end.
    std::memset(info, 0, sizeof *info);
    info->id = static_cast<ParamID>(p.index);
    copyToUtf16(info->title, p.name, 128);
    copyToUtf16(info->shortTitle, p.name, 128);
    copyToUtf16(info->units, p.unit, 128);
    // A step count of 0 marks the parameter as continuous.
    info->stepCount = 0;
    info->defaultNormalizedValue = plainParamToNormalized(info->id, p.defaultValue);
    info->unitId = 0;
    info->flags = ParameterInfo::kCanAutomate;
    return kResultOk;
}

// The text of the value the engine would take for this one.
tresult PLUGIN_API QuellaneVst3::getParamStringByValue(ParamID id, ParamValue valueNormalized, char16* string128) {
    const Parameter* p = parameterOf(id);
    float value;
    // The conditions run in order: parameterOf must have found p before it is dereferenced, and
    // limitToRange fills value, which is displayed only if it succeeds.
    if (!string128 || !p || !limitToRange(*p, plainOf(*p, valueNormalized), value)) return kInvalidArgument;
    copyToUtf16(string128, parameterDisplay(value).chars, 128);
    return kResultOk;
}

// The value the engine would take for the number the text reads.
tresult PLUGIN_API QuellaneVst3::getParamValueByString(ParamID id, char16* string, ParamValue* valueNormalized) {
    const Parameter* p = parameterOf(id);
    char text[128];
    float parsed, value;
    // Each step needs the one before: the text is narrowed, then parsed, then limited to the
    // range. If one fails, the rest are skipped and *valueNormalized stays as the caller left it.
    if (!p || !valueNormalized || !utf16ToAscii(string, 128, text, sizeof text) || !parseParameterValue(text, parsed) ||
        !limitToRange(*p, parsed, value)) {
        return kResultFalse;
    }
    *valueNormalized = normalizedOf(*p, value);
    return kResultOk;
}

ParamValue PLUGIN_API QuellaneVst3::normalizedParamToPlain(ParamID id, ParamValue valueNormalized) {
    const Parameter* p = parameterOf(id);
    // An unknown id gets its value back unchanged, here and in plainParamToNormalized, since
    // neither call can report an error.
    return p ? plainOf(*p, valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API QuellaneVst3::plainParamToNormalized(ParamID id, ParamValue plainValue) {
    const Parameter* p = parameterOf(id);
    return p ? normalizedOf(*p, plainValue) : plainValue;
}

ParamValue PLUGIN_API QuellaneVst3::getParamNormalized(ParamID id) {
    // The id is checked before it is narrowed to int, so the engine is asked only for parameters
    // that exist.
    return parameterOf(id) ? plainParamToNormalized(id, engine.parameter(static_cast<int>(id))) : 0.0;
}

tresult PLUGIN_API QuellaneVst3::setParamNormalized(ParamID id, ParamValue value) {
    const Parameter* p = parameterOf(id);
    // The value goes straight into the engine that process uses. An unknown id and a value the
    // engine refuses get the same answer.
    return p && engine.setParameterLimited(p->index, plainOf(*p, value)) ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API QuellaneVst3::setComponentHandler(IComponentHandler* /*handler*/) { return kResultOk; }

IPlugView* PLUGIN_API QuellaneVst3::createView(FIDString /*name*/) { return nullptr; }

uint32_t PLUGIN_API QuellaneVst3::getProcessContextRequirements() { return 0; }

}  // namespace quellane::vst3shell
