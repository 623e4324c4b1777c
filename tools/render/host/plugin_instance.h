#pragma once
// One VST 2.4 effect loaded from a shared library, reached only through its
// AEffect record, the way a DAW reaches it.

#include <cstdint>
#include <memory>
#include <string>

#include "abi/vst2/aeffect.h"
#include "host/host_callback.h"

namespace render {

class PluginInstance {
public:
    // Loads the library, calls its entry point, checks the record's magic
    // and opens the effect. Throws RenderError with the reason when any step fails.
    explicit PluginInstance(const std::string& path);
    // Sends effClose (the plug-in frees itself) and unloads the library.
    ~PluginInstance();

    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    AEffect& effect() const { return *effect_; }
    const std::string& path() const { return path_; }

    // Sample rate and block size, told before the effect is switched on.
    void prepare(float sampleRate, int32_t blockSize);

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) const;

    // A text request (names, labels, displays) into a buffer far larger than
    // the interface allows, terminated here whatever the plug-in wrote.
    std::string text(int32_t opcode, int32_t index = 0) const;

    bool hasFlag(int32_t flag) const { return (effect_->flags & flag) != 0; }
    int32_t parameterCount() const { return effect_->numParams > 0 ? effect_->numParams : 0; }
    float parameter(int32_t index) const;
    void setParameter(int32_t index, float value) const;

private:
    // Unloads the library without closing the effect, then throws.
    [[noreturn]] void abandon(const std::string& reason);

    std::string path_;
    void* library_ = nullptr;
    AEffect* effect_ = nullptr;
    std::unique_ptr<HostContext> context_;
};

}  // namespace render
