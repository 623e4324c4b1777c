#pragma once
// One instance of a module's audio class as hosts set it up: created through
// the factory as a component and initialized; its processor; its controller,
// from the component itself or else from the class the component names.
// Terminated and released when done, controller first.

#include <string>

#include "counted.h"
#include "abi/vst3/audio_processor.h"
#include "abi/vst3/component.h"
#include "abi/vst3/edit_controller.h"
#include "abi/vst3/plugin_factory.h"

namespace vst3host {

class PluginInstance {
public:
    PluginInstance() = default;
    ~PluginInstance() { close(); }
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    // An empty text, or why the instance could not be made.
    std::string open(vst3::IPluginFactory& factory, const char* classId) {
        close();
        if (factory.createInstance(classId, vst3::IComponent::iid.bytes, component.slot()) != vst3::kResultOk ||
            !component) {
            return "createInstance of the class as IComponent failed";
        }
        if (component->initialize(nullptr) != vst3::kResultOk) return "the component's initialize failed";
        processor = query<vst3::IAudioProcessor>(component.get());
        if (!processor) return "the component has no IAudioProcessor";
        controller = query<vst3::IEditController>(component.get());
        if (!controller) {
            vst3::TUID controllerId = {};
            if (component->getControllerClassId(controllerId) == vst3::kResultOk &&
                factory.createInstance(controllerId, vst3::IEditController::iid.bytes, controller.slot()) ==
                    vst3::kResultOk &&
                controller) {
                separateController = true;
                if (controller->initialize(nullptr) != vst3::kResultOk) return "the controller's initialize failed";
            }
        }
        return {};
    }

    // The component's count after the host's last release: 0 when freed.
    uint32_t close() {
        if (controller && separateController) controller->terminate();
        controller.reset();
        processor.reset();
        if (component) component->terminate();
        separateController = false;
        return component.reset();
    }

    Ptr<vst3::IComponent> component;
    Ptr<vst3::IAudioProcessor> processor;
    Ptr<vst3::IEditController> controller;
    bool separateController = false;
};

}  // namespace vst3host
