#pragma once
// A parameter text as a host or a user may type it: mostly pieces of
// numbers (digits, points, signs, exponents, hexadecimal), the words a
// C library reads as special values ("nan", "inf", "nan(...)"), spaces
// before and after, and now and then any byte.

#include <string>

#include "fuzz/fuzz_input.h"

namespace fuzz {

inline std::string takeParameterText(FuzzInput& input, size_t maxLength) {
    static const char* const kPieces[] = {
        "0", "1", "5", "9", ".", "-", "+", " ", "e", "E", "e-", "e+", "e38", "e-45", "nan", "-nan", "NAN",
        "inf", "-inf", "infinity", "nan(", "nan(0x7fc00001)", ")", "0x", "p", "1.0", "0.5", "-0", "1.00e+07",
        "3.4028236e38", "0.999999", "1e-7", "00000000000000000000"};
    constexpr size_t kPieceCount = sizeof kPieces / sizeof kPieces[0];
    std::string text;
    const size_t count = input.byte() % 8;
    for (size_t i = 0; i < count && text.size() < maxLength; ++i) {
        const uint8_t choice = input.byte();
        if (choice % 8 == 0) {
            text += static_cast<char>(input.byte() | 1);  // no NUL inside
        } else {
            text += kPieces[choice % kPieceCount];
        }
    }
    if (text.size() > maxLength) text.resize(maxLength);
    return text;
}

}  // namespace fuzz
