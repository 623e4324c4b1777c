// Audio as hosts send it: every common rate, block sizes from 1 to 4096,
// automation, shared buffers, and a zero-frame block before any other.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "allocation_hooks.h"
#include "audio_render.h"
#include "checks.h"
#include "child_process.h"
#include "abi/vst2/effect_flags.h"

namespace validation {

namespace {

// Both precisions the instance declares.
std::string renderEachPrecision(const Instance& instance, const RenderPlan& plan) {
    std::string problem = render<float>(instance, plan);
    // An empty string means no problem, so double runs only after float has passed. Both use the
    // same instance, and whatever state float leaves in it carries over.
    if (problem.empty() && instance.has(effFlagsCanDoubleReplacing)) {
        problem = render<double>(instance, plan);
    }
    return problem;
}

// The prefix that tells which plan failed, such as "48000 Hz, blocks of 512: ".
std::string at(const RenderPlan& plan) {
    return std::to_string(static_cast<int>(plan.sampleRate)) + " Hz, blocks of " +
           std::to_string(plan.blockSize) + ": ";
}

template <class Sample>
bool zeroFrameBlockTouchesNothing(const Instance& instance) {
    constexpr int32_t kFrames = 16;
    // Both values are exact in binary, so the comparisons need no tolerance. They differ from each
    // other, so input copied to the output shows up as well as silence written there.
    const Sample inputValue = Sample(0.25), outputValue = Sample(0.125);
    Channels<Sample> in(instance.record()->numInputs, kFrames, inputValue);
    Channels<Sample> out(instance.record()->numOutputs, kFrames, outputValue);
    // The buffers hold 16 frames but the plug-in is told 0, so a stray write of up to 16 frames
    // lands in memory that is then checked.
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

// The instance is new, so the zero-frame block is the first it ever sees. The same instance then
// renders 8192 frames, 16 blocks of 512, to show that it still works afterwards.
Outcome zeroFramesFirst(const LoadedPlugin& plugin) {
    Instance instance(plugin);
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
        // One instance serves all block sizes of a rate, so it also meets a change of block size
        // between renders.
        Instance instance(plugin, rate);
        for (int32_t blockSize : {1, 2, 3, 64, 511, 512, 1024, 4096}) {
            // Small blocks render 4 * 2048 = 8192 frames; blocks of 4096 render 16384, so that
            // even the largest size gets four blocks.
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
    // 96000 frames in blocks of 32 make 3000 blocks, two seconds at 48000 Hz.
    RenderPlan plan{48000.0f, 32, 2 * 48000};
    plan.automate = true;
    const std::string problem = renderEachPrecision(instance, plan);
    return {problem.empty(), problem.empty() ? "every parameter changed every 32 frames for 2 s"
                                             : at(plan) + problem};
}

namespace {

// Shared by aliasedBuffers and noHeapInAudio, which copy it and change only the layout and, for
// the comparison, where the output goes.
const RenderPlan kAliasedPlan{44100.0f, 512, 16384};

const char* layoutName(Layout layout) {
    return layout == Layout::Separate ? "separate buffers"
           : layout == Layout::InPlace ? "in place"
                                       : "crossed";
}

// Each layout renders in a child process of its own, all forked from this
// one as it is: whatever an instance draws when it is made (noise seeds,
// say) is then alike for all, and their outputs must agree bit for bit.
ChildResult renderOutputs(const LoadedPlugin& plugin, Layout layout) {
    return runInChild([&plugin, layout] {
        const Instance instance(plugin);
        std::string bytes;
        RenderPlan plan = kAliasedPlan;
        plan.layout = layout;
        plan.outputBytes = &bytes;
        const std::string problem = renderEachPrecision(instance, plan);
        // Thrown, not returned, because the returned string is the rendered audio that
        // aliasedBuffers compares.
        if (!problem.empty()) throw std::runtime_error(at(plan) + problem);
        return bytes;
    });
}

}  // namespace

Outcome aliasedBuffers(const LoadedPlugin& plugin) {
    {
        // This instance serves only to read the channel counts. Its scope ends before the renders,
        // so no child is forked while it is still alive.
        const Instance instance(plugin);
        const AEffect& record = *instance.record();
        // Sharing a buffer needs an output for each input, so a plug-in with 1 input and 2 outputs
        // passes as not applicable.
        if (record.numInputs != record.numOutputs) {
            return {true, "does not apply: " + std::to_string(record.numInputs) + " inputs and " +
                              std::to_string(record.numOutputs) + " outputs do not pair up"};
        }
    }
    // The render with separate buffers is the reference for both other layouts; if it fails there
    // is nothing to compare with, and the check ends here.
    const ChildResult separate = renderOutputs(plugin, Layout::Separate);
    if (!separate.completed) return {false, std::string("separate buffers: ") + separate.failure};
    for (Layout layout : {Layout::InPlace, Layout::Crossed}) {
        const ChildResult shared = renderOutputs(plugin, layout);
        if (!shared.completed) return {false, std::string(layoutName(layout)) + ": " + shared.failure};
        if (shared.output != separate.output) {
            const auto difference =
                std::mismatch(shared.output.begin(), shared.output.end(), separate.output.begin());
            return {false, std::string(layoutName(layout)) +
                               ": the outputs differ from those with separate buffers (from byte " +
                               std::to_string(difference.first - shared.output.begin()) + " of " +
                               std::to_string(shared.output.size()) + ")"};
        }
    }
    return {true, "outputs in place of the inputs, and crossed, bit for bit as with separate buffers"};
}

Outcome noHeapInAudio(const LoadedPlugin& plugin) {
    // Each check runs in a process of its own, so this one makes the audio
    // calls of the others once more, here where they are counted; their
    // verdicts are theirs to give.
    zeroFramesFirst(plugin);
    ratesAndBlockSizes(plugin);
    automation(plugin);
    {
        // Rendered here and not through renderOutputs, because a child process counts in its own
        // copy of the counters and its calls would not show in this one. The outputs are not
        // compared, so one instance can serve both layouts.
        const Instance instance(plugin);
        for (Layout layout : {Layout::InPlace, Layout::Crossed}) {
            RenderPlan plan = kAliasedPlan;
            plan.layout = layout;
            renderEachPrecision(instance, plan);
        }
    }
    // Both counters run from the start of the process, so they cover every audio call made above.
    const long allocations = audioAllocations();
    const long calls = audioCalls();
    // With no audio call the allocation count would be 0 as well and look like a pass, so the
    // check reports that it did not run.
    if (calls == 0) return Outcome::notRun("no audio call could be made");
    return {allocations == 0, std::to_string(allocations) + " heap allocations in " +
                                  std::to_string(calls) + " audio calls"};
}

}  // namespace validation
