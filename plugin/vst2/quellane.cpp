/*
 * Translates VST 2.4 calls into calls on the engine, which holds the parameters and the noise
 * states. The constructor declares channels, processing modes and chunk support, so the record is
 * complete before the entry point hands it to the host. Audio goes straight to the engine once its
 * channels are checked, and parameter texts come from the shared tables. Saving uses one buffer
 * that belongs to the instance.
 */
#include "quellane.h"

#include <cstring>
#include <new>

#include "effect/parameter_text.h"
#include "abi/vst2/text_buffer.h"

namespace {

constexpr int32_t kNumPrograms = 0;
constexpr int32_t kChunkSize = static_cast<int32_t>(quellane::kStateSize);

// Hosts have passed null channel arrays and channels: such a block is
// refused whole, touching no sample and no noise state.
template <class Sample>
bool hasEveryChannel(Sample* const* inputs, Sample* const* outputs) {
    // The arrays are tested before their elements, so a null array is never indexed.
    return inputs && outputs && inputs[0] && inputs[1] && outputs[0] && outputs[1];
}

}  // namespace

// Clears the storage before any constructor runs. The global operator throws on failure, so memset
// never gets null, and VSTPluginMain turns the exception into a null answer.
void* Quellane::operator new(std::size_t size) {
    void* storage = ::operator new(size);
    std::memset(storage, 0, size);
    return storage;
}

// Pairs with the operator above; the new-expression also calls it when the constructor throws.
void Quellane::operator delete(void* storage) noexcept { ::operator delete(storage); }

Quellane::Quellane(HostCallback host)
    : AudioEffectX(host, kNumPrograms, quellane::kParameterCount) {
    capabilities.insert("plugAsChannelInsert");
    capabilities.insert("plugAsSend");
    capabilities.insert("x2in2out");
    setNumInputs(quellane::kInputs);
    setNumOutputs(quellane::kOutputs);
    setUniqueID(quellane::ids::kVst2UniqueId);
    canProcessReplacing();
    canDoubleReplacing();
    // Tells the host to save and restore through getChunk and setChunk instead of parameter by
    // parameter.
    programsAreChunks();
    vst2::copyTextPadded(programName, "Default", kProgramNameLength);
}

// Any pointer getChunk gave out ends here. Without a getChunk call it is null, and deleting null
// does nothing.
Quellane::~Quellane() { delete[] chunk; }

void Quellane::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
    if (hasEveryChannel(inputs, outputs)) engine.process(inputs, outputs, sampleFrames);
}

void Quellane::processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) {
    if (hasEveryChannel(inputs, outputs)) engine.process(inputs, outputs, sampleFrames);
}

void Quellane::setParameter(int32_t index, float value) { engine.setParameterAsGiven(index, value); }

float Quellane::getParameter(int32_t index) { return engine.parameter(index); }

void Quellane::setProgramName(char* name) {
    vst2::copyText(programName, name, kProgramNameLength);
    // The array has one element more than the longest name, so this index is in bounds and a name
    // of full length is still ended.
    programName[kProgramNameLength] = '\0';
}

void Quellane::getProgramName(char* name) {
    vst2::copyTextPadded(name, programName, kProgramNameLength);
}

void Quellane::getParameterLabel(int32_t index, char* label) {
    if (quellane::isParameter(index)) {
        vst2::copyTextPadded(label, quellane::kParameters[index].unit, kParamTextLength);
    }
}

void Quellane::getParameterDisplay(int32_t index, char* text) {
    if (quellane::isParameter(index)) {
        // The temporary display text lives until the end of this statement, so its characters are
        // still valid while they are copied.
        vst2::copyTextPadded(text, quellane::parameterDisplay(getParameter(index)).chars, kParamTextLength);
    }
}

void Quellane::getParameterName(int32_t index, char* text) {
    if (quellane::isParameter(index)) {
        vst2::copyTextPadded(text, quellane::kParameters[index].name, kParamTextLength);
    }
}

int32_t Quellane::getChunk(void** data, bool /*isPreset*/) {
    // Allocated at the first save and kept. The non-throwing form lets a failure be answered with
    // null and size 0 instead of an exception crossing into the host.
    if (!chunk) {
        chunk = new (std::nothrow) unsigned char[quellane::kStateSize];
        if (!chunk) {
            *data = nullptr;
            return 0;
        }
    }
    // Overwrites the same buffer at every call, so a host that wants to keep an earlier state must
    // copy it first.
    engine.saveState(chunk);
    *data = chunk;
    return kChunkSize;
}

int32_t Quellane::setChunk(void* data, int32_t byteSize, bool /*isPreset*/) {
    // The size is tested while still signed: -1 cast to size_t would become an enormous length.
    if (byteSize > 0) engine.restoreState(static_cast<const unsigned char*>(data), static_cast<std::size_t>(byteSize));
    return 0;
}

bool Quellane::getEffectName(char* name) {
    vst2::copyText(name, quellane::kEffectName, kNameLength);
    return true;
}

bool Quellane::getVendorString(char* text) {
    vst2::copyText(text, quellane::kVendor, kNameLength);
    return true;
}

bool Quellane::getProductString(char* text) {
    vst2::copyText(text, quellane::kProduct, kNameLength);
    return true;
}

int32_t Quellane::getVendorVersion() { return quellane::ids::kVst2VendorVersion; }

intptr_t Quellane::canDo(char* text) {
    // The whole text must match, case included. In VST 2.4, -1 is a definite no, whereas 0 would
    // mean "don't know".
    return capabilities.count(text) ? 1 : -1;
}

int32_t Quellane::getPlugCategory() { return kPlugCategEffect; }
