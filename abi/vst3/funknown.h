#pragma once
// The base of every VST 3 interface: 16-byte IDs, result codes, the calling
// convention, and FUnknown with its reference counting. Interfaces are C++
// classes of pure virtual methods with no destructor, so that each one's
// table lists its methods in declaration order, base first, as hosts expect.

#include <cstdint>
#include <cstring>

// Methods use the platform's default convention, except on 32-bit Windows,
// where COM's __stdcall is the rule (x64 has one convention only).
#if defined(_WIN32) && !defined(_WIN64)
#define PLUGIN_API __stdcall
#else
#define PLUGIN_API
#endif

namespace vst3 {

using tresult = int32_t;
using TBool = uint8_t;
using char8 = char;
using char16 = char16_t;
using FIDString = const char8*;
using TUID = char[16];

// Results: COM's HRESULT values on Windows, small numbers elsewhere.
#if defined(_WIN32)
inline constexpr tresult kNoInterface = static_cast<tresult>(0x80004002);
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = static_cast<tresult>(0x80070057);
inline constexpr tresult kNotImplemented = static_cast<tresult>(0x80004001);
inline constexpr tresult kInternalError = static_cast<tresult>(0x80004005);
inline constexpr tresult kNotInitialized = static_cast<tresult>(0x8000FFFF);
inline constexpr tresult kOutOfMemory = static_cast<tresult>(0x8007000E);
#else
inline constexpr tresult kNoInterface = -1;
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = 2;
inline constexpr tresult kNotImplemented = 3;
inline constexpr tresult kInternalError = 4;
inline constexpr tresult kNotInitialized = 5;
inline constexpr tresult kOutOfMemory = 6;
#endif
inline constexpr tresult kResultTrue = kResultOk;

// An interface or class ID as the 16 bytes hosts compare. IDs are written as
// four 32-bit words; Windows lays them out as a COM GUID (the first word and
// the two halves of the second little-endian), other systems byte by byte
// from the most significant end.
struct Uid {
    char bytes[16];

    bool matches(const void* other) const { return other && std::memcmp(bytes, other, 16) == 0; }
};

enum class ByteOrder { Plain, Guid };

#if defined(_WIN32)
inline constexpr ByteOrder kPlatformByteOrder = ByteOrder::Guid;
#else
inline constexpr ByteOrder kPlatformByteOrder = ByteOrder::Plain;
#endif

constexpr Uid makeUid(uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4,
                      ByteOrder order = kPlatformByteOrder) {
    Uid id{};
    const uint32_t words[4] = {w1, w2, w3, w4};
    for (int i = 0; i < 16; ++i) id.bytes[i] = static_cast<char>(words[i / 4] >> (24 - 8 * (i % 4)));
    if (order == ByteOrder::Guid) {
        const char plain[8] = {id.bytes[0], id.bytes[1], id.bytes[2], id.bytes[3],
                               id.bytes[4], id.bytes[5], id.bytes[6], id.bytes[7]};
        const int guidOrder[8] = {3, 2, 1, 0, 5, 4, 7, 6};
        for (int i = 0; i < 8; ++i) id.bytes[i] = plain[guidOrder[i]];
    }
    return id;
}

class FUnknown {
public:
    // On success stores the interface (counted: the caller releases it) and
    // answers kResultOk; otherwise stores null and answers kNoInterface.
    virtual tresult PLUGIN_API queryInterface(const TUID interfaceId, void** obj) = 0;
    // Both answer the new count; release frees the object when it reaches 0.
    virtual uint32_t PLUGIN_API addRef() = 0;
    virtual uint32_t PLUGIN_API release() = 0;

    static constexpr Uid iid = makeUid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};

}  // namespace vst3
