#pragma once
// Any VST 2.4 library, loaded as a host loads it, and its instances, seen
// only through the AEffect record. The host callback answers what a plain
// host knows: its version, the sample rate, the block size.

#include <cstdint>
#include <string>
#include <vector>

#include "abi/vst2/aeffect.h"

namespace validation {

class LoadedPlugin {
public:
    explicit LoadedPlugin(const std::string& path);  // throws std::runtime_error
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    AEffect* create() const;  // null when the entry point answers null

private:
    void* handle;
    AEffect* (*entry)(HostCallback);
};

// One instance, set up as hosts do before audio: opened, sample rate and
// block size given, switched on. Closed when it goes.
class Instance {
public:
    Instance(const LoadedPlugin& plugin, float sampleRate = 44100.0f, int32_t blockSize = 1024);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    AEffect* record() const { return effect; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) const;
    bool has(int32_t flag) const { return (effect->flags & flag) != 0; }

    // Switched off, given a new rate and block size, switched on again.
    void reconfigure(float sampleRate, int32_t blockSize) const;

    // The record's audio entries, counted as audio calls (allocation_hooks.h).
    void process(float** inputs, float** outputs, int32_t frames) const;
    void process(double** inputs, double** outputs, int32_t frames) const;

    void setParameters(const std::vector<float>& values) const;
    std::vector<float> parameters() const;

    // The state as the host saves it: the chunk when the plug-in keeps one
    // (bank or preset), otherwise the parameter values' bytes.
    std::vector<unsigned char> saveState(bool preset) const;
    void restoreState(std::vector<unsigned char> state, bool preset) const;

private:
    void switchOn(bool on) const;

    AEffect* effect;
    mutable bool isOn = false;
};

}  // namespace validation
