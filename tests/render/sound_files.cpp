/*
 * Moves test audio between memory and disk, inside a temporary folder that lives as long as its
 * owning object. A test typically fills a Sound, often from testSignal, writes it under a
 * ScratchFolder path, runs a tool on it and reads the result back as interleaved doubles for
 * comparison. The sparse file bypasses libsndfile: its header is assembled byte by byte, so it can
 * describe far more audio than is stored. A sound file that cannot be opened or a folder that
 * cannot be made throws, while a device node that cannot be had is reported as false.
 */
#include "sound_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rendertest {

void writeSound(const std::string& path, const Sound& sound) {
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = sound.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    }
    // As in the tool: with clipping on, libsndfile scales integer samples by
    // exactly 2^(bits-1), the inverse of what it does when reading them.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // Counted in frames, not samples: 4000 stereo samples are 2000 frames.
    sf_writef_double(file, sound.samples.data(), sound.frames());
    sf_close(file);
}

Sound readSound(const std::string& path) {
    // libsndfile wants the format field zero when it opens a file with a header for reading, hence
    // the braces.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
    }
    Sound sound;
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    sound.format = info.format;
    sound.samples.resize(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_double(file, sound.samples.data(), info.frames);
    sf_close(file);
    return sound;
}

std::vector<double> testSignal(int64_t frames, int channels) {
    std::vector<double> samples(static_cast<size_t>(frames) * channels);
    for (int64_t i = 0; i < frames; ++i) {
        // A stretch of exact silence every 1000 frames exercises the effect's
        // near-silence path; the rest sweeps from quiet to full scale.
        const bool silent = i % 1000 < 50;
        // Runs from 0.05 to just under 0.95, so rounding below cannot reach 1.0, which 16 bits
        // cannot hold.
        const double level = 0.05 + 0.9 * static_cast<double>(i % 700) / 700.0;
        for (int c = 0; c < channels; ++c) {
            // Each channel has its own pitch and starting phase, so swapped or merged channels
            // show up in a comparison.
            const double phase = 0.013 * static_cast<double>(i) * (1.0 + 0.37 * c) + c;
            const double value = silent ? 0.0 : level * std::sin(phase);
            samples[static_cast<size_t>(i) * channels + c] = std::round(value * 32768.0) / 32768.0;
        }
    }
    return samples;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

ScratchFolder::ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // name only afterwards.
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/render_test.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    folder_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test program.
    std::filesystem::remove_all(folder_, ignored);
}

std::string wavHeader(int sampleRate, int channels, uint32_t dataBytes) {
    std::string bytes;
    // Lowest byte first, as RIFF requires: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
    };
    const uint32_t frameBytes = 2 * static_cast<uint32_t>(channels);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // integer PCM
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(sampleRate), 4);
    put(static_cast<uint32_t>(sampleRate) * frameBytes, 4);
    put(frameBytes, 2);
    put(16, 2);
    bytes += "data";
    put(dataBytes, 4);
    return bytes;
}

void writeSparseSilence(const std::string& path, int64_t frames) {
    const std::string header = wavHeader(44100, 2, static_cast<uint32_t>(frames * 4));
    writeBytes(path, header);
    // Growing the file after the header is written leaves a gap that reads as zeros, which is
    // silence in 16-bit PCM.
    std::filesystem::resize_file(path, header.size() + static_cast<uint64_t>(frames) * 4);
}

bool makeDeviceNode(const std::string& path, unsigned major, unsigned minor) {
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0) {
        return false;
    }
    // On a nodev mount mknod can succeed and opening still fail, so only an open proves the node
    // usable; a useless one is removed again.
    const int descriptor = open(path.c_str(), O_WRONLY);
    if (descriptor < 0) {
        unlink(path.c_str());
        return false;
    }
    close(descriptor);
    return true;
}

std::vector<std::string> ScratchFolder::names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rendertest
