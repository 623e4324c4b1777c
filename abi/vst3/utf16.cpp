/*
 * Converts 8-bit text to UTF-16 or bounded char8 copies, and UTF-16 back to ASCII. The two copiers
 * cut text that is too long and still end it with 0, and they take null text as empty. The reverse
 * direction refuses instead of cutting.
 */
#include "utf16.h"

#include <cstdint>

namespace vst3 {

namespace {

// The next code point of UTF-8 text, advancing past it; malformed bytes give
// U+FFFD one at a time.
char32_t nextCodePoint(const unsigned char*& p) {
    const unsigned char lead = *p++;
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead >= 0xF5) return 0xFFFD;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // A terminating 0 fails this test too, so a cut-off sequence never reads past the end of
        // the text.
        if ((*p & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (*p++ & 0x3F);
    }
    return code;
}

}  // namespace

void copyToUtf16(char16* out, const char* text, size_t capacity) {
    if (!out || capacity == 0) return;
    size_t used = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*p) {
        const char32_t code = nextCodePoint(p);
        if (code >= 0x10000) {
            // A surrogate pair needs two units and the final 0 a third. U+1F600 becomes 0xD83D
            // 0xDE00.
            if (used + 2 >= capacity) break;
            out[used++] = static_cast<char16>(0xD800 + ((code - 0x10000) >> 10));
            out[used++] = static_cast<char16>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            if (used + 1 >= capacity) break;
            out[used++] = static_cast<char16>(code);
        }
    }
    out[used] = 0;
}

void copyToChar8(char8* out, const char* text, size_t capacity) {
    if (!out || capacity == 0) return;
    size_t i = 0;
    for (; text && text[i] && i + 1 < capacity; ++i) out[i] = text[i];
    out[i] = '\0';
}

bool utf16ToAscii(const char16* text, size_t capacity, char* out, size_t outCapacity) {
    if (!text || !out || outCapacity == 0) return false;
    for (size_t i = 0; i < capacity; ++i) {
        if (text[i] == 0) {
            out[i] = '\0';
            return true;
        }
        // Refusing here keeps a byte for the 0: outCapacity 4 takes at most three characters.
        if (text[i] >= 0x80 || i + 1 >= outCapacity) return false;
        out[i] = static_cast<char>(text[i]);
    }
    return false;
}

}  // namespace vst3
