/*
 * Calls the module's exported GetPluginFactory, or answers null when the symbol is missing.
 */
#include "module.h"

namespace vst3host {

vst3::IPluginFactory* Module::factory() const {
    const auto get = reinterpret_cast<vst3::GetFactoryProc>(symbol("GetPluginFactory"));
    return get ? get() : nullptr;
}

}  // namespace vst3host
