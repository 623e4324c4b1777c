// The VST 3 module through GetPluginFactory, with the shared test host
// (tests/hosts/vst3). Changes are points inside the block; the state goes to
// the component and then, as hosts do, to the controller.

#include <optional>
#include <stdexcept>

#include "tests/hosts/vst3/memory_stream.h"
#include "tests/hosts/vst3/module.h"
#include "tests/hosts/vst3/parameter_changes.h"
#include "tests/hosts/vst3/plugin_instance.h"
#include "tests/hosts/vst3/stereo_process.h"
#include "soak_plugin.h"

namespace soak {
namespace {

// Filled by vst3Format and read by every Vst3Plugin constructor, so vst3Format has to succeed
// before a plug-in is made.
vst3host::LoadedModule module;
vst3::PClassInfo audioClass{};

class Vst3Plugin final : public Plugin {
public:
    // Opens an instance of the class found by vst3Format. A throw here means the destructor never
    // runs, so no stop is sent.
    Vst3Plugin() {
        const std::string error = instance.open(*module.factory, audioClass.cid);
        if (!error.empty()) throw std::runtime_error(error);
    }
    ~Vst3Plugin() override {
        // sampleSize holds a value only after a successful start, so an instance that never
        // processed a block is not stopped. The members are still alive here, since they are
        // destroyed after this body.
        if (sampleSize) vst3host::stopProcessing(*instance.component, *instance.processor);
    }

    bool process(const BlockCall& block, const Channels& c) override {
        // The first block's sample size is set up for the instance's life.
        const int32_t size = block.wide ? vst3::kSample64 : vst3::kSample32;
        if (!sampleSize) {
            // A failed start leaves sampleSize empty, so the next block tries to start again.
            if (!vst3host::startProcessing(*instance.component, *instance.processor, size, kMostFrames)) return false;
            sampleSize = size;
        }
        // A block of the other precision is refused, not switched to: after a first 32-bit block,
        // each wide one returns false.
        if (size != *sampleSize) return false;
        // Declared outside both branches because the call is given its address and needs it until
        // run returns.
        vst3host::ParameterChanges changes;
        for (uint32_t i = 0; i < block.changeCount; ++i) {
            const Change& change = block.changes[i];
            changes.add(change.param, static_cast<int32_t>(change.offset), change.value);
        }
        const auto frames = static_cast<int32_t>(block.frames);
        if (block.wide) {
            vst3host::StereoProcess<double> call(c.in64[0], c.in64[1], c.out64[0], c.out64[1], frames, &changes);
            return call.run(*instance.processor) == vst3::kResultOk;
        }
        vst3host::StereoProcess<float> call(c.in32[0], c.in32[1], c.out32[0], c.out32[1], frames, &changes);
        return call.run(*instance.processor) == vst3::kResultOk;
    }

    bool save(StateBytes& bytes) override {
        vst3host::MemoryStream stream;
        // The length is compared before the copy because std::copy does not check the room in
        // bytes; on a mismatch bytes stays untouched.
        if (instance.component->getState(&stream) != vst3::kResultOk || stream.bytes.size() != bytes.size()) {
            return false;
        }
        std::copy(stream.bytes.begin(), stream.bytes.end(), bytes.begin());
        return true;
    }

    bool restore(const StateBytes& bytes) override {
        vst3host::MemoryStream stream(std::vector<unsigned char>(bytes.begin(), bytes.end()));
        if (instance.component->setState(&stream) != vst3::kResultOk) return false;
        // The component has read from this stream, so it goes back to the start for the controller
        // to read the same bytes.
        stream.rewind();
        return instance.controller->setComponentState(&stream) == vst3::kResultOk;
    }

private:
    vst3host::PluginInstance instance;
    std::optional<int32_t> sampleSize;
};

}  // namespace

Format vst3Format(const std::string& library) {
    const std::string error = module.open(library);
    if (!error.empty()) throw std::runtime_error(error);
    // Class 0 is taken as the one to test; its cid is what each instance is opened with.
    if (module.factory->getClassInfo(0, &audioClass) != vst3::kResultOk) {
        throw std::runtime_error("the factory has no class");
    }
    // The lambda captures nothing: it relies on the module and class stored above.
    return {"VST 3", true, true, true, true, false, [] { return std::make_unique<Vst3Plugin>(); }};
}

}  // namespace soak
