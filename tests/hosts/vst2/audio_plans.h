#pragma once
// The audio scenarios that the test hosts play through the plug-in, with the
// output the kernel gives for them: computed here by the kernel itself, and
// for the cross builds written to a file (write_audio_cases) that their
// test hosts read.

#include <cstdint>
#include <cstring>
#include <vector>

#include "audio_cases.h"
#include "dsp/seed_random.h"
#include "dsp/width_processor.h"
#include "fresh_thread.h"
#include "stereo_block.h"

namespace testhost {

namespace planning {

struct BlockPlan {
    uint32_t instance;
    float soar, unWide;
    uint32_t sampleBytes;
    int frames;
    int salt;  // varies the test block's samples
};

struct ScenarioPlan {
    const char* name;
    uint32_t instances;
    std::vector<BlockPlan> blocks;
};

inline const ScenarioPlan kScenarios[] = {
    // The second instance's seeds follow the first's; the first instance's
    // states go on from where its last block left them.
    {"two_instances_on_one_thread", 2,
     {{0, 0.3f, 0.8f, 4, 300, 0}, {1, 0.0f, 0.5f, 8, 300, 11}, {0, 0.3f, 0.8f, 8, 300, 11}}},
    // setParameter between blocks, unlimited values included (a negative threshold).
    {"parameter_changes_apply_from_the_next_block", 1,
     {{0, 0.0f, 0.0f, 8, 64, 0}, {0, 1.5f, 0.0f, 8, 64, 0}, {0, 1.0f, 1.0f, 4, 64, 3},
      {0, 0.5f, 0.25f, 4, 64, 5}}},
};

template <class Sample>
std::vector<unsigned char> bytesOf(const std::vector<Sample>& samples) {
    std::vector<unsigned char> bytes(samples.size() * sizeof(Sample));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

template <class Sample>
audiocases::Block render(const BlockPlan& plan, uint32_t& stateL, uint32_t& stateR) {
    Stereo<Sample> in(plan.frames, plan.salt), out(plan.frames);
    dsp::processWidth(in.pointers(), out.pointers(), plan.frames, plan.soar, plan.unWide, stateL,
                      stateR);
    audiocases::Block block{plan.instance, plan.soar, plan.unWide, plan.sampleBytes,
                            static_cast<uint32_t>(plan.frames), {}, {}};
    block.input[0] = bytesOf(in.left);
    block.input[1] = bytesOf(in.right);
    block.expected[0] = bytesOf(out.left);
    block.expected[1] = bytesOf(out.right);
    return block;
}

inline audiocases::Scenario play(const ScenarioPlan& plan) {
    audiocases::Scenario scenario{plan.name, plan.instances, {}};
    // A fresh thread, as in the test host: each instance draws left, then right.
    onFreshThread([&] {
        std::vector<uint32_t> stateL, stateR;
        for (uint32_t i = 0; i < plan.instances; ++i) {
            stateL.push_back(dsp::seedNoiseState());
            stateR.push_back(dsp::seedNoiseState());
        }
        for (const BlockPlan& b : plan.blocks) {
            scenario.blocks.push_back(b.sampleBytes == 4
                                          ? render<float>(b, stateL[b.instance], stateR[b.instance])
                                          : render<double>(b, stateL[b.instance], stateR[b.instance]));
        }
    });
    return scenario;
}

}  // namespace planning

// Each scenario's blocks with the kernel's output, each scenario computed on
// a fresh thread, like the one it is played on.
inline std::vector<audiocases::Scenario> computeScenarios() {
    std::vector<audiocases::Scenario> scenarios;
    for (const planning::ScenarioPlan& plan : planning::kScenarios) {
        scenarios.push_back(planning::play(plan));
    }
    return scenarios;
}

}  // namespace testhost
