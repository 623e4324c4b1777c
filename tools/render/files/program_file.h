#pragma once
// The VST 2 program file (.fxp) in its opaque-chunk form, the one DAWs
// exchange for plug-ins that keep their state as a chunk. Every field is
// big-endian:
//   'CcnK'  byteSize (of all that follows it)  'FPCh'  format version 1
//   plug-in unique ID  plug-in version  parameter count  name[28]
//   chunk size  chunk bytes

#include <cstdint>
#include <string>
#include <vector>

namespace render {

class PluginInstance;

struct ProgramFile {
    int32_t pluginId = 0;
    int32_t pluginVersion = 0;
    int32_t parameterCount = 0;
    std::string name;  // at most 27 characters are kept
    std::vector<unsigned char> chunk;
};

// Everything before the chunk bytes.
inline constexpr size_t kProgramHeaderSize = 60;

std::vector<unsigned char> encodeProgramFile(const ProgramFile& program);

// Reads a whole file's bytes; throws RenderError, naming `path`, for one that
// is not a chunk program file or is cut short.
ProgramFile decodeProgramFile(const std::vector<unsigned char>& bytes, const std::string& path);

class ReplacementFile;

// Throws RenderError unless the plug-in keeps its state as a chunk.
void requireChunks(const PluginInstance& plugin);

// The plug-in's program chunk, written to `file`; the caller commits it.
void savePreset(const PluginInstance& plugin, ReplacementFile& file);

// Checks the whole file, and that it was made for this plug-in, before the
// plug-in sees any of it.
void loadPreset(const PluginInstance& plugin, const std::string& path);

}  // namespace render
