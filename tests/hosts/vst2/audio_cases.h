#pragma once
// The audio cases that the native build computes with the kernel and the
// Windows test host plays through the DLL: blocks of input samples with the
// output they must give, bit for bit. Stored in the byte order of x86, where
// both sides run.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace audiocases {

struct Block {
    uint32_t instance;     // which of the scenario's instances processes it
    float soar;            // set through setParameter before the block
    float unWide;
    uint32_t sampleBytes;  // 4: processReplacing, 8: processDoubleReplacing
    uint32_t frames;
    std::vector<unsigned char> input[2];  // raw samples, left and right
    std::vector<unsigned char> expected[2];
};

// A fresh thread creates the instances one after the other, so that they
// take the first draws of its seed sequence, then plays the blocks in order.
struct Scenario {
    std::string name;
    uint32_t instances;
    std::vector<Block> blocks;
};

namespace detail {

constexpr char kMagic[8] = {'Q', 'L', 'N', 'A', 'U', 'D', '0', '1'};
// Bounds that a damaged file cannot push a reader past.
constexpr uint32_t kMaxCount = 64;
constexpr uint32_t kMaxFrames = 1 << 16;
constexpr uint32_t kMaxName = 128;

template <class T>
bool put(FILE* file, const T& value) {
    return std::fwrite(&value, sizeof value, 1, file) == 1;
}

template <class T>
bool get(FILE* file, T& value) {
    return std::fread(&value, sizeof value, 1, file) == 1;
}

inline bool putBytes(FILE* file, const std::vector<unsigned char>& bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

inline bool getBytes(FILE* file, std::vector<unsigned char>& bytes, size_t size) {
    bytes.resize(size);
    return size == 0 || std::fread(bytes.data(), 1, size, file) == size;
}

}  // namespace detail

inline bool write(FILE* file, const std::vector<Scenario>& scenarios) {
    using namespace detail;
    bool ok = std::fwrite(kMagic, sizeof kMagic, 1, file) == 1 &&
              put(file, static_cast<uint32_t>(scenarios.size()));
    for (const Scenario& s : scenarios) {
        ok = ok && put(file, static_cast<uint32_t>(s.name.size())) &&
             std::fwrite(s.name.data(), 1, s.name.size(), file) == s.name.size() &&
             put(file, s.instances) && put(file, static_cast<uint32_t>(s.blocks.size()));
        for (const Block& b : s.blocks) {
            ok = ok && put(file, b.instance) && put(file, b.soar) && put(file, b.unWide) &&
                 put(file, b.sampleBytes) && put(file, b.frames);
            for (int c = 0; c < 2; ++c) ok = ok && putBytes(file, b.input[c]);
            for (int c = 0; c < 2; ++c) ok = ok && putBytes(file, b.expected[c]);
        }
    }
    return ok;
}

// False for a file that is not one of ours or does not hold what it announces.
inline bool read(FILE* file, std::vector<Scenario>& scenarios) {
    using namespace detail;
    char magic[sizeof kMagic];
    uint32_t count = 0;
    if (std::fread(magic, sizeof magic, 1, file) != 1 ||
        std::string(magic, sizeof magic) != std::string(kMagic, sizeof kMagic) ||
        !get(file, count) || count > kMaxCount) {
        return false;
    }
    scenarios.assign(count, Scenario{});
    for (Scenario& s : scenarios) {
        uint32_t nameSize = 0, blocks = 0;
        if (!get(file, nameSize) || nameSize > kMaxName) return false;
        s.name.resize(nameSize);
        if (nameSize && std::fread(&s.name[0], 1, nameSize, file) != nameSize) return false;
        if (!get(file, s.instances) || s.instances == 0 || s.instances > kMaxCount ||
            !get(file, blocks) || blocks > kMaxCount) {
            return false;
        }
        s.blocks.assign(blocks, Block{});
        for (Block& b : s.blocks) {
            if (!get(file, b.instance) || b.instance >= s.instances || !get(file, b.soar) ||
                !get(file, b.unWide) || !get(file, b.sampleBytes) ||
                (b.sampleBytes != 4 && b.sampleBytes != 8) || !get(file, b.frames) ||
                b.frames > kMaxFrames) {
                return false;
            }
            const size_t size = static_cast<size_t>(b.frames) * b.sampleBytes;
            for (int c = 0; c < 2; ++c) {
                if (!getBytes(file, b.input[c], size)) return false;
            }
            for (int c = 0; c < 2; ++c) {
                if (!getBytes(file, b.expected[c], size)) return false;
            }
        }
    }
    return true;
}

}  // namespace audiocases
