/*
 * Turns a plug-in's state into the bytes of a chunk preset and back, and moves those bytes to and
 * from disk. Saving fetches the chunk from the plug-in, gathers it with the identifying fields in
 * a ProgramFile, encodes that and writes it out. Loading runs the other way: one helper fetches
 * the bytes without judging their content, the decoder checks them, and the plug-in's ID is
 * compared before the first call that changes the plug-in. Both directions first require chunk
 * support, and failures are thrown as RenderError.
 */
#include "files/program_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/code_text.h"
#include "abi/vst2/effect_flags.h"
#include "abi/vst2/opcodes.h"
#include "host/plugin_instance.h"
#include "render_error.h"
#include "files/replacement_file.h"

namespace render {

namespace {

constexpr int32_t kFileMagic = 0x43636E4B;     // 'CcnK'
constexpr int32_t kChunkProgram = 0x46504368;  // 'FPCh'
constexpr int32_t kFormatVersion = 1;
constexpr size_t kNameField = 28;
// Seven 4-byte integers (28 bytes) and the 28-byte name come first, so the chunk size sits at 56
// and the chunk itself at 60.
constexpr size_t kChunkSizeOffset = 56;
// Everything after the byteSize field, up to the chunk bytes.
constexpr int32_t kSizeAfterByteSize = static_cast<int32_t>(kProgramHeaderSize) - 8;

// The other forms a file with the same magic may take.
struct OtherForm {
    int32_t magic;
    const char* description;
};
const OtherForm kOtherForms[] = {
    {0x4678436B, "a program of parameter values ('FxCk'), not a chunk"},  // 'FxCk'
    {0x46784278, "a bank of parameter values ('FxBk'), not a program"},   // 'FxBk'
    {0x46424368, "a bank ('FBCh'), not a program"},                       // 'FBCh'
};

// Appends the value with its highest byte first, whatever the byte order of the machine:
// 0x46504368 becomes 46 50 43 68. The shifts work on an unsigned copy so that negative values give
// well-defined bytes.
void putInt32(std::vector<unsigned char>& bytes, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(bits >> shift));
    }
}

// The inverse of putInt32. It checks no bounds, so the caller must know that offset + 4 bytes are
// present.
int32_t getInt32(const std::vector<unsigned char>& bytes, size_t offset) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        bits = (bits << 8) | bytes[offset + i];
    }
    return static_cast<int32_t>(bits);
}

// The header, then as many chunk bytes as it declares and the file holds.
std::vector<unsigned char> readProgramBytes(const std::string& path) {
    struct stat status {};
    // Opening a folder for reading can succeed on Linux and fail only at the first read, so a
    // folder is recognised here, where the message can say what it is.
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        throw RenderError("cannot read preset " + path + ": it is a folder");
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        throw RenderError("cannot read preset " + path + ": " + std::strerror(errno));
    }
    std::vector<unsigned char> bytes(kProgramHeaderSize);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    // A file shorter than the header is returned as it is; decodeProgramFile decides which message
    // fits it.
    if (bytes.size() < kProgramHeaderSize) {
        return bytes;
    }
    // The cast to unsigned keeps a negative size from being sign-extended into an enormous size_t:
    // -1 counts as 4294967295 here, and decodeProgramFile refuses it later.
    const size_t wanted = bytes.size() + static_cast<uint32_t>(getInt32(bytes, kChunkSizeOffset));
    unsigned char piece[65536];
    // Reading in pieces lets the memory grow with what the file really holds, not with what its
    // header declares. If the bytes run out early, the short result lets the decoder report how
    // many arrived.
    while (bytes.size() < wanted) {
        const size_t count =
            std::fread(piece, 1, std::min(sizeof piece, wanted - bytes.size()), file.get());
        if (count == 0) {
            break;
        }
        bytes.insert(bytes.end(), piece, piece + count);
    }
    return bytes;
}

}  // namespace

void requireChunks(const PluginInstance& plugin) {
    if (!plugin.hasFlag(effFlagsProgramChunks)) {
        throw RenderError("plug-in " + plugin.path() +
                          " keeps no chunk state (effFlagsProgramChunks is not set), so it has no "
                          "chunk presets");
    }
}

// The chunk must be at most INT32_MAX - 52 bytes long, or the size fields overflow; savePreset
// checks this beforehand. For a chunk of 100 bytes, byteSize is 52 + 100 = 152 and the whole
// result is 160 bytes.
std::vector<unsigned char> encodeProgramFile(const ProgramFile& program) {
    const int32_t chunkSize = static_cast<int32_t>(program.chunk.size());
    std::vector<unsigned char> bytes;
    bytes.reserve(kProgramHeaderSize + program.chunk.size());
    putInt32(bytes, kFileMagic);
    putInt32(bytes, kSizeAfterByteSize + chunkSize);
    putInt32(bytes, kChunkProgram);
    putInt32(bytes, kFormatVersion);
    putInt32(bytes, program.pluginId);
    putInt32(bytes, program.pluginVersion);
    putInt32(bytes, program.parameterCount);
    // The zeroed array and the limit of 27 copied characters guarantee a terminating NUL and zero
    // padding after a shorter name.
    char name[kNameField] = {};
    std::strncpy(name, program.name.c_str(), kNameField - 1);
    bytes.insert(bytes.end(), name, name + kNameField);
    putInt32(bytes, chunkSize);
    bytes.insert(bytes.end(), program.chunk.begin(), program.chunk.end());
    return bytes;
}

