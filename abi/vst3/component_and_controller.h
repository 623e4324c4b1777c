#pragma once
// Bases for one object that is both the component and its own edit
// controller. Both interfaces have setState and getState, with different
// meanings (the processor's state, the controller's own), so one C++
// override would answer both; these bases give each pair a name of its own.

#include "component.h"
#include "edit_controller.h"

namespace vst3 {

class ComponentBase : public IComponent {
public:
    tresult PLUGIN_API setState(IBStream* state) final { return setProcessorState(state); }
    tresult PLUGIN_API getState(IBStream* state) final { return getProcessorState(state); }

protected:
    virtual tresult setProcessorState(IBStream* state) = 0;
    virtual tresult getProcessorState(IBStream* state) = 0;
};

class EditControllerBase : public IEditController {
public:
    tresult PLUGIN_API setState(IBStream* state) final { return setControllerState(state); }
    tresult PLUGIN_API getState(IBStream* state) final { return getControllerState(state); }

protected:
    virtual tresult setControllerState(IBStream* state) = 0;
    virtual tresult getControllerState(IBStream* state) = 0;
};

}  // namespace vst3
