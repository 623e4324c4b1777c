// Program files (.fxp) with Quellane, driven in-process through the tool's
// own host code: the bytes it writes, the state it restores, and the files
// it refuses without touching the plug-in.

#include <gtest/gtest.h>

#include <cstring>

#include "built_programs.h"
#include "abi/vst2/opcodes.h"
#include "host/plugin_instance.h"
#include "files/program_file.h"
#include "render_error.h"
#include "files/replacement_file.h"
#include "sound_files.h"
#include "tool_run.h"

namespace rendertest {
namespace {

// commit comes last, once savePreset has written the program to the replacement file.
void save(const render::PluginInstance& plugin, const std::string& path) {
    render::ReplacementFile file(path);
    render::savePreset(plugin, file);
    file.commit();
}

// Index 1 asks for the current program's chunk rather than the whole bank's. The memory belongs to
// the plug-in, so the bytes are copied into a string that later calls cannot change.
std::string chunkOf(const render::PluginInstance& plugin) {
    void* data = nullptr;
    const intptr_t size = plugin.dispatch(effGetChunk, 1, 0, &data);
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Each cast keeps the low eight bits of the shifted value, so 60 gives the bytes 00 00 00 3C.
std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Copies the bytes as they lie in memory, so on a little-endian machine 0.25 gives 00 00 80 3E.
std::string littleEndianFloat(float value) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

TEST(Preset, IsTheStandardChunkProgramFile) {
    ScratchFolder folder;
    const ToolRun run = runTool(kRenderTool, {"--param", "Soar=0.25", "--param", "Un/Wide=0.75",
                                              "--save-preset", folder.path("p.fxp")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The header fields are big-endian, the two floats in the chunk little-endian. The file has 68
    // bytes, and its size field leaves out the first 8, hence 52 + 8 = 60. The name fills 28
    // bytes, 7 letters and 21 zeros; the chunk's length stands at offset 56 and the chunk begins
    // at 60.
    const std::string want = "CcnK" + bigEndian(52 + 8) + "FPCh" + bigEndian(1) +
                             bigEndian(0x716C6E65) + bigEndian(1) + bigEndian(2) +
                             std::string("Default") + std::string(21, '\0') + bigEndian(8) +
                             littleEndianFloat(0.25f) + littleEndianFloat(0.75f);
    EXPECT_EQ(readBytes(folder.path("p.fxp")), want);
}

TEST(Preset, SavedAndLoadedRestoresBothValues) {
    ScratchFolder folder;
    {
        // This instance is gone before the next is made, so the values can reach the fresh one
        // only through the file.
        render::PluginInstance plugin(kQuellane);
        plugin.setParameter(0, 0.3f);
        plugin.setParameter(1, 0.8f);
        save(plugin, folder.path("p.fxp"));
    }
    render::PluginInstance fresh(kQuellane);
    // Shows that 0.3 was not there before the load.
    ASSERT_EQ(fresh.parameter(0), 0.0f);
    render::loadPreset(fresh, folder.path("p.fxp"));
    EXPECT_EQ(fresh.parameter(0), 0.3f);
    EXPECT_EQ(fresh.parameter(1), 0.8f);
}

struct RefusedCase {
    const char* name;
    const char* message;
    // Receives the bytes of a valid file and returns the ones to be refused.
    std::string (*damage)(std::string good);
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Offsets used here: form at 8, plug-in ID at 16, name at 28, chunk length at 56, chunk at 60.
// Cutting 3 bytes leaves 5 of the chunk's 8, and 50 bytes end inside the name. 0xFFFFFFF8 is -8 as
// a signed length, while 0x7FFFFFFF is positive but far longer than the file.
const RefusedCase kRefusedCases[] = {
    {"made_for_another_plugin", "made for plug-in 'abcd', not for 'qlne'",
     [](std::string b) { return b.replace(16, 4, "abcd"); }},
    {"chunk_cut_short", "truncated", [](std::string b) { return b.substr(0, b.size() - 3); }},
    {"header_cut_short", "truncated", [](std::string b) { return b.substr(0, 50); }},
    {"only_the_magic", "truncated", [](std::string b) { return b.substr(0, 12); }},
    {"empty_file", "not a VST program file", [](std::string) { return std::string(); }},
    {"not_a_program_file", "not a VST program file", [](std::string) { return std::string("RIFF....WAVEfmt "); }},
    {"parameter_value_form", "('FxCk'), not a chunk", [](std::string b) { return b.replace(8, 4, "FxCk"); }},
    {"a_bank", "a bank ('FBCh')", [](std::string b) { return b.replace(8, 4, "FBCh"); }},
    {"unknown_form", "unknown form 'Junk'", [](std::string b) { return b.replace(8, 4, "Junk"); }},
    {"no_chunk_bytes", "declares no chunk", [](std::string b) { return b.substr(0, 56) + bigEndian(0); }},
    {"negative_chunk_size", "declares no chunk", [](std::string b) { return b.replace(56, 4, bigEndian(0xFFFFFFF8u)); }},
    {"chunk_size_beyond_the_file", "truncated", [](std::string b) { return b.replace(56, 4, bigEndian(0x7FFFFFFF)); }},
};

class RefusedPreset : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPreset, LeavesThePluginAsItWas) {
    const RefusedCase& c = GetParam();
    ScratchFolder folder;
    render::PluginInstance plugin(kQuellane);
    plugin.setParameter(0, 0.6f);
    plugin.setParameter(1, 0.1f);
    save(plugin, folder.path("good.fxp"));
    writeBytes(folder.path("bad.fxp"), c.damage(readBytes(folder.path("good.fxp"))));
    // Moves both values away from those in the file, so that even a partial load of 0.6 or 0.1
    // would show below.
    plugin.setParameter(0, 0.2f);
    plugin.setParameter(1, 0.9f);
    const std::string chunkBefore = chunkOf(plugin);

    try {
        render::loadPreset(plugin, folder.path("bad.fxp"));
        // FAIL returns from the test, so the checks after the catch run only when the load was
        // refused.
        FAIL() << "a damaged preset was loaded";
    } catch (const render::RenderError& e) {
        // Looks for a part of the message, so the surrounding text may vary.
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(plugin.parameter(0), 0.2f);
    EXPECT_EQ(plugin.parameter(1), 0.9f);
    EXPECT_EQ(chunkOf(plugin), chunkBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedPreset, testing::ValuesIn(kRefusedCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace rendertest
