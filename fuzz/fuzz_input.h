#pragma once
// Reads a fuzzer's bytes as the values a host might send: small numbers,
// parameter values and audio samples, with the special values hosts produce
// by mistake (NaN, infinities, denormals, huge and negative values) far more
// often than random bits would give them. Past the end every read gives zeros.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data(data), left(size) {}

    bool empty() const { return left == 0; }

    template <class T>
    T take() {
        T value{};
        const size_t n = sizeof value < left ? sizeof value : left;
        if (n) std::memcpy(&value, data, n);
        data += n;
        left -= n;
        return value;
    }
    uint8_t byte() { return take<uint8_t>(); }

    // A block's length: a number up to most is that length, as the seed
    // corpora write them; a larger one, which most mutations give, is a
    // short block of up to 64 frames, where the kernels' edges are and a
    // run costs little.
    uint32_t blockLength(uint32_t most) {
        const uint16_t n = take<uint16_t>();
        return n <= most ? n : n % 65;
    }

    // A floating-point value: one of the special ones, a value in 0..1, or raw bits.
    template <class Real>
    Real real() {
        using limits = std::numeric_limits<Real>;
        // The seed corpus picks these by position: keep their order and number.
        const Real specials[] = {
            Real(0),           Real(1),           Real(0.5),
            -Real(0),          limits::quiet_NaN(), limits::infinity(),
            -limits::infinity(), limits::max(),   -limits::max(),
            limits::denorm_min(), -Real(1e-40),   Real(1e30),
            Real(-1),          Real(1.5),         Real(1e6)};
        constexpr size_t kSpecials = sizeof specials / sizeof specials[0];
        const uint8_t choice = byte() % (kSpecials + 2);
        if (choice < kSpecials) return specials[choice];
        if (choice == kSpecials) return static_cast<Real>(take<uint16_t>()) / Real(65535);
        return take<Real>();
    }

private:
    const uint8_t* data;
    size_t left;
};

}  // namespace fuzz
