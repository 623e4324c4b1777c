#pragma once
// Four-character codes (unique IDs, magics) as a person reads them.

#include <cstdint>
#include <string>

namespace render {

// 'qlne' for 0x716C6E65; bytes that are not printable show as '.'.
std::string fourCharacters(int32_t code);

// 0x716C6E65.
std::string hexCode(int32_t code);

}  // namespace render
