#pragma once
// The plain types and constants the audio interfaces share.

#include <cstdint>

#include "funknown.h"

// The audio interfaces' structures use natural alignment up to 16 bytes on
// 64-bit targets and up to 8 on 32-bit ones; hosts are built the same way.
#if INTPTR_MAX == INT64_MAX
#define VST3_STRUCTURE_PACKING 16
#else
#define VST3_STRUCTURE_PACKING 8
#endif

namespace vst3 {

using int32 = int32_t;
using uint32 = uint32_t;
using ParamID = uint32_t;
using ParamValue = double;  // normalised: 0..1
using UnitID = int32_t;
using MediaType = int32_t;
using BusDirection = int32_t;
using BusType = int32_t;
using IoMode = int32_t;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using SpeakerArrangement = uint64_t;  // one bit a speaker
using TSamples = int64_t;
using String128 = char16[128];  // ends with a 0 unit

inline constexpr ParamID kNoParamId = 0xFFFFFFFF;  // ids above 0x7FFFFFFF are the host's

enum MediaTypes : MediaType { kAudio = 0, kEvent = 1 };
enum BusDirections : BusDirection { kInput = 0, kOutput = 1 };
enum BusTypes : BusType { kMain = 0, kAux = 1 };
enum BusFlags : uint32_t { kDefaultActive = 1 << 0, kIsControlVoltage = 1 << 1 };
enum IoModes : IoMode { kSimple = 0, kAdvanced = 1, kOfflineProcessing = 2 };
enum ProcessModes : int32_t { kRealtime = 0, kPrefetch = 1, kOffline = 2 };
// A host sends 64-bit samples only after canProcessSampleSize(kSample64) said yes.
enum SymbolicSampleSizes : int32_t { kSample32 = 0, kSample64 = 1 };

inline constexpr uint32_t kNoTail = 0;
inline constexpr uint32_t kInfiniteTail = 0xFFFFFFFF;

namespace speaker {
inline constexpr SpeakerArrangement kLeft = 1 << 0;
inline constexpr SpeakerArrangement kRight = 1 << 1;
inline constexpr SpeakerArrangement kCenter = 1 << 19;
inline constexpr SpeakerArrangement kEmpty = 0;
inline constexpr SpeakerArrangement kMono = kCenter;
inline constexpr SpeakerArrangement kStereo = kLeft | kRight;
}  // namespace speaker

}  // namespace vst3
