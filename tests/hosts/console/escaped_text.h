#pragma once
// Text with its NULs and other unprintable bytes spelled out as escapes, for
// the console runners' failure lines.

#include <cstdio>
#include <string>

namespace checks {

inline std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    return out;
}

}  // namespace checks
