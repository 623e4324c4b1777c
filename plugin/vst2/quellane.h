#pragma once
// Quellane as a VST 2.4 host sees it: the engine behind an AEffect record,
// its state as one opaque chunk.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "effect/engine.h"
#include "abi/vst2/audio_effect_x.h"
#include "abi/vst2/effect_flags.h"

class Quellane : public AudioEffectX {
public:
    explicit Quellane(HostCallback host);
    ~Quellane() override;

    // The instance lives in zero-filled storage; allocation failure throws.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage) noexcept;

    // Audio thread. Each block reads both parameters once, at its start, so
    // a block is processed with the values as they stood when it began.
    void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
    void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) override;

    // Any thread, during processing too: the values are lock-free atomics,
    // written whole and read once per block, so no lock is needed. Stored
    // as given, as VST 2.4 hosts and their saved projects expect.
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;

    void setProgramName(char* name) override;
    void getProgramName(char* name) override;

    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterName(int32_t index, char* text) override;
    int32_t getChunk(void** data, bool isPreset) override;
    int32_t setChunk(void* data, int32_t byteSize, bool isPreset) override;

    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override;
    intptr_t canDo(char* text) override;
    int32_t getPlugCategory() override;

private:
    char programName[kProgramNameLength + 1];
    std::set<std::string, std::less<>> capabilities;  // looked up without copying the text
    quellane::Engine engine;
    unsigned char* chunk = nullptr;  // the block getChunk hands out, reused
};
