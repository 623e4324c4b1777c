/*
 * Presents a stereo width effect with two parameters through AudioEffectX. setParameter and
 * setChunk write the two atomics, and both process calls load them once per block and pass them to
 * dsp::processWidth with the noise states seeded in the constructor. State travels as two raw
 * floats in a buffer that getChunk allocates on first use and the destructor frees.
 */
#include "quellane.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "dsp/seed_random.h"
#include "dsp/width_processor.h"
#include "host/text_buffer.h"

namespace {

static_assert(std::atomic<float>::is_always_lock_free,
              "parameters are shared with the audio thread without a lock");

constexpr int32_t kNumPrograms = 0;
constexpr int32_t kNumParams = 2;
constexpr int32_t kSoar = 0;
constexpr int32_t kUnWide = 1;
constexpr int32_t kUniqueId = 0x716C6E65;  // 'qlne'

// Ordered as kSoar and kUnWide number them, since the index picks the name directly.
const char* const kParameterNames[kNumParams] = {"Soar", "Un/Wide"};

bool isParameter(int32_t index) { return index == kSoar || index == kUnWide; }

// Restored state is limited to 0..1. A NaN cannot be limited; kept, it would
// turn the track's sound into NaN for good, so it leaves the value as it was.
void restoreLimited(std::atomic<float>& field, float value) {
    // This test has to come first: every comparison with a NaN is false, so the limiting below
    // would let it through.
    if (std::isnan(value)) return;
    // 1.7 is stored as 1.0 and -0.2 as 0.0.
    field.store(value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value, std::memory_order_relaxed);
}

}  // namespace

// The global operator new throws on failure rather than answering null, so memset always has a
// block to clear.
void* Quellane::operator new(std::size_t size) {
    void* storage = ::operator new(size);
    std::memset(storage, 0, size);
    return storage;
}

void Quellane::operator delete(void* storage) noexcept { ::operator delete(storage); }

Quellane::Quellane(HostCallback host)
    : AudioEffectX(host, kNumPrograms, kNumParams), soar(0.0f), unWide(0.5f) {
    // One seed call per channel, so left and right each start from a state of their own.
    noiseStateL = dsp::seedNoiseState();
    noiseStateR = dsp::seedNoiseState();
    capabilities.insert("plugAsChannelInsert");
    capabilities.insert("plugAsSend");
    capabilities.insert("x2in2out");
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(kUniqueId);
    canProcessReplacing();
    canDoubleReplacing();
    // Tells the host to save and restore through getChunk and setChunk instead of parameter by
    // parameter.
    programsAreChunks();
    vst::copyTextPadded(programName, "Default", kProgramNameLength);
}

// chunk is still null if getChunk never ran, and delete[] accepts that.
Quellane::~Quellane() { delete[] chunk; }

void Quellane::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
    // The two loads are independent: if the host changes both values as a block starts, that block
    // may pair a new Soar with the earlier Un/Wide.
    dsp::processWidth(inputs, outputs, sampleFrames, soar.load(std::memory_order_relaxed),
                      unWide.load(std::memory_order_relaxed), noiseStateL, noiseStateR);
}

void Quellane::processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) {
    dsp::processWidth(inputs, outputs, sampleFrames, soar.load(std::memory_order_relaxed),
                      unWide.load(std::memory_order_relaxed), noiseStateL, noiseStateR);
}

void Quellane::setParameter(int32_t index, float value) {
    // Stored as given: hosts send 0..1, and automation must not be second-guessed.
    if (index == kSoar) soar.store(value, std::memory_order_relaxed);
    // An index that matches neither constant changes nothing.
    if (index == kUnWide) unWide.store(value, std::memory_order_relaxed);
}

float Quellane::getParameter(int32_t index) {
    if (index == kSoar) return soar.load(std::memory_order_relaxed);
    if (index == kUnWide) return unWide.load(std::memory_order_relaxed);
    return 0.0f;
}

void Quellane::setProgramName(char* name) {
    vst::copyText(programName, name, kProgramNameLength);
    // The terminator goes one past the longest name, so the array needs kProgramNameLength + 1
    // characters.
    programName[kProgramNameLength] = '\0';
}

void Quellane::getProgramName(char* name) {
    vst::copyTextPadded(name, programName, kProgramNameLength);
}

void Quellane::getParameterLabel(int32_t index, char* label) {
    // For an unknown index the host's buffer is left untouched, here and in the two text calls
    // below.
    if (isParameter(index)) vst::copyTextPadded(label, "", kParamTextLength);
}

void Quellane::getParameterDisplay(int32_t index, char* text) {
    if (isParameter(index)) float2string(getParameter(index), text, kParamTextLength);
}

void Quellane::getParameterName(int32_t index, char* text) {
    if (isParameter(index)) vst::copyTextPadded(text, kParameterNames[index], kParamTextLength);
}

// The buffer stays the object's property: the host must not free it, and the next call overwrites
// its contents. If allocation fails, the host gets a null pointer and size 0.
int32_t Quellane::getChunk(void** data, bool /*isPreset*/) {
    if (!chunk) {
        chunk = new (std::nothrow) float[kChunkSize / sizeof(float)];
        if (!chunk) {
            *data = nullptr;
            return 0;
        }
    }
    // Soar at byte 0 and Un/Wide at byte 4 is the layout setChunk reads back, so the two must
    // change together.
    chunk[0] = soar.load(std::memory_order_relaxed);
    chunk[1] = unWide.load(std::memory_order_relaxed);
    *data = chunk;
    return kChunkSize;
}

int32_t Quellane::setChunk(void* data, int32_t byteSize, bool /*isPreset*/) {
    // A short chunk restores only the values wholly inside it.
    if (!data) return 0;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    float value;
    if (byteSize >= 4) {
        // Copied bytewise because the host's data need not be aligned for a float. A chunk of 6
        // bytes restores Soar here and leaves Un/Wide as it was.
        std::memcpy(&value, bytes, sizeof value);
        restoreLimited(soar, value);
    }
    if (byteSize >= 8) {
        std::memcpy(&value, bytes + 4, sizeof value);
        restoreLimited(unWide, value);
    }
    return 0;
}

bool Quellane::getEffectName(char* name) {
    vst::copyText(name, "Quellane", kNameLength);
    return true;
}

bool Quellane::getVendorString(char* text) {
    vst::copyText(text, "corvask", kNameLength);
    return true;
}

bool Quellane::getProductString(char* text) {
    vst::copyText(text, "corvask Quellane", kNameLength);
    return true;
}

int32_t Quellane::getVendorVersion() { return 1000; }

intptr_t Quellane::canDo(char* text) {
    // Answers 1 for the names the constructor inserted and -1, a definite no, for others.
    return capabilities.count(text) ? 1 : -1;
}

int32_t Quellane::getPlugCategory() { return kPlugCategEffect; }
