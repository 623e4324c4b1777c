#pragma once
// The module's factory: one class, Quellane, made as many times as hosts ask.
// There is one factory for the module's life; its count is kept for the
// host's sake, and it is never freed.

#include <atomic>
#include <cstdint>

#include "abi/vst3/plugin_factory.h"

namespace quellane::vst3shell {

class Factory final : public vst3::IPluginFactory3 {
public:
    // The factory with one more reference, as GetPluginFactory answers it.
    static Factory& counted();

    vst3::tresult PLUGIN_API queryInterface(const vst3::TUID interfaceId, void** obj) override;
    uint32_t PLUGIN_API addRef() override;
    uint32_t PLUGIN_API release() override;

    vst3::tresult PLUGIN_API getFactoryInfo(vst3::PFactoryInfo* info) override;
    int32_t PLUGIN_API countClasses() override;
    vst3::tresult PLUGIN_API getClassInfo(int32_t index, vst3::PClassInfo* info) override;
    vst3::tresult PLUGIN_API createInstance(vst3::FIDString classId, vst3::FIDString interfaceId, void** obj) override;
    vst3::tresult PLUGIN_API getClassInfo2(int32_t index, vst3::PClassInfo2* info) override;
    vst3::tresult PLUGIN_API getClassInfoUnicode(int32_t index, vst3::PClassInfoW* info) override;
    vst3::tresult PLUGIN_API setHostContext(vst3::FUnknown* context) override;

private:
    Factory() = default;
    std::atomic<uint32_t> references{0};
};

}  // namespace quellane::vst3shell
