#pragma once
// The soak's one generator: splitmix64, cheap and the same on every machine,
// so a seed names the same schedule wherever it runs.

#include <cstdint>

namespace soak {

class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}

    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0..n-1; n > 0.
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
    bool chance(uint32_t oneIn) { return below(oneIn) == 0; }
    // [0, 1), on a 2^-53 grid.
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }

private:
    uint64_t state;
};

// A seed for the n-th thing drawn from a master seed.
inline uint64_t derivedSeed(uint64_t master, uint64_t n) {
    Random r(master ^ (n * 0xD1B54A32D192ED03ull));
    return r.next();
}

}  // namespace soak