ProgramFile decodeProgramFile(const std::vector<unsigned char>& bytes, const std::string& path) {
    const std::string prefix = "cannot load preset " + path + ": ";
    // Twelve bytes cover the magic at 0 and the form at 8, the two fields read before the full
    // header length is checked.
    if (bytes.size() < 12 || getInt32(bytes, 0) != kFileMagic) {
        throw RenderError(prefix + "not a VST program file (no 'CcnK' header)");
    }
    // The form is judged before the header's length, so that even a short file of another kind is
    // named for what it is instead of being called truncated.
    const int32_t form = getInt32(bytes, 8);
    for (const OtherForm& other : kOtherForms) {
        if (form == other.magic) {
            throw RenderError(prefix + "it holds " + other.description);
        }
    }
    if (form != kChunkProgram) {
        throw RenderError(prefix + "not a VST program file (unknown form '" + fourCharacters(form) +
                          "')");
    }
    if (bytes.size() < kProgramHeaderSize) {
        throw RenderError(prefix + "the file is truncated (its header is incomplete)");
    }
    // Read as signed, a declared size of 2^31 or more comes out negative and is refused together
    // with zero.
    const int32_t chunkSize = getInt32(bytes, kChunkSizeOffset);
    if (chunkSize <= 0) {
        throw RenderError(prefix + "the file is damaged (it declares no chunk bytes)");
    }
    // The header check above keeps this subtraction from wrapping below zero. Bytes beyond the
    // declared chunk are ignored.
    if (bytes.size() - kProgramHeaderSize < static_cast<size_t>(chunkSize)) {
        throw RenderError(prefix + "the file is truncated (" +
                          std::to_string(bytes.size() - kProgramHeaderSize) + " of " +
                          std::to_string(chunkSize) + " chunk bytes)");
    }
    ProgramFile program;
    program.pluginId = getInt32(bytes, 16);
    program.pluginVersion = getInt32(bytes, 20);
    program.parameterCount = getInt32(bytes, 24);
    // A name from another program may fill all 28 bytes without a NUL, hence the bounded strnlen.
    const char* name = reinterpret_cast<const char*>(bytes.data() + 28);
    program.name.assign(name, strnlen(name, kNameField));
    program.chunk.assign(bytes.begin() + kProgramHeaderSize,
                         bytes.begin() + kProgramHeaderSize + chunkSize);
    return program;
}

void savePreset(const PluginInstance& plugin, ReplacementFile& file) {
    requireChunks(plugin);
    void* data = nullptr;
    // Index 1 asks for the current program alone, where 0 would ask for the whole bank. The
    // plug-in points `data` at memory of its own, which is copied below and not freed here.
    const intptr_t size = plugin.dispatch(effGetChunk, 1, 0, &data);
    // The upper limit, 2147483647 - 52, keeps the byteSize field within a signed 32-bit integer.
    if (data == nullptr || size <= 0 || size > INT32_MAX - kSizeAfterByteSize) {
        throw RenderError("plug-in " + plugin.path() + " gave no state to save");
    }
    ProgramFile program;
    program.pluginId = plugin.effect().uniqueID;
    program.pluginVersion = plugin.effect().version;
    program.parameterCount = plugin.parameterCount();
    program.name = plugin.text(effGetProgramName);
    const unsigned char* chunk = static_cast<const unsigned char*>(data);
    program.chunk.assign(chunk, chunk + size);
    const std::vector<unsigned char> bytes = encodeProgramFile(program);

    size_t done = 0;
    // A write may accept fewer bytes than offered, so each round continues after those already
    // taken.
    while (done < bytes.size()) {
        const ssize_t written = ::write(file.descriptor(), bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            throw RenderError("cannot write " + file.target() + ": " + std::strerror(errno));
        }
        done += static_cast<size_t>(written);
    }
}

void loadPreset(const PluginInstance& plugin, const std::string& path) {
    requireChunks(plugin);
    ProgramFile program = decodeProgramFile(readProgramBytes(path), path);
    const int32_t id = plugin.effect().uniqueID;
    // The ID alone decides; a preset saved by another version of the same plug-in is passed on.
    if (program.pluginId != id) {
        throw RenderError("cannot load preset " + path + ": it was made for plug-in '" +
                          fourCharacters(program.pluginId) + "', not for '" + fourCharacters(id) +
                          "'");
    }
    // One byte more than the field, so that a name of the full 28 characters still ends in NUL.
    char name[kNameField + 1] = {};
    std::strncpy(name, program.name.c_str(), kNameField);
    plugin.dispatch(effSetProgramName, 0, 0, name);
    plugin.dispatch(effSetChunk, 1, static_cast<intptr_t>(program.chunk.size()),
                    program.chunk.data());
}

}  // namespace render
