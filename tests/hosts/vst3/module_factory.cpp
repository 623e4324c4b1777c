/*
 * Gets the factory through the module's GetPluginFactory export; LoadedModule's holder takes over
 * that reference and, declared after the module, is destroyed first, before the library unloads.
 */
#include "module.h"

namespace vst3host {

vst3::IPluginFactory* Module::factory() const {
    const auto get = reinterpret_cast<vst3::GetFactoryProc>(symbol("GetPluginFactory"));
    return get ? get() : nullptr;
}

std::string LoadedModule::open(const std::string& binary) {
    const std::string error = module.open(binary);
    if (!error.empty()) return error;
    factory = Ptr<vst3::IPluginFactory>(module.factory());
    return factory ? std::string() : "GetPluginFactory answered null";
}

}  // namespace vst3host
