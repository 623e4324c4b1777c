#pragma once
// What Quellane is, said once: every format's shell reads its names, IDs,
// parameters and state layout from here and decides none of them itself.

#include <cstddef>
#include <cstdint>

#ifndef QUELLANE_VERSION
#error "QUELLANE_VERSION comes from the build (the project's version)"
#endif

namespace quellane {

inline constexpr const char* kEffectName = "Quellane";
inline constexpr const char* kVendor = "corvask";
inline constexpr const char* kProduct = "corvask Quellane";
inline constexpr const char* kVersion = QUELLANE_VERSION;  // "1.0.0"
inline constexpr const char* kDescription = "Stereo width: draws the channels together or pushes them apart";

inline constexpr int kInputs = 2;
inline constexpr int kOutputs = 2;
// The stereo pair each way, for formats that name their ports.
inline constexpr const char* kMainInputName = "Main In";
inline constexpr const char* kMainOutputName = "Main Out";

// The audio channels in order, for formats that name each one.
struct AudioChannel {
    const char* name;
    const char* symbol;  // a C identifier, for formats that name ports
};
inline constexpr AudioChannel kInputChannels[kInputs] = {{"Left In", "in_l"}, {"Right In", "in_r"}};
inline constexpr AudioChannel kOutputChannels[kOutputs] = {{"Left Out", "out_l"}, {"Right Out", "out_r"}};

struct Parameter {
    int index;           // also the id in formats that number parameters
    const char* name;    // what hosts show
    const char* symbol;  // a C identifier, for formats that name ports
    float minimum;
    float maximum;
    float defaultValue;
    const char* unit;    // none: the values are plain 0..1 amounts
};

inline constexpr int kSoar = 0;
inline constexpr int kUnWide = 1;
inline constexpr int kParameterCount = 2;
inline constexpr Parameter kParameters[kParameterCount] = {
    {kSoar, "Soar", "soar", 0.0f, 1.0f, 0.0f, ""},
    {kUnWide, "Un/Wide", "un_wide", 0.0f, 1.0f, 0.5f, ""},
};

inline constexpr bool isParameter(int index) { return index >= 0 && index < kParameterCount; }

// The state: the two values in index order as little-endian IEEE floats.
inline constexpr std::size_t kStateSize = 4 * kParameterCount;

// Each format's identity. Hosts store these in projects: never change them.
namespace ids {
inline constexpr int32_t kVst2UniqueId = 0x716C6E65;  // 'qlne'
inline constexpr int32_t kVst2VendorVersion = 1000;
inline constexpr const char* kLv2Uri = "urn:corvask:quellane";
// "Quellane-corvask" read as four big-endian words.
inline constexpr uint32_t kVst3ClassId[4] = {0x5175656C, 0x6C616E65, 0x2D636F72, 0x7661736B};
inline constexpr const char* kVst3SubCategories = "Fx|Spatial";
inline constexpr const char* kClapId = "corvask.quellane";
inline constexpr const char* kClapFeatures[] = {"audio-effect", "stereo", "mixing"};
}  // namespace ids

}  // namespace quellane
