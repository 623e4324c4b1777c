#pragma once
// Text between the 8-bit strings of our side and the UTF-16 strings of the
// audio interfaces.

#include <cstddef>

#include "funknown.h"

namespace vst3 {

// Copies text (UTF-8) into capacity UTF-16 units, the last one written
// always 0; characters that do not fit whole are left out.
void copyToUtf16(char16* out, const char* text, size_t capacity);

// Copies text into capacity bytes, the last one written always 0.
void copyToChar8(char8* out, const char* text, size_t capacity);

// Reads a 0-terminated UTF-16 string of at most capacity units as ASCII into
// out (outCapacity bytes with its 0); false when a unit is not ASCII or the
// text does not fit.
bool utf16ToAscii(const char16* text, size_t capacity, char* out, size_t outCapacity);

}  // namespace vst3
