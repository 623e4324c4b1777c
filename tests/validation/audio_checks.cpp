// Audio as hosts send it: every common rate, block sizes from 1 to 4096,
// automation, shared buffers, and a zero-frame block before any other.

#include <string>

#include "allocation_hooks.h"
#include "audio_render.h"
#include "checks.h"
#include "vst2/effect_flags.h"

namespace validation {

namespace {

// Both precisions the instance declares.
std::string renderEachPrecision(const Instance& instance, const RenderPlan& plan) {
    // Float runs first, and double only if float found no problem and the flag is set. An empty
    // string therefore means that each declared precision passed.
    std::string problem = render<float>(instance, plan);
    if (problem.empty() && instance.has(effFlagsCanDoubleReplacing)) {
        problem = render<double>(instance, plan);
    }
    return problem;
}

std::string at(const RenderPlan& plan) {
    // The cast drops the decimals std::to_string would print: 44100.0f with blocks of 512 gives
    // "44100 Hz, blocks of 512: ".
    return std::to_string(static_cast<int>(plan.sampleRate)) + " Hz, blocks of " +
           std::to_string(plan.blockSize) + ": ";
}

template <class Sample>
bool zeroFrameBlockTouchesNothing(const Instance& instance) {
    constexpr int32_t kFrames = 16;
    // Both values are exact in float and double, so != is a reliable test. They differ so that
    // input copied to the output shows up as well.
    const Sample inputValue = Sample(0.25), outputValue = Sample(0.125);
    Channels<Sample> in(instance.record()->numInputs, kFrames, inputValue);
    Channels<Sample> out(instance.record()->numOutputs, kFrames, outputValue);
    // The buffers hold 16 frames but the call announces 0, so one changed sample in either
    // direction is a failure.
    instance.process(in.get(), out.get(), 0);
    for (const auto& channel : in.samples) {
        for (Sample s : channel) if (s != inputValue) return false;
    }
    for (const auto& channel : out.samples) {
        for (Sample s : channel) if (s != outputValue) return false;
    }
    return true;
}

}  // namespace

Outcome zeroFramesFirst(const LoadedPlugin& plugin) {
    Instance instance(plugin);
    // The same instance is used for the render below, so these empty blocks are the first it
    // processes.
    if (!zeroFrameBlockTouchesNothing<float>(instance) ||
        (instance.has(effFlagsCanDoubleReplacing) && !zeroFrameBlockTouchesNothing<double>(instance))) {
        return {false, "a block of zero frames wrote into a buffer"};
    }
    const RenderPlan plan{48000.0f, 512, 8192};
    const std::string problem = renderEachPrecision(instance, plan);
    return {problem.empty(), problem.empty() ? "zero-frame blocks first, then audio" : at(plan) + problem};
}

Outcome ratesAndBlockSizes(const LoadedPlugin& plugin) {
    int combinations = 0;
    for (float rate : {44100.0f, 48000.0f, 96000.0f}) {
        // One instance per rate serves all eight block sizes, so what it keeps from one size
        // carries into the next.
        Instance instance(plugin, rate);
        for (int32_t blockSize : {1, 2, 3, 64, 511, 512, 1024, 4096}) {
            // Long enough for at least four blocks: 4 * 2048 = 8192 frames for sizes up to 2048,
            // and 4 * 4096 = 16384 for the largest.
            const RenderPlan plan{rate, blockSize, 4L * (blockSize > 2048 ? blockSize : 2048)};
            const std::string problem = renderEachPrecision(instance, plan);
            if (!problem.empty()) return {false, at(plan) + problem};
            ++combinations;
        }
    }
    return {true, std::to_string(combinations) + " rates and block sizes, outputs finite and normal"};
}

Outcome automation(const LoadedPlugin& plugin) {
    Instance instance(plugin);
    // 96000 frames at 48000 Hz are the 2 s named in the result, or 3000 blocks of 32.
    RenderPlan plan{48000.0f, 32, 2 * 48000};
    plan.automate = true;
    const std::string problem = renderEachPrecision(instance, plan);
    return {problem.empty(), problem.empty() ? "every parameter changed every 32 frames for 2 s"
                                             : at(plan) + problem};
}

Outcome aliasedBuffers(const LoadedPlugin& plugin) {
    Instance instance(plugin);
    // Both layouts run on one instance; the first problem ends the check and names its layout.
    for (Layout layout : {Layout::InPlace, Layout::Crossed}) {
        RenderPlan plan{44100.0f, 512, 16384};
        plan.layout = layout;
        const std::string problem = renderEachPrecision(instance, plan);
        if (!problem.empty()) {
            return {false, (layout == Layout::InPlace ? "in place, " : "crossed, ") + at(plan) + problem};
        }
    }
    return {true, "outputs in place of the inputs, and crossed"};
}

Outcome noHeapInAudio(const LoadedPlugin&) {
    // Processes nothing itself: it judges the counts gathered so far, so it has to run after the
    // checks that send audio.
    const long allocations = audioAllocations();
    return {allocations == 0, std::to_string(allocations) + " heap allocations in " +
                                  std::to_string(audioCalls()) + " audio calls"};
}

}  // namespace validation
