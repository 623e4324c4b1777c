/*
 * Loads a plug-in library, finds its entry point and drives the instances it makes through their
 * AEffect record. An Instance opens its record, sends rate and block size and switches on; its
 * destructor switches off and closes. The host callback does not look at which instance asks: the
 * rate and block size it answers live in two variables shared by the instances, holding what the
 * latest reconfigure gave. State goes through chunks or, where the plug-in keeps none, through the
 * raw parameter values.
 */
#include "loaded_plugin.h"

#include <dlfcn.h>

#include <cstring>
#include <stdexcept>

#include "allocation_hooks.h"
#include "abi/vst2/effect_flags.h"
#include "abi/vst2/opcodes.h"

namespace validation {

namespace {

// What the host callback reports; the validation host runs one instance's
// set-up at a time, on one thread.
float hostSampleRate = 44100.0f;
int32_t hostBlockSize = 1024;

intptr_t VST_CALL answerPlugin(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    switch (opcode) {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterGetSampleRate:
        return static_cast<intptr_t>(hostSampleRate);
    case audioMasterGetBlockSize:
        return hostBlockSize;
    default:
        return 0;
    }
}

// Without a slash dlopen would search the system's library path, not the
// current folder the user meant.
std::string asPath(const std::string& name) {
    return name.find('/') == std::string::npos ? "./" + name : name;
}

}  // namespace

// RTLD_NOW makes an unresolved function fail here, as a load error, and not during a later call.
LoadedPlugin::LoadedPlugin(const std::string& path)
    : handle(dlopen(asPath(path).c_str(), RTLD_NOW | RTLD_LOCAL)), entry(nullptr) {
    if (!handle) throw std::runtime_error(std::string("cannot load: ") + dlerror());
    void* symbol = dlsym(handle, "VSTPluginMain");
    if (!symbol) symbol = dlsym(handle, "main");
    if (!symbol) throw std::runtime_error("exports neither VSTPluginMain nor main");
    entry = reinterpret_cast<AEffect* (*)(HostCallback)>(symbol);
}

// The library stays loaded: a plug-in's thread-local destructors may still be
// due when the program ends, and hosts rarely unload either.
LoadedPlugin::~LoadedPlugin() = default;

AEffect* LoadedPlugin::create() const { return entry(answerPlugin); }

Instance::Instance(const LoadedPlugin& plugin, float sampleRate, int32_t blockSize)
    : effect(plugin.create()) {
    // Throwing here skips the destructor, so nothing is dispatched through a missing or foreign
    // record.
    if (!effect || effect->magic != kEffectMagic) {
        throw std::runtime_error("the entry point gave no record with the VstP magic");
    }
    dispatch(effOpen);
    // The instance still counts as off, so the plug-in sees effOpen, rate, block size, then a
    // single switch-on.
    reconfigure(sampleRate, blockSize);
}

Instance::~Instance() {
    switchOn(false);
    dispatch(effClose);
}

intptr_t Instance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                            float opt) const {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

void Instance::reconfigure(float sampleRate, int32_t blockSize) const {
    // Set first, so that a plug-in asking the callback while it handles the dispatches below gets
    // the new values.
    hostSampleRate = sampleRate;
    hostBlockSize = blockSize;
    switchOn(false);
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effSetBlockSize, 0, blockSize);
    switchOn(true);
}

// Only ever a change: some plug-ins insist on it.
void Instance::switchOn(bool on) const {
    if (on == isOn) return;
    dispatch(effMainsChanged, 0, on ? 1 : 0);
    isOn = on;
}

void Instance::process(float** inputs, float** outputs, int32_t frames) const {
    // Lives until the function returns, so it spans the whole plug-in call.
    AudioCall call;
    effect->processReplacing(effect, inputs, outputs, frames);
}

// Call it only when effFlagsCanDoubleReplacing is set; the record check accepts a null entry
// otherwise.
void Instance::process(double** inputs, double** outputs, int32_t frames) const {
    AudioCall call;
    effect->processDoubleReplacing(effect, inputs, outputs, frames);
}

void Instance::setParameters(const std::vector<float>& values) const {
    for (size_t i = 0; i < values.size(); ++i) {
        effect->setParameter(effect, static_cast<int32_t>(i), values[i]);
    }
}

std::vector<float> Instance::parameters() const {
    std::vector<float> values(static_cast<size_t>(effect->numParams));
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = effect->getParameter(effect, static_cast<int32_t>(i));
    }
    return values;
}

std::vector<unsigned char> Instance::saveState(bool preset) const {
    if (has(effFlagsProgramChunks)) {
        void* data = nullptr;
        // The plug-in points data at memory of its own and answers the size; the bytes are copied
        // so that later calls cannot change what was saved.
        const intptr_t size = dispatch(effGetChunk, preset ? 1 : 0, 0, &data);
        if (size <= 0 || !data) return {};
        const auto* bytes = static_cast<const unsigned char*>(data);
        return std::vector<unsigned char>(bytes, bytes + size);
    }
    // Without chunks, preset makes no difference: three parameters give 12 bytes either way.
    const std::vector<float> values = parameters();
    std::vector<unsigned char> bytes(values.size() * sizeof(float));
    if (!bytes.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

void Instance::restoreState(std::vector<unsigned char> state, bool preset) const {
    if (has(effFlagsProgramChunks)) {
        dispatch(effSetChunk, preset ? 1 : 0, static_cast<intptr_t>(state.size()), state.data());
        return;
    }
    // Whole floats count and a remainder is dropped: 14 bytes restore three values.
    std::vector<float> values(state.size() / sizeof(float));
    if (!values.empty()) std::memcpy(values.data(), state.data(), values.size() * sizeof(float));
    setParameters(values);
}

}  // namespace validation
