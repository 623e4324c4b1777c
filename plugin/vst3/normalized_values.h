#pragma once
// VST 3 carries every parameter as a normalised 0..1 value: the mapping to
// the parameter's own range and back, and the parameter an ID names.
// Limiting is the engine's rule.

#include "abi/vst3/types.h"
#include "effect/facts.h"

namespace quellane::vst3shell {

// The parameter of that ID, or null when it names none.
inline const Parameter* parameterOf(vst3::ParamID id) {
    return id < static_cast<vst3::ParamID>(kParameterCount) ? &kParameters[id] : nullptr;
}

inline double plainOf(const Parameter& p, vst3::ParamValue normalized) {
    return p.minimum + normalized * (static_cast<double>(p.maximum) - p.minimum);
}

inline vst3::ParamValue normalizedOf(const Parameter& p, double plain) {
    return (plain - p.minimum) / (static_cast<double>(p.maximum) - p.minimum);
}

}  // namespace quellane::vst3shell
