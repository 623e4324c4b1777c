#pragma once
// Four-character codes (unique IDs, magics) and other foreign text as a
// person reads them.

#include <cstdint>
#include <string>

namespace render {

// 'qlne' for 0x716C6E65; bytes that are not printable show as '.'.
std::string fourCharacters(int32_t code);

// 0x716C6E65.
std::string hexCode(int32_t code);

// The text with control characters spelled out (\n, \t, \x1b), so that a
// plug-in's or a user's text keeps a message on one line and cannot steer
// the terminal.
std::string printable(const std::string& text);

}  // namespace render
