#pragma once
// A host text buffer filled with canary bytes, to see exactly which bytes a
// request wrote.

#include <array>
#include <string>

namespace testhost {

constexpr char kCanary = '\xAA';

struct TextProbe {
    std::array<char, 128> bytes;
    TextProbe() { bytes.fill(kCanary); }
    char* data() { return bytes.data(); }

    // The bytes before the first canary.
    std::string written() const {
        size_t n = 0;
        while (n < bytes.size() && bytes[n] != kCanary) ++n;
        return std::string(bytes.data(), n);
    }
    bool untouched() const { return written().empty() && bytes.back() == kCanary; }
};

// Text with its NUL padding spelled out, e.g. padded("Soar", 9).
inline std::string padded(const std::string& text, size_t size) {
    std::string s = text;
    s.resize(size, '\0');
    return s;
}

}  // namespace testhost
