#pragma once
// The one rule for a value that a host sends for a ranged parameter (VST 3,
// CLAP, LV2's control ports) and for a restored state: limited to the
// parameter's range, and no value at all for a NaN, which has no place in it.

#include <cmath>

#include "facts.h"

namespace quellane {

// False, with limited untouched, for a NaN: kept, it would turn the track's
// sound into NaN for good. The limit is taken in double, so no host's number
// is narrowed to float before it is in range; a value at or below the
// minimum is the minimum, so -0 is 0.
inline bool limitToRange(const Parameter& p, double value, float& limited) {
    if (std::isnan(value)) return false;
    const double minimum = p.minimum, maximum = p.maximum;
    limited = static_cast<float>(value <= minimum ? minimum : value > maximum ? maximum : value);
    return true;
}

}  // namespace quellane
