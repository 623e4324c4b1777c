#include "audio_effect.h"

#include <cstdint>
#include <cstring>

#include "opcodes.h"

namespace {

// The record's entries: plain C functions that find the instance through
// AEffect::object. A record the host got from us always has one.
AudioEffect* instanceOf(AEffect* effect) {
    return effect ? static_cast<AudioEffect*>(effect->object) : nullptr;
}

intptr_t VST_CALL dispatchEntry(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                void* ptr, float opt) {
    AudioEffect* instance = instanceOf(effect);
    return instance ? instance->dispatcher(opcode, index, value, ptr, opt) : 0;
}

// The old accumulating call: 2.4 hosts use processReplacing instead.
void VST_CALL processEntry(AEffect*, float**, float**, int32_t) {}

void VST_CALL processReplacingEntry(AEffect* effect, float** inputs, float** outputs,
                                    int32_t sampleFrames) {
    if (AudioEffect* instance = instanceOf(effect)) {
        instance->processReplacing(inputs, outputs, sampleFrames);
    }
}

void VST_CALL processDoubleReplacingEntry(AEffect* effect, double** inputs, double** outputs,
                                          int32_t sampleFrames) {
    if (AudioEffect* instance = instanceOf(effect)) {
        instance->processDoubleReplacing(inputs, outputs, sampleFrames);
    }
}

void VST_CALL setParameterEntry(AEffect* effect, int32_t index, float value) {
    if (AudioEffect* instance = instanceOf(effect)) {
        instance->setParameter(index, value);
    }
}

float VST_CALL getParameterEntry(AEffect* effect, int32_t index) {
    AudioEffect* instance = instanceOf(effect);
    return instance ? instance->getParameter(index) : 0.0f;
}

}  // namespace

AudioEffect::AudioEffect(HostCallback host, int32_t programs, int32_t params)
    : audioMaster(host), numPrograms(programs), numParams(params) {
    std::memset(&cEffect, 0, sizeof cEffect);
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEntry;
    cEffect.process = processEntry;
    cEffect.setParameter = setParameterEntry;
    cEffect.getParameter = getParameterEntry;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    cEffect.flags = effFlagsCanReplacing;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.version = 1;
    cEffect.processReplacing = processReplacingEntry;
    cEffect.processDoubleReplacing = processDoubleReplacingEntry;
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt) {
    // Requests that write through ptr answer 0 without effect when a host
    // passes no buffer.
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        delete this;
        return 1;
    case effSetProgram:
        if (value < numPrograms) {
            setProgram(static_cast<int32_t>(value));
        }
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (text) setProgramName(text);
        return 0;
    case effGetProgramName:
        if (text) getProgramName(text);
        return 0;
    case effGetParamLabel:
        if (text) getParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        if (text) getParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        if (text) getParameterName(index, text);
        return 0;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<int32_t>(value));
        return 0;
    case effMainsChanged:
        if (value) {
            resume();
        } else {
            suspend();
        }
        return 0;
    case effIdentify:
        return kIdentifyAnswer;
    case effGetChunk:
        return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk:
        // The size is pointer-sized: a negative one is refused before it is
        // narrowed, where it could turn into a plausible small size.
        if (value < 0) return 0;
        return setChunk(ptr, value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value), index != 0);
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    default:
        // Editor requests and everything this layer does not know: no effect.
        return 0;
    }
}
