#pragma once
// Parameter values and the text every format shows for them, for the test
// hosts of each format to check against the same table.

#include <limits>

namespace testhost {

// Values setParameter stores unchanged, even far outside 0..1, and their
// display: each text fits in 8 characters and the NUL.
struct Display {
    float value;
    const char* text;
};

inline const Display kDisplays[] = {
    {0.7f, "0.699999"},
    {1.0f, "1.000000"},
    {0.25f, "0.250000"},
    {1.5f, "1.500000"},
    {-0.25f, "-0.25000"},
    {12.5f, "12.50000"},
    {1e30f, "1.00e+30"},
    {-3e9f, "-3.0e+09"},
    {std::numeric_limits<float>::infinity(), "inf"},
    {-std::numeric_limits<float>::infinity(), "-inf"},
    {std::numeric_limits<float>::quiet_NaN(), "nan"},
};

}  // namespace testhost
