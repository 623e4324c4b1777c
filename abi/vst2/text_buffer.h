#pragma once
// Writing into text buffers that the host owns: at most a given number of
// characters and a NUL, never a byte beyond what the request allows.

#include <cstddef>

namespace vst2 {

// Copies up to maxChars characters of text and a NUL; writes nothing past the NUL.
inline void copyText(char* buffer, const char* text, size_t maxChars) {
    size_t i = 0;
    for (; i < maxChars && text[i] != '\0'; ++i) {
        buffer[i] = text[i];
    }
    buffer[i] = '\0';
}

// Copies up to maxChars characters of text and fills the rest with NULs:
// exactly maxChars + 1 bytes, the last one always NUL.
inline void copyTextPadded(char* buffer, const char* text, size_t maxChars) {
    size_t i = 0;
    for (; i < maxChars && text[i] != '\0'; ++i) {
        buffer[i] = text[i];
    }
    for (; i <= maxChars; ++i) {
        buffer[i] = '\0';
    }
}

}  // namespace vst2
