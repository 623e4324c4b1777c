/*
 * Turns codes and foreign text into printable characters, byte by byte and without regard to
 * locale.
 */
#include "host/code_text.h"

#include <cstdio>

namespace render {

std::string fourCharacters(int32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // The highest byte comes first. Going through uint32_t keeps the shift free of sign
        // extension for codes with the top bit set.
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

std::string printable(const std::string& text) {
    std::string shown;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the range test; as
        // unsigned they pass unchanged, so UTF-8 text stays whole.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace render
