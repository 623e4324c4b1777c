#pragma once
// Running a file through an opened, prepared effect, block by block, the
// way a host runs a track: mains on, blocks, mains off.

#include <cstdint>

#include "non_finite_frames.h"

namespace render {

class PluginInstance;
class SoundReader;
class SoundWriter;
class RenderTap;

// Throws RenderError unless the effect has two inputs, two outputs and the
// replacing call of the chosen precision.
void checkRenderable(const PluginInstance& plugin, bool doublePrecision);

// The frames with NaN or infinity the effect was given and gave back: they
// are rendered as they come, as the effect defines what it does with them.
struct RenderedNonFinite {
    NonFiniteFrames input, output;
};

// Mono input feeds both of the effect's inputs; the output is stereo. A tap,
// if given, sees every block of both.
RenderedNonFinite renderAudio(const PluginInstance& plugin, SoundReader& input, SoundWriter& output,
                              int32_t blockSize, bool doublePrecision, RenderTap* tap = nullptr);

}  // namespace render
