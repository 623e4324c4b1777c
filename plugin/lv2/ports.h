#pragma once
// The plug-in's LV2 ports by index: the audio inputs, the audio outputs, then
// one control input per parameter in the parameters' order. The instance and
// the description both read this layout, so they number the ports alike.

#include <cstdint>

#include "effect/facts.h"

namespace quellane::lv2 {

inline constexpr uint32_t kFirstAudioInput = 0;
inline constexpr uint32_t kFirstAudioOutput = kFirstAudioInput + kInputs;
inline constexpr uint32_t kFirstControl = kFirstAudioOutput + kOutputs;
inline constexpr uint32_t kPortCount = kFirstControl + kParameterCount;

}  // namespace quellane::lv2
