#pragma once
// Request numbers of the VST 2.4 interface: the host's dispatcher requests to
// the plug-in (eff...) and the plug-in's requests to the host (audioMaster...).
// Numbers marked "old" belong to earlier versions; hosts may still send them.

#include <cstdint>

enum EffectOpcode : int32_t {
    effOpen = 0,
    effClose = 1,  // the plug-in destroys itself after answering
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,  // 24 characters and a NUL
    effGetParamLabel = 6,   // 8 characters and a NUL, as for the next two
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effGetVu = 9,  // old
    effSetSampleRate = 10,  // in opt
    effSetBlockSize = 11,   // in value
    effMainsChanged = 12,   // value 1: switched on (resume), 0: off (suspend)
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditDraw = 16,   // old
    effEditMouse = 17,  // old
    effEditKey = 18,    // old
    effEditIdle = 19,
    effEditTop = 20,    // old
    effEditSleep = 21,  // old
    effIdentify = 22,   // old; answered with 'NvEf'
    effGetChunk = 23,   // ptr: where to store the block's address; answer: its size
    effSetChunk = 24,   // ptr: the block; value: its size
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    effGetNumProgramCategories = 28,  // old
    effGetProgramNameIndexed = 29,
    effCopyProgram = 30,       // old
    effConnectInput = 31,      // old
    effConnectOutput = 32,     // old
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effGetCurrentPosition = 36,  // old
    effGetDestinationBuffer = 37,  // old
    effOfflineNotify = 38,
    effOfflinePrepare = 39,
    effOfflineRun = 40,
    effProcessVarIo = 41,
    effSetSpeakerArrangement = 42,
    effSetBlockSizeAndSampleRate = 43,  // old
    effSetBypass = 44,
    effGetEffectName = 45,  // 64 characters and a NUL, as for vendor and product
    effGetErrorText = 46,   // old
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,  // ptr: a capability text; answer 1 yes, -1 no, 0 don't know
    effGetTailSize = 52,
    effIdle = 53,            // old
    effGetIcon = 54,         // old
    effSetViewPosition = 55, // old
    effGetParameterProperties = 56,
    effKeysRequired = 57,  // old
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,
    effGetMidiProgramName = 62,
    effGetCurrentMidiProgram = 63,
    effGetMidiProgramCategory = 64,
    effHasMidiProgramsChanged = 65,
    effGetMidiKeyName = 66,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effGetSpeakerArrangement = 69,  // value and ptr: places for two arrangement pointers
    effShellGetNextPlugin = 70,
    effStartProcess = 71,
    effStopProcess = 72,
    effSetTotalSampleToProcess = 73,
    effSetPanLaw = 74,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
    effSetProcessPrecision = 77,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79,
};

enum HostOpcode : int32_t {
    audioMasterAutomate = 0,
    audioMasterVersion = 1,  // a 2.4 host answers 2400; 0 means no usable host
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterWantMidi = 6,  // the plug-in asks for MIDI events
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetVendorString = 32,  // ptr: 64 characters and a NUL, as for the product
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
};

// The answer to effIdentify: the four characters 'NvEf'.
inline constexpr intptr_t kIdentifyAnswer = 0x4E764566;
inline constexpr intptr_t kVstVersion = 2400;
