// What a host stores and shows: the state it saves and restores, and the
// texts it asks for in buffers of a fixed size.

#include <cstring>
#include <string>
#include <vector>

#include "audio_render.h"
#include "checks.h"
#include "abi/vst2/effect_flags.h"
#include "abi/vst2/opcodes.h"
#include "guarded_chunk.h"
#include "parameter_values.h"

namespace validation {

// Saves one instance's state, restores it into a second and compares both the bytes saved again
// and the parameter values. The bytes must match exactly, so a chunk holding anything that differs
// from one instance to the next fails.
Outcome stateRestore(const LoadedPlugin& plugin) {
    for (bool preset : {false, true}) {
        const char* kind = preset ? "preset" : "bank";
        Instance original(plugin);
        ParameterValues values(original.record()->numParams, preset ? 7 : 3);
        original.setParameters(values.next());
        const std::vector<unsigned char> saved = original.saveState(preset);
        // Without chunks, empty bytes are legitimate: they mean a plug-in with no parameters.
        if (saved.empty() && original.has(effFlagsProgramChunks)) {
            return {false, std::string("the ") + kind + " chunk is empty"};
        }
        Instance restored(plugin);
        restored.restoreState(saved, preset);
        if (restored.saveState(preset) != saved) {
            return {false, std::string("the restored ") + kind + " state saves other bytes"};
        }
        // Matching bytes do not prove matching parameters when the plug-in keeps chunks, so the
        // values are compared too; a NaN equals nothing and fails here.
        if (restored.parameters() != original.parameters()) {
            return {false, std::string("the restored ") + kind + " state has other parameter values"};
        }
    }
    return {true, "bank and preset state restored into fresh instances, byte for byte"};
}

namespace {

// Chunks a host may hand over by mistake: none at all, a cut one, another
// plug-in's preset, and floats that are NaN or huge.
std::vector<std::vector<unsigned char>> foreignChunks() {
    // The literal is split after \x40 because the hex escape would otherwise swallow the F that
    // follows. Its zero bytes rule out strlen; sizeof takes 40 bytes, the closing zero included,
    // and the resize adds 24 more.
    const char preset[] = "CcnK\0\0\0\x40" "FPCh\0\0\0\1" "Xyzw\0\0\0\1" "another plug-in";
    std::vector<unsigned char> another(preset, preset + sizeof preset);
    another.resize(64, 0x2A);
    return {{},
            {0x3F},
            {0x00, 0x00, 0x80},
            another,
            std::vector<unsigned char>(16, 0xFF),
            {0xFF, 0xFF, 0x7F, 0x7F, 0xFF, 0xFF, 0x7F, 0xFF}};
}

constexpr char kCanary = '\x5A';
// Overruns up to this length stay inside the buffer, where they show as changed canaries: a size
// of 9 makes 73 bytes, of which 9 to 72 must stay untouched.
constexpr size_t kSlack = 64;

// Asks for one text in a buffer with canary bytes beyond the size the request
// allows; the text must end within that size and leave the canaries alone.
bool textFits(const Instance& instance, int32_t opcode, int32_t index, size_t size) {
    std::vector<char> buffer(size + kSlack, kCanary);
    instance.dispatch(opcode, index, 0, buffer.data());
    for (size_t i = size; i < buffer.size(); ++i) {
        if (buffer[i] != kCanary) return false;
    }
    // An untouched first byte is taken to mean that no text was written, which is accepted;
    // otherwise the terminator must lie within the first size bytes.
    return buffer[0] == kCanary || std::memchr(buffer.data(), '\0', size) != nullptr;
}

}  // namespace

// Feeds the chunks to one instance in turn, so each meets whatever state the previous ones left,
// and renders audio after each to catch a chunk that was taken in but spoils the output.
Outcome foreignChunk(const LoadedPlugin& plugin) {
    Instance instance(plugin);
    if (!instance.has(effFlagsProgramChunks)) return {true, "does not apply: it keeps no chunk"};
    GuardedChunk page;
    const auto chunks = foreignChunks();
    for (bool preset : {false, true}) {
        for (const auto& chunk : chunks) {
            // The chunk ends at the page boundary: with 4096-byte pages, 64 bytes start at offset
            // 4032. The empty chunk starts on the guard page itself, so it comes as a non-null
            // pointer that faults on a single read.
            instance.dispatch(effSetChunk, preset ? 1 : 0, static_cast<intptr_t>(chunk.size()),
                              page.place(chunk));
            // 2048 frames in blocks of 512 make four process calls, ending before the test
            // signal's first silence at frame 6144.
            const std::string problem = render<float>(instance, RenderPlan{44100.0f, 512, 2048});
            if (!problem.empty()) {
                return {false, "after a foreign chunk of " + std::to_string(chunk.size()) +
                                   " bytes: " + problem};
            }
        }
    }
    return {true, std::to_string(chunks.size()) +
                      " foreign chunks, each right before an unreadable page, then audio"};
}

Outcome textsWithinBuffers(const LoadedPlugin& plugin) {
    Instance instance(plugin);
    struct Request {
        int32_t opcode;
        size_t size;
        const char* name;
    };
    // The extra byte in each size is for the terminator.
    const Request named[] = {{effGetEffectName, kNameLength + 1, "effect name"},
                             {effGetVendorString, kNameLength + 1, "vendor"},
                             {effGetProductString, kNameLength + 1, "product"},
                             {effGetProgramName, kProgramNameLength + 1, "program name"}};
    for (const Request& r : named) {
        if (!textFits(instance, r.opcode, 0, r.size)) {
            return {false, std::string("the ") + r.name + " overruns its " +
                               std::to_string(r.size) + " bytes"};
        }
    }
    const Request perParameter[] = {{effGetParamName, kParamTextLength + 1, "name"},
                                    {effGetParamLabel, kParamTextLength + 1, "label"},
                                    {effGetParamDisplay, kParamTextLength + 1, "display"}};
    for (int32_t index = 0; index < instance.record()->numParams; ++index) {
        for (const Request& r : perParameter) {
            if (!textFits(instance, r.opcode, index, r.size)) {
                return {false, "parameter " + std::to_string(index) + "'s " + r.name +
                                   " overruns its " + std::to_string(r.size) + " bytes"};
            }
        }
    }
    return {true, "names, program name and parameter texts end within their buffers"};
}

}  // namespace validation
