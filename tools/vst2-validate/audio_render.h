#pragma once
// Runs audio through an instance as a host does, block after block, and
// reports the first thing a host would hold against it: an output sample
// that is not finite or is subnormal, or an input written that no output
// shares.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "loaded_plugin.h"
#include "parameter_values.h"

namespace validation {

enum class Layout { Separate, InPlace, Crossed };

struct RenderPlan {
    float sampleRate;
    int32_t blockSize;
    long frames;
    Layout layout = Layout::Separate;
    bool automate = false;  // new parameter values, all in 0..1, before every block
    std::string* outputBytes = nullptr;  // when set, every output sample's bytes are added here
};

// Two tones at half and quarter scale, then silence for the last quarter of
// every 8192 frames, so that tails that decay into subnormals show up.
inline double testSignal(size_t channel, long frame, float sampleRate) {
    if (frame % 8192 >= 6144) return 0.0;
    const double t = static_cast<double>(frame) / sampleRate;
    const double pi = 3.14159265358979323846;
    return 0.5 * std::sin(2 * pi * (220.0 + 110.0 * channel) * t) +
           0.25 * std::sin(2 * pi * 3520.0 * t);
}

template <class Sample>
struct Channels {
    std::vector<std::vector<Sample>> samples;
    std::vector<Sample*> pointers;

    Channels(int32_t count, int32_t frames, Sample fill = Sample(0))
        : samples(static_cast<size_t>(count > 0 ? count : 0),
                  std::vector<Sample>(static_cast<size_t>(frames), fill)) {
        for (auto& channel : samples) pointers.push_back(channel.data());
        if (pointers.empty()) pointers.push_back(nullptr);
    }
    Sample** get() { return pointers.data(); }
};

template <class Sample>
std::string describeSample(Sample value) {
    if (!std::isfinite(value)) return "a non-finite sample";
    if (std::fpclassify(value) == FP_SUBNORMAL) {
        char text[64];
        std::snprintf(text, sizeof text, "a subnormal sample (%g)", static_cast<double>(value));
        return text;
    }
    return "";
}

template <class Sample>
std::string render(const Instance& instance, const RenderPlan& plan) {
    AEffect* effect = instance.record();
    instance.reconfigure(plan.sampleRate, plan.blockSize);
    Channels<Sample> in(effect->numInputs, plan.blockSize);
    Channels<Sample> separate(effect->numOutputs, plan.blockSize);
    const bool inPlace = plan.layout != Layout::Separate && effect->numInputs == effect->numOutputs;
    std::vector<Sample*> outputs = separate.pointers;
    if (inPlace && plan.layout == Layout::InPlace) outputs = in.pointers;
    if (inPlace && plan.layout == Layout::Crossed) outputs.assign(in.pointers.rbegin(), in.pointers.rend());
    const char* precision = sizeof(Sample) == sizeof(float) ? "32-bit" : "64-bit";
    ParameterValues automation(effect->numParams);

    for (long start = 0; start < plan.frames; start += plan.blockSize) {
        const int32_t frames = static_cast<int32_t>(
            plan.frames - start < plan.blockSize ? plan.frames - start : plan.blockSize);
        for (size_t c = 0; c < in.samples.size(); ++c) {
            for (int32_t i = 0; i < frames; ++i) {
                in.samples[c][i] = static_cast<Sample>(testSignal(c, start + i, plan.sampleRate));
            }
        }
        const auto inputsBefore = in.samples;
        if (plan.automate) instance.setParameters(automation.next());

        instance.process(in.get(), outputs.data(), frames);

        if (!inPlace && in.samples != inputsBefore) {
            return std::string(precision) + " block at frame " + std::to_string(start) +
                   ": an input not shared with an output was written";
        }
        for (int32_t c = 0; c < effect->numOutputs; ++c) {
            if (plan.outputBytes) {
                plan.outputBytes->append(reinterpret_cast<const char*>(outputs[c]), sizeof(Sample) * frames);
            }
            for (int32_t i = 0; i < frames; ++i) {
                const std::string problem = describeSample(outputs[c][i]);
                if (!problem.empty()) {
                    return std::string(precision) + " output " + std::to_string(c) + " frame " +
                           std::to_string(start + i) + ": " + problem;
                }
            }
        }
    }
    return "";
}

}  // namespace validation
