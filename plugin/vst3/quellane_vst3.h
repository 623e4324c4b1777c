#pragma once
// Quellane as a VST 3 host sees it: one object that is the component, the
// audio processor and its own edit controller, over the engine. One object,
// because the engine already holds the values both sides need in atomics:
// the controller's values are the processor's, with nothing to pass between
// two objects, and hosts find the controller by asking the component for it.

#include <atomic>
#include <cstdint>

#include "effect/engine.h"
#include "abi/vst3/audio_processor.h"
#include "abi/vst3/component_and_controller.h"

namespace quellane::vst3shell {

class QuellaneVst3 final : public vst3::ComponentBase,
                           public vst3::IAudioProcessor,
                           public vst3::EditControllerBase,
                           public vst3::IProcessContextRequirements {
public:
    QuellaneVst3() = default;
    QuellaneVst3(const QuellaneVst3&) = delete;
    QuellaneVst3& operator=(const QuellaneVst3&) = delete;

    // FUnknown, for every interface of the object; the count starts at 1.
    vst3::tresult PLUGIN_API queryInterface(const vst3::TUID interfaceId, void** obj) override;
    uint32_t PLUGIN_API addRef() override;
    uint32_t PLUGIN_API release() override;

    // IPluginBase, shared by the component and the controller.
    vst3::tresult PLUGIN_API initialize(vst3::FUnknown* context) override;
    vst3::tresult PLUGIN_API terminate() override;

    // IComponent
    vst3::tresult PLUGIN_API getControllerClassId(vst3::TUID classId) override;
    vst3::tresult PLUGIN_API setIoMode(vst3::IoMode mode) override;
    int32_t PLUGIN_API getBusCount(vst3::MediaType type, vst3::BusDirection dir) override;
    vst3::tresult PLUGIN_API getBusInfo(vst3::MediaType type, vst3::BusDirection dir, int32_t index,
                                        vst3::BusInfo* bus) override;
    vst3::tresult PLUGIN_API getRoutingInfo(vst3::RoutingInfo* inInfo, vst3::RoutingInfo* outInfo) override;
    vst3::tresult PLUGIN_API activateBus(vst3::MediaType type, vst3::BusDirection dir, int32_t index,
                                         vst3::TBool state) override;
    vst3::tresult PLUGIN_API setActive(vst3::TBool state) override;

    // IAudioProcessor. process runs on the audio thread: it reads the host's
    // queues, sets the engine's atomics and processes, allocating nothing.
    vst3::tresult PLUGIN_API setBusArrangements(vst3::SpeakerArrangement* inputs, int32_t numIns,
                                                vst3::SpeakerArrangement* outputs, int32_t numOuts) override;
    vst3::tresult PLUGIN_API getBusArrangement(vst3::BusDirection dir, int32_t index,
                                               vst3::SpeakerArrangement* arr) override;
    vst3::tresult PLUGIN_API canProcessSampleSize(int32_t symbolicSampleSize) override;
    uint32_t PLUGIN_API getLatencySamples() override;
    vst3::tresult PLUGIN_API setupProcessing(vst3::ProcessSetup* setup) override;
    vst3::tresult PLUGIN_API setProcessing(vst3::TBool state) override;
    vst3::tresult PLUGIN_API process(vst3::ProcessData* data) override;
    uint32_t PLUGIN_API getTailSamples() override;

    // IEditController
    vst3::tresult PLUGIN_API setComponentState(vst3::IBStream* state) override;
    int32_t PLUGIN_API getParameterCount() override;
    vst3::tresult PLUGIN_API getParameterInfo(int32_t paramIndex, vst3::ParameterInfo* info) override;
    vst3::tresult PLUGIN_API getParamStringByValue(vst3::ParamID id, vst3::ParamValue valueNormalized,
                                                   vst3::char16* string128) override;
    vst3::tresult PLUGIN_API getParamValueByString(vst3::ParamID id, vst3::char16* string,
                                                   vst3::ParamValue* valueNormalized) override;
    vst3::ParamValue PLUGIN_API normalizedParamToPlain(vst3::ParamID id, vst3::ParamValue valueNormalized) override;
    vst3::ParamValue PLUGIN_API plainParamToNormalized(vst3::ParamID id, vst3::ParamValue plainValue) override;
    vst3::ParamValue PLUGIN_API getParamNormalized(vst3::ParamID id) override;
    vst3::tresult PLUGIN_API setParamNormalized(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::tresult PLUGIN_API setComponentHandler(vst3::IComponentHandler* handler) override;
    vst3::IPlugView* PLUGIN_API createView(vst3::FIDString name) override;

    // IProcessContextRequirements: no transport is needed.
    uint32_t PLUGIN_API getProcessContextRequirements() override;

private:
    ~QuellaneVst3() = default;  // release frees the object

    // The processor's state is the engine's; the controller has none of its own.
    vst3::tresult setProcessorState(vst3::IBStream* state) override;
    vst3::tresult getProcessorState(vst3::IBStream* state) override;
    vst3::tresult setControllerState(vst3::IBStream* state) override;
    vst3::tresult getControllerState(vst3::IBStream* state) override;

    template <class Sample>
    void processSplit(vst3::ProcessData& data, Sample** inputs, Sample** outputs);

    std::atomic<uint32_t> references{1};
    Engine engine;
};

}  // namespace quellane::vst3shell
