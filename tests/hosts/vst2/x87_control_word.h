#pragma once
// The x87 FPU control word of the calling thread. Hosts built with
// Microsoft's compiler run with 0x027F (53-bit precision, all exceptions
// masked); MinGW programs start with 0x037F (64-bit precision). The DLL's
// arithmetic is SSE2, so its output must not depend on either.

#include <cstdint>

namespace testhost {

inline constexpr uint16_t kMicrosoftControlWord = 0x027F;

inline uint16_t x87ControlWord() {
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void setX87ControlWord(uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

}  // namespace testhost
