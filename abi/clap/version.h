#pragma once
// The version triple every CLAP structure that crosses the library boundary
// starts with, and the calling convention of every function in the interface.

#include <cstdint>

// One convention on each target: the C one. Only Windows names it; its
// 64-bit targets have a single convention anyway.
#if defined(_WIN32)
#define CLAP_CALL __cdecl
#else
#define CLAP_CALL
#endif

namespace clap {

struct Version {
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
};

// The interface revision this layer follows. Hosts load any 1.x plug-in;
// 0.x were development versions that nobody should load.
inline constexpr Version kVersion = {1, 2, 10};

inline constexpr bool isCompatible(const Version& v) { return v.major >= 1; }

// Identifiers: parameters, ports. kInvalidId means "none".
using Id = uint32_t;
inline constexpr Id kInvalidId = 0xFFFFFFFFu;

// Fixed text fields: names, and '/'-separated group paths (not file paths).
inline constexpr uint32_t kNameSize = 256;
inline constexpr uint32_t kPathSize = 1024;

}  // namespace clap
