/*
 * Writes a 32-bit code as text, in characters or in hex.
 */
#include "code_text.h"

#include <cstdio>

namespace render {

std::string fourCharacters(int32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // Highest byte first: 0x716C6E00 gives 'qln.', its last byte not being printable.
        const unsigned char c = static_cast<unsigned char>(static_cast<uint32_t>(code) >> shift);
        text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
    }
    return text;
}

std::string hexCode(int32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(code));
    return text;
}

}  // namespace render
