/*
 * Drives a prepared effect over a whole sound file in blocks and gives back how many frames of
 * input and output were not finite. renderAudio first refuses an unsuitable effect, then holds a
 * Running object while renderBlocks loops, so the effect is stopped even when reading or writing
 * throws. The sample type picks the replacing call through overloads of process, so one loop
 * serves both precisions. The interleaved buffer carries a block in from the reader and, refilled,
 * out to the writer.
 */
#include "host/render_audio.h"

#include <algorithm>
#include <string>
#include <vector>

#include "abi/vst2/effect_flags.h"
#include "abi/vst2/opcodes.h"
#include "host/plugin_instance.h"
#include "progress_bar.h"
#include "render_error.h"
#include "host/render_tap.h"
#include "files/sound_file.h"

namespace render {

namespace {

constexpr intptr_t kProcessPrecision32 = 0;
constexpr intptr_t kProcessPrecision64 = 1;

void process(AEffect& effect, float** inputs, float** outputs, int32_t frames) {
    effect.processReplacing(&effect, inputs, outputs, frames);
}

void process(AEffect& effect, double** inputs, double** outputs, int32_t frames) {
    effect.processDoubleReplacing(&effect, inputs, outputs, frames);
}

// Switched on for the blocks, and off again however they end.
class Running {
public:
    // The precision is set while the effect is still off, then mains go on, then processing
    // starts; the destructor undoes the last two in reverse order.
    Running(const PluginInstance& plugin, bool doublePrecision) : plugin_(plugin) {
        plugin.dispatch(effSetProcessPrecision, 0,
                        doublePrecision ? kProcessPrecision64 : kProcessPrecision32);
        plugin.dispatch(effMainsChanged, 0, 1);
        plugin.dispatch(effStartProcess);
    }
    ~Running() {
        plugin_.dispatch(effStopProcess);
        plugin_.dispatch(effMainsChanged, 0, 0);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    const PluginInstance& plugin_;
};

template <class Sample>
void renderBlocks(const PluginInstance& plugin, SoundReader& input, SoundWriter& output,
                  int32_t blockSize, RenderTap* tap, RenderedNonFinite& nonFinite) {
    // Two samples for each frame, as the output is stereo even when the input is mono.
    std::vector<Sample> interleaved(static_cast<size_t>(blockSize) * 2);
    std::vector<Sample> inL(blockSize), inR(blockSize), outL(blockSize), outR(blockSize);
    Sample* inputs[] = {inL.data(), inR.data()};
    Sample* outputs[] = {outL.data(), outR.data()};
    ProgressBar progress(input.info().frames, input.info().samplerate);
    int64_t done = 0;
    for (;;) {
        // The last block may be short: 1000 frames at a block size of 512 come as 512, then 488.
        // Everything below therefore counts in frames, not blockSize.
        const int64_t frames = input.read(interleaved.data(), blockSize);
        if (frames <= 0) {
            break;
        }
        input.splitStereo(interleaved.data(), frames, inL.data(), inR.data());
        // Counted before the effect runs, so that the input's figures owe nothing to what the
        // effect does with its buffers. The count carries on from block to block, which makes the
        // first position one in the whole stream.
        nonFinite.input.add(inL.data(), inR.data(), frames);
        if (tap != nullptr) {
            tap->block(RenderSide::Input, inL.data(), inR.data(), frames);
        }
        // A plug-in that leaves part of a block unwritten gives silence there.
        std::fill(outL.begin(), outL.end(), Sample{});
        std::fill(outR.begin(), outR.end(), Sample{});
        process(plugin.effect(), inputs, outputs, static_cast<int32_t>(frames));
        nonFinite.output.add(outL.data(), outR.data(), frames);
        if (tap != nullptr) {
            tap->block(RenderSide::Output, outL.data(), outR.data(), frames);
        }
        for (int64_t i = 0; i < frames; ++i) {
            // Frame 3 goes to elements 6 and 7. The input samples held here are no longer needed,
            // having been split into inL and inR.
            interleaved[i * 2] = outL[i];
            interleaved[i * 2 + 1] = outR[i];
        }
        output.write(interleaved.data(), frames);
        done += frames;
        progress.update(done);
    }
}

}  // namespace

void checkRenderable(const PluginInstance& plugin, bool doublePrecision) {
    const AEffect& effect = plugin.effect();
    if (effect.numInputs != 2 || effect.numOutputs != 2) {
        throw RenderError("plug-in " + plugin.path() + " has " + std::to_string(effect.numInputs) +
                          " inputs and " + std::to_string(effect.numOutputs) +
                          " outputs; rendering needs 2 and 2");
    }
    if (doublePrecision) {
        // The flag and the function pointer must both be there: process calls through the pointer
        // without testing it.
        if (!plugin.hasFlag(effFlagsCanDoubleReplacing) || effect.processDoubleReplacing == nullptr) {
            throw RenderError("plug-in " + plugin.path() +
                              " has no 64-bit path (effFlagsCanDoubleReplacing is not set)");
        }
    } else if (!plugin.hasFlag(effFlagsCanReplacing) || effect.processReplacing == nullptr) {
        throw RenderError("plug-in " + plugin.path() +
                          " has no replacing 32-bit path (effFlagsCanReplacing is not set)");
    }
}

RenderedNonFinite renderAudio(const PluginInstance& plugin, SoundReader& input, SoundWriter& output,
                              int32_t blockSize, bool doublePrecision, RenderTap* tap) {
    checkRenderable(plugin, doublePrecision);
    // Built after the check, so a refused effect is never switched on, and destroyed on return or
    // on an exception.
    const Running running(plugin, doublePrecision);
    RenderedNonFinite nonFinite;
    if (doublePrecision) {
        renderBlocks<double>(plugin, input, output, blockSize, tap, nonFinite);
    } else {
        renderBlocks<float>(plugin, input, output, blockSize, tap, nonFinite);
    }
    return nonFinite;
}

}  // namespace render
