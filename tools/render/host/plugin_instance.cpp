/*
 * Carries a plug-in through its life: load the library, call its entry point, check the record,
 * open the effect, and at the end close and unload it. Requests go through dispatch to the
 * record's dispatcher, while parameter values use the record's own function pointers. The
 * HostContext is shared with hostCallback through the effect's user field, which is how the
 * plug-in's questions reach this instance's sample rate and block size.
 */
#include "host/plugin_instance.h"

#include <dlfcn.h>

#include <algorithm>
#include <vector>

#include "host/code_text.h"
#include "abi/vst2/opcodes.h"
#include "render_error.h"

namespace render {

namespace {

using EntryPoint = AEffect*(VST_CALL*)(HostCallback);

// Generous: plug-ins are known to write past the lengths the interface sets.
constexpr size_t kTextBufferSize = 256;

// dlerror's text may run over several lines; the error message should stay on one.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

PluginInstance::PluginInstance(const std::string& path)
    : path_(path), context_(std::make_unique<HostContext>()) {
    // Without a slash dlopen would search the system's library path, not the
    // current folder the user meant.
    const std::string loadPath = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW makes an unresolved symbol fail here, with a reason, and not at some later call.
    // RTLD_LOCAL keeps the plug-in's symbols from serving libraries loaded after it.
    library_ = dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) {
        const char* reason = dlerror();
        throw RenderError("cannot load plug-in " + path + ": " +
                          oneLine(reason != nullptr ? reason : "unknown reason"));
    }
    void* symbol = dlsym(library_, "VSTPluginMain");
    if (symbol == nullptr) {
        // Older VST 2 plug-ins export their entry point as main.
        symbol = dlsym(library_, "main");
    }
    if (symbol == nullptr) {
        abandon("has no entry point (neither VSTPluginMain nor main)");
    }
    effect_ = reinterpret_cast<EntryPoint>(symbol)(hostCallback);
    if (effect_ == nullptr) {
        abandon("refused to start: its entry point answered null");
    }
    // Nothing in a record without the magic can be trusted, not even its
    // dispatcher, so such an instance is abandoned rather than closed.
    if (effect_->magic != kEffectMagic) {
        abandon("is not a VST 2 effect: its record has magic " + hexCode(effect_->magic) +
                ", not VstP");
    }
    if (effect_->dispatcher == nullptr) {
        abandon("is broken: its record has no dispatcher");
    }
    // Set before effOpen, so that an effect asking for the sample rate while it opens gets the
    // context's default and not 0.
    effect_->user = context_.get();
    dispatch(effOpen);
}

// The context changes first, so a plug-in that asks back during either request hears the new
// values.
void PluginInstance::prepare(float sampleRate, int32_t blockSize) {
    context_->sampleRate = sampleRate;
    context_->blockSize = blockSize;
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effSetBlockSize, 0, blockSize);
}

// A constructor that throws never reaches the destructor, so the library is unloaded here. The
// reason is a finished string by then, as the record it quotes may lie in memory that dlclose
// unmaps.
void PluginInstance::abandon(const std::string& reason) {
    effect_ = nullptr;
    dlclose(library_);
    throw RenderError("plug-in " + path_ + " " + reason);
}

// effClose runs code inside the library, so it must come before dlclose. The context is a member
// and outlives both.
PluginInstance::~PluginInstance() {
    if (effect_ != nullptr) {
        dispatch(effClose);
    }
    dlclose(library_);
}

intptr_t PluginInstance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) const {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string PluginInstance::text(int32_t opcode, int32_t index) const {
    // Zero-filled, so a request the plug-in leaves unanswered reads as an empty text.
    std::vector<char> buffer(kTextBufferSize, '\0');
    dispatch(opcode, index, 0, buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

float PluginInstance::parameter(int32_t index) const {
    return effect_->getParameter != nullptr ? effect_->getParameter(effect_, index) : 0.0f;
}

// A missing setter is an error, as the render would otherwise go on without the value asked for; a
// missing getter merely reads as 0.
void PluginInstance::setParameter(int32_t index, float value) const {
    if (effect_->setParameter == nullptr) {
        throw RenderError("plug-in " + path_ + " takes no parameter values");
    }
    effect_->setParameter(effect_, index, value);
}

}  // namespace render
