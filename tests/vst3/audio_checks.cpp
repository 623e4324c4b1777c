// Audio through the processor, bit for bit against the width kernel: blocks
// without changes are the kernel's blocks (the VST 2.4 bits); parameter
// changes split a block at their offsets, each piece one kernel block with
// the values then in force. Both sample sizes; separate, in-place and
// crossed buffers; and calls with no audio that must touch nothing.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

#include "dsp/width_processor.h"
#include "host_checks.h"
#include "stereo_block.h"
#include "tests/hosts/vst2/fresh_thread.h"
#include "tests/hosts/vst2/thread_seeds.h"
#include "tests/hosts/vst3/memory_stream.h"
#include "tests/hosts/vst3/parameter_changes.h"
#include "tests/hosts/vst3/stereo_process.h"

namespace vst3checks {

using checks::Check;
using checks::Findings;
using namespace vst3;

namespace {

// Where the outputs lie: in buffers of their own, each over its own channel's input, or each over
// the other channel's input. In the crossed layout, writing a left sample before the right input
// of that frame is read would spoil the result.
enum class Layout { Separate, InPlace, Crossed };

// One automation point as the host sends it. The offset may be negative or past the block, and the
// value may be out of range or NaN; schedule and model decide what becomes of it.
struct Change {
    ParamID id;
    int32_t offset;
    ParamValue value;
};

struct Block {
    int32_t frames;
    std::vector<Change> changes;
    bool queueEach = false;  // each change in a queue of its own, as a careless host may send
};

// The blocks go to one instance in order, so parameter values and noise states carry over. An
// empty block after one with changes therefore checks that the last values hold.
struct Case {
    const char* name;
    Layout layout;
    std::vector<Block> blocks;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One point a frame for each parameter, as dense automation sends.
Block denseBlock(int32_t frames, int salt) {
    Block block{frames, {}};
    for (int32_t i = 0; i < frames; ++i) {
        // Both values run through 0 to 1 inclusive and never need limiting. The periods, 101 and
        // 103 frames, differ, so the two parameters do not move in step. With salt 5, frame 0
        // gives 0.05 and 5/102, and frame 96 brings the first back to 0.
        block.changes.push_back({0, i, ((i + salt) % 101) / 100.0});
        block.changes.push_back({1, i, ((i * 7 + salt) % 103) / 102.0});
    }
    return block;
}

// More queues naming a parameter than the shell follows point by point.
Block manyQueues(int queues) {
    Block block{96, {}, true};
    // The ids alternate and each change has its own queue. With 21 queues, numbers 16 to 20 are
    // beyond the followed ones and land at the block's end, though their offsets are only 48 to
    // 60. The last for each parameter wins, so the next block starts with 21/32 for parameter 0
    // and 20/32 for parameter 1.
    for (int q = 0; q < queues; ++q) block.changes.push_back({static_cast<ParamID>(q % 2), 3 * q, (q + 1) / 32.0});
    block.changes.push_back({2, 5, 0.5});  // names no parameter: not counted
    return block;
}

// Static, because audioChecks hands out checks that refer to these elements and run after it has
// returned.
const std::vector<Case>& cases() {
    // Each case aims at one rule of schedule or model. In several_points_a_queue, for example, the
    // 400 frames split at 64, 65 and 399 into pieces of 64, 1, 334 and 1 frames; the two changes
    // at frame 64 share one split.
    static const std::vector<Case> all = {
        {"no_changes", Layout::Separate, {{512, {}}, {300, {}}}},
        {"changes_at_the_start", Layout::Separate, {{256, {{0, 0, 0.3}, {1, 0, 0.8}}}, {256, {}}}},
        {"changes_within_the_block", Layout::Separate, {{512, {{0, 100, 0.3}, {1, 300, 0.9}}}, {64, {}}}},
        {"several_points_a_queue", Layout::Separate,
         {{400, {{0, 0, 0.2}, {0, 64, 0.6}, {0, 65, 1.0}, {1, 64, 0.1}, {1, 399, 0.7}}}}},
        {"one_frame_pieces", Layout::Separate, {{16, {{0, 1, 0.25}, {0, 2, 0.5}, {0, 3, 0.75}, {1, 3, 1.0}}}}},
        {"points_past_the_end_hold_from_the_next_block", Layout::Separate,
         {{128, {{0, 128, 0.9}, {1, 5000, 0.1}}}, {128, {}}}},
        {"offsets_before_the_block_count_as_its_start", Layout::Separate, {{128, {{0, -20, 0.4}}}}},
        {"values_beyond_0_1_are_limited_and_nan_ignored", Layout::Separate,
         {{200, {{0, 0, 1.5}, {1, 0, -1.0}, {0, 50, kNaN}, {1, 100, 0.3}}}}},
        {"unknown_ids_are_ignored", Layout::Separate, {{100, {{2, 10, 0.9}, {kNoParamId, 20, 0.1}, {0, 30, 0.6}}}}},
        {"a_point_out_of_order_falls_with_the_one_before", Layout::Separate,
         {{300, {{0, 100, 0.3}, {0, 50, 0.6}, {0, 200, 0.9}, {1, 20, 0.1}}}}},
        {"queues_of_one_parameter_in_the_hosts_order", Layout::Separate,
         {{200, {{0, 10, 0.3}, {1, 20, 0.4}, {0, 10, 0.7}, {0, 5, 0.2}, {0, 150, 0.9}}, true}}},
        {"queues_beyond_the_followed_take_their_last_point_at_the_end", Layout::Separate,
         {manyQueues(21), {64, {}}}},
        {"dense_automation", Layout::Separate, {denseBlock(4096, 0), denseBlock(4096, 5), {256, {}}}},
        {"dense_automation_in_place", Layout::InPlace, {denseBlock(1024, 3)}},
        {"in_place", Layout::InPlace, {{512, {{0, 200, 0.7}, {1, 0, 0.2}}}, {100, {}}}},
        {"crossed", Layout::Crossed, {{256, {{1, 128, 1.0}}}}},
    };
    return all;
}

// Limits first and then narrows to float, so 1.5 becomes 1 and -1.0 becomes 0. A NaN would come
// out as 0 here, because std::max returns its first argument when the comparison fails; model
// therefore skips NaN before calling this.
float engineValue(ParamValue v) { return static_cast<float>(std::min(1.0, std::max(0.0, v))); }

// The queues naming a parameter that the shell follows point by point.
constexpr size_t kFollowedQueues = 16;

// A change where the shell applies it: at its frame, queue by queue, each
// queue's points in order, none before the one before it; at the block's end
// for those at or past it and for a queue beyond the followed ones, which
// gives only its last point.
struct Applied {
    int32_t frame;
    size_t queue, order;
    ParamID id;
    ParamValue value;
    bool operator<(const Applied& o) const { return std::tie(frame, queue, order) < std::tie(o.frame, o.queue, o.order); }
};

// Turns the changes of a block into the order in which they take effect. It models the expected
// timing independently of the module, so a change to the module's rules has to be made here as
// well.
std::vector<Applied> schedule(const Block& block) {
    // Brings an offset into 0 to frames: -20 becomes 0, and in a block of 128 both 128 and 5000
    // become 128. That last value is not a frame of the block but means "after its last sample".
    auto at = [&](int32_t offset) { return offset < 0 ? 0 : offset >= block.frames ? block.frames : offset; };
    std::map<int64_t, size_t> queueOf;  // by ParamID, or by change with a queue each
    std::vector<int32_t> lastFrame;     // of each queue's points so far
    std::vector<size_t> lastChange;     // each queue's last change
    std::vector<Applied> applied;
    for (size_t i = 0; i < block.changes.size(); ++i) {
        const Change& c = block.changes[i];
        // Ids from 2 up name no parameter. They are dropped before a queue is numbered, so they
        // use up none of the followed queues.
        if (c.id >= 2) continue;
        const int64_t key = block.queueEach ? static_cast<int64_t>(i) : static_cast<int64_t>(c.id);
        // A key seen for the first time gets the next free number; a known key keeps its old one,
        // because emplace then inserts nothing. Ids 0, 1, 0 give queues 0, 1, 0.
        const size_t queue = queueOf.emplace(key, queueOf.size()).first->second;
        // A number equal to the size means the queue is new, so both vectors grow together and
        // stay indexed by queue.
        if (queue == lastFrame.size()) {
            lastFrame.push_back(0);
            lastChange.push_back(0);
        }
        // A point never falls before its predecessor in the queue: offsets 100, 50, 200 become
        // frames 100, 100, 200. The second point then replaces the first at frame 100, being later
        // in order.
        lastFrame[queue] = std::max(lastFrame[queue], at(c.offset));
        lastChange[queue] = i;
        applied.push_back({queue < kFollowedQueues ? lastFrame[queue] : block.frames, queue, i, c.id, c.value});
    }
    // Done only after the loop, since a queue's last change is not known until all changes have
    // been seen. Followed queues keep every point.
    applied.erase(std::remove_if(applied.begin(), applied.end(),
                                 [&](const Applied& a) { return a.queue >= kFollowedQueues && a.order != lastChange[a.queue]; }),
                  applied.end());
    // Frame decides first, then queue, then position in the list. In
    // queues_of_one_parameter_in_the_hosts_order, parameter 0 becomes 0.2 at frame 5, then 0.3 and
    // at once 0.7 at frame 10, so 0.7 holds until 0.9 at frame 150.
    std::sort(applied.begin(), applied.end());
    return applied;
}

// The kernel, piece by piece as the changes fall.
template <class Sample>
void model(const Block& block, testhost::Stereo<Sample>& in, std::vector<Sample> out[2], float values[2],
           uint32_t& stateL, uint32_t& stateR) {
    // Works out the expected output in out. The values and both noise states are references and
    // are left as the block ends, ready for the caller's next block.
    const std::vector<Applied> applied = schedule(block);
    size_t next = 0;
    // Applies all changes due up to and including a frame. The position only moves forward, so no
    // change is applied twice.
    auto applyThrough = [&](int32_t frame) {
        for (; next < applied.size() && applied[next].frame <= frame; ++next) {
            // A NaN is unequal to itself: its change is passed over and the old value stays, but
            // it still splits the block at its frame.
            if (applied[next].value == applied[next].value) values[applied[next].id] = engineValue(applied[next].value);
        }
    };
    for (int32_t start = 0; start < block.frames;) {
        applyThrough(start);
        // Changes at or before start have just been applied, so the next one lies later and no
        // piece is empty. Changes at 100 and 300 in 512 frames give the pieces 0 to 100, 100 to
        // 300 and 300 to 512.
        const int32_t end = next < applied.size() ? applied[next].frame : block.frames;
        const Sample* pieceIn[2] = {in.left.data() + start, in.right.data() + start};
        Sample* pieceOut[2] = {out[0].data() + start, out[1].data() + start};
        dsp::processWidth(pieceIn, pieceOut, end - start, values[0], values[1], stateL, stateR);
        start = end;
    }
    // Takes in the changes at the block's end: they alter no sample here but count from the next
    // block on. In a block without frames this is the only place where changes apply.
    applyThrough(block.frames);
}

template <class Sample>
void play(const Case& c, Findings& f) {
    // The seeds that the first instance on a new thread starts from. The model needs them to draw
    // the same noise as the module.
    const testhost::Seeds seeds = testhost::firstSeedsOfAThread();
    testhost::onFreshThread([&] {
        vst3host::PluginInstance instance;  // first on this thread: it takes the seeds above
        if (!openQuellane(instance, f)) return;
        if (!vst3host::startProcessing(*instance.component, *instance.processor, kSampleSizeOf<Sample>)) {
            return f.expect(false, "the processing setup failed");
        }
        uint32_t stateL = seeds.left, stateR = seeds.right;
        // The parameters' starting values. They must agree with the module's defaults, or a case
        // without changes would already fail.
        float values[2] = {0.0f, 0.5f};
        int salt = 0;
        for (const Block& block : c.blocks) {
            // Adding 7 for each block gives every block of a case a different input.
            testhost::Stereo<Sample> in(block.frames, salt += 7);
            std::vector<Sample> expected[2] = {std::vector<Sample>(block.frames), std::vector<Sample>(block.frames)};
            model(block, in, expected, values, stateL, stateR);

            // The module works on copies, because the in-place and crossed layouts overwrite them.
            // The original input stays for the comparison below.
            std::vector<Sample> left = in.left, right = in.right, outL(block.frames), outR(block.frames);
            Sample* inputs[2] = {left.data(), right.data()};
            Sample* outputs[2] = {outL.data(), outR.data()};
            if (c.layout == Layout::InPlace) {
                outputs[0] = left.data();
                outputs[1] = right.data();
            } else if (c.layout == Layout::Crossed) {
                outputs[0] = right.data();
                outputs[1] = left.data();
            }
            vst3host::ParameterChanges changes;
            for (const Change& change : block.changes) {
                if (block.queueEach) {
                    // Always opens a new queue, even for an id that already has one, to match the
                    // key per change in schedule.
                    changes.queue(change.id).points.emplace_back(change.offset, change.value);
                } else {
                    changes.add(change.id, change.offset, change.value);
                }
            }
            vst3host::StereoProcess<Sample> call(inputs[0], inputs[1], outputs[0], outputs[1], block.frames, &changes);
            // Both channels' bits are set beforehand, so the 0 expected after the call shows that
            // the module cleared them.
            call.outputBus.silenceFlags = 3;
            f.expectEqual(call.run(*instance.processor), kResultOk, "process");
            // Read through the output pointers, which in two of the layouts lead into left and
            // right and not into outL and outR.
            const std::vector<Sample> gotL(outputs[0], outputs[0] + block.frames);
            const std::vector<Sample> gotR(outputs[1], outputs[1] + block.frames);
            f.expect(testhost::sameBits(gotL, expected[0]) && testhost::sameBits(gotR, expected[1]),
                     "a block's output differs from the kernel's");
            if (c.layout == Layout::Separate) {
                f.expect(testhost::sameBits(left, in.left) && testhost::sameBits(right, in.right), "the input was written");
            }
            f.expectEqual(static_cast<long long>(call.outputBus.silenceFlags), 0, "silenceFlags of the output");
            f.expectEqual(changes.count(), 1, "the changes' count after process");
        }
        for (ParamID id : {0u, 1u}) {
            // The comparison is exact although the controller answers in double: the value
            // reported must be the engine's float, so 0.3 has to come back as 0.3f widened.
            f.expect(instance.controller->getParamNormalized(id) == values[id], "the value after the last block");
        }
        vst3host::stopProcessing(*instance.component, *instance.processor);
    });
}

// Calls that carry no audio the effect can process: each answers, touches no
// sample and draws no noise; a parameter change in them still takes effect.
template <class Sample>
void processWithoutAudio(Findings& f) {
    const testhost::Seeds seeds = testhost::firstSeedsOfAThread();
    testhost::onFreshThread([&] {
        vst3host::PluginInstance instance;
        if (!openQuellane(instance, f)) return;
        IAudioProcessor& p = *instance.processor;
        vst3host::startProcessing(*instance.component, p, kSampleSizeOf<Sample>);
        // -123.25 is exact in float and double, so an untouched sample compares equal in both.
        const Sample sentinel = static_cast<Sample>(-123.25);
        std::vector<Sample> inL(64, 0.5), inR(64, -0.25), outL(64, sentinel), outR(64, sentinel);
        // A sound call with one thing broken: spoil edits the process data just before the call,
        // and answer is the result expected. The lambdas below capture nothing, which lets them
        // convert to plain function pointers.
        struct SpoiltCall {
            const char* name;
            void (*spoil)(ProcessData&);
            tresult answer;
        };
        // In the VST 3 bus structure the 32 and 64 bit channel pointers share one union, so the
        // rows that clear channelBuffers32 work for double too.
        const SpoiltCall cases[] = {
            {"numSamples 0", [](ProcessData& d) { d.numSamples = 0; }, kResultOk},
            {"negative numSamples", [](ProcessData& d) { d.numSamples = -5; }, kResultOk},
            {"no input buses", [](ProcessData& d) { d.numInputs = 0; }, kResultOk},
            {"no output buses", [](ProcessData& d) { d.numOutputs = 0; d.outputs = nullptr; }, kResultOk},
            {"null inputs", [](ProcessData& d) { d.inputs = nullptr; }, kResultOk},
            {"null channel arrays", [](ProcessData& d) { d.outputs->channelBuffers32 = nullptr; }, kResultOk},
            {"a null channel", [](ProcessData& d) { d.inputs->channelBuffers32[1] = nullptr; }, kResultOk},
            {"a mono bus", [](ProcessData& d) { d.outputs->numChannels = 1; }, kResultOk},
            {"an unknown sample size", [](ProcessData& d) { d.symbolicSampleSize = 9; }, kInvalidArgument},
        };
        float soar = 0.0f;
        for (const SpoiltCall& c : cases) {
            // Steps of 1/16 are exact in binary, so the sums can be compared with ==. Each call
            // sends a new value, which tells its change apart from the one before.
            soar += 0.0625f;
            vst3host::ParameterChanges changes;
            changes.add(0, 10, soar);
            vst3host::StereoProcess<Sample> call(inL.data(), inR.data(), outL.data(), outR.data(), 64, &changes);
            c.spoil(call.data);
            f.expectEqual(call.run(p), c.answer, std::string("process with ") + c.name);
            // Every output sample is checked, but of the inputs only the first on the left and the
            // last on the right.
            const bool untouched = std::all_of(outL.begin(), outL.end(), [&](Sample s) { return s == sentinel; }) &&
                                   std::all_of(outR.begin(), outR.end(), [&](Sample s) { return s == sentinel; }) &&
                                   inL[0] == Sample(0.5) && inR[63] == Sample(-0.25);
            f.expect(untouched, std::string("a sample was touched with ") + c.name);
            // A refused call must not apply its change, so the expected value steps back. Eight
            // accepted calls bring it to 0.5; the ninth sends 0.5625 and the controller must still
            // say 0.5.
            if (c.answer != kResultOk) soar -= 0.0625f;
            f.expect(instance.controller->getParamNormalized(0) == soar, std::string("the change with ") + c.name);
        }
        f.expectEqual(p.process(nullptr), kInvalidArgument, "process(null)");
        // The noise states are where a new instance starts.
        testhost::Stereo<Sample> in(64, 1);
        std::vector<Sample> expectedL(64), expectedR(64), gotL(64), gotR(64);
        uint32_t stateL = seeds.left, stateR = seeds.right;
        Sample* expected[2] = {expectedL.data(), expectedR.data()};
        // Starts from the unused seeds with the values now held. The module's output can match
        // only if none of the calls above advanced its noise states.
        dsp::processWidth(in.pointers(), expected, 64, soar, 0.5f, stateL, stateR);
        // Sent without changes, so the module has to use the value kept from the earlier calls.
        vst3host::StereoProcess<Sample> call(in.left.data(), in.right.data(), gotL.data(), gotR.data(), 64);
        call.run(p);
        f.expect(testhost::sameBits(gotL, expectedL) && testhost::sameBits(gotR, expectedR),
                 "the first block with audio differs from a new instance's");
        vst3host::stopProcessing(*instance.component, p);
    });
}

// The host's UI thread sets values, restores and saves state and reads texts
// while the audio thread processes blocks with changes in their queues:
// nothing locks, and the ThreadSanitizer build sees any unsynchronised
// access. Every build checks that the audio stays finite.
void uiThreadDuringProcess(Findings& f) {
    vst3host::PluginInstance instance;
    if (!openQuellane(instance, f)) return;
    vst3host::startProcessing(*instance.component, *instance.processor, kSample32);
    // The two functions below share this flag and the round counter while both run, so both are
    // atomic. The plain bool is written only by the audio function and read after both have
    // finished.
    std::atomic<bool> audioDone{false};
    std::atomic<int> rounds{0};
    bool finite = true;
    testhost::onFreshThread(
        [&] {
            testhost::Stereo<float> in(64, 3);
            // At least 5000 blocks, and on until the other thread has done ten rounds. Otherwise a
            // slow start there could let the audio end with hardly any overlap.
            for (int block = 0; block < 5000 || rounds.load() < 10; ++block) {
                std::vector<float> outL(64), outR(64);
                in.left[7] = in.right[5] = 0.25f;  // finite input, for the check below
                vst3host::ParameterChanges changes;
                // Alternates between the parameters and moves the point through the block, so the
                // splits keep changing while the other thread writes the same values.
                changes.add(block % 2, block % 64, (block % 100) / 100.0);
                vst3host::StereoProcess<float> call(in.left.data(), in.right.data(), outL.data(), outR.data(), 64,
                                                    &changes);
                call.run(*instance.processor);
                // Once false it stays false, so a single bad sample in any block is still known at
                // the end.
                for (int i = 0; i < 64; ++i) finite = finite && std::isfinite(outL[i]) && std::isfinite(outR[i]);
            }
            audioDone.store(true);
        },
        [&] {
            IEditController& e = *instance.controller;
            // Runs until the audio function sets its flag, which in turn waits for ten rounds from
            // here. The counter must therefore rise in every pass, or neither loop would end.
            for (uint32_t n = 0; !audioDone.load(); ++n) {
                e.setParamNormalized(n % 2, (n % 101) / 100.0);
                vst3host::MemoryStream saved;
                instance.component->getState(&saved);
                saved.rewind();
                // Restores what was just saved, so the state is written from this thread while
                // blocks are being processed.
                instance.component->setState(&saved);
                String128 text;
                e.getParamStringByValue(1, e.getParamNormalized(1), text);
                rounds.fetch_add(1);
            }
        });
    f.expect(finite, "audio went non-finite while the UI thread worked");
    vst3host::stopProcessing(*instance.component, *instance.processor);
}

}  // namespace

std::vector<Check> audioChecks() {
    std::vector<Check> all;
    for (const Case& c : cases()) {
        // Each case is listed for both sample sizes. Capturing c by reference is sound only
        // because cases() returns a static vector.
        all.push_back({std::string("audio_32_") + c.name, [&c](Findings& f) { play<float>(c, f); }});
        all.push_back({std::string("audio_64_") + c.name, [&c](Findings& f) { play<double>(c, f); }});
    }
    all.push_back({"process_without_audio_32", [](Findings& f) { processWithoutAudio<float>(f); }});
    all.push_back({"process_without_audio_64", [](Findings& f) { processWithoutAudio<double>(f); }});
    all.push_back({"ui_thread_during_process", uiThreadDuringProcess});
    return all;
}

}  // namespace vst3checks
