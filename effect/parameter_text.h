#pragma once
// Parameter values as text: what every format shows for a value, and the
// reading back of what it shows.

namespace quellane {

// The integer part, a point and the fraction, seven digits in all (six after
// a minus sign), each digit truncated: 0.5 is "0.500000", 0.7f "0.699999".
// Values beyond that take 8 characters ("1.00e+07", "-1.0e+06"); infinities
// and NaN read "inf", "-inf" and "nan". The same on every C library and locale.
struct ParameterText {
    char chars[16];
};
ParameterText parameterDisplay(float value);

// Reads a finite decimal number, of either sign, as the display writes it
// (trailing spaces allowed), in any locale; false, with value untouched, for
// anything else: "nan", "-inf", "nan(7)", a number beyond float's range.
// Formats whose parameters have a range limit the number as a value
// (limitToRange).
bool parseParameterValue(const char* text, float& value);

}  // namespace quellane
