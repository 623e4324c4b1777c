// Audio through process, both sample sizes, bit for bit what the dsp kernel
// gives for the same samples, values and noise seeds; parameter events split
// the block at their times. Each check creates its instances on a fresh
// thread, so that they take the first draws of its seed sequence.

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "audio_block.h"
#include "event_list.h"
#include "host_checks.h"
#include "test_host.h"

namespace claphost {

namespace {

using checks::Check;
using checks::Findings;
using testhost::sameBits;
using testhost::Stereo;

const char* sizeName(std::size_t bytes) { return bytes == 4 ? "32-bit" : "64-bit"; }

template <class Sample>
void expectSameBits(Findings& f, const Stereo<Sample>& got, const Stereo<Sample>& want, const std::string& what) {
    f.expect(sameBits(got.left, want.left), what + ": left differs");
    f.expect(sameBits(got.right, want.right), what + ": right differs");
}

// Runs body(instance, kernel) on a fresh thread, with the thread's first
// instance started and the kernel from that instance's seeds.
template <class Body>
void onFreshInstance(Body body) {
    // The seeds are drawn on one fresh thread and the instance is created on another. Both take
    // the first two draws of a new sequence, so the kernel starts from the same noise states as
    // the instance. An instance created earlier on the same thread would shift the draws and break
    // every comparison.
    std::vector<Kernel> kernels = freshThreadKernels(1);
    onFreshThread([&] {
        Session session;
        Instance instance(session);
        instance.startAudio();
        body(instance, kernels[0]);
    });
}

// A block with no events is exactly the VST 2.4 block: the kernel over the
// whole block with the values set before it; the states go on to the next.
template <class Sample>
void plainBlocks(Findings& f) {
    const std::string size = sizeName(sizeof(Sample));
    onFreshInstance([&](Instance& instance, Kernel& kernel) {
        // Round 0 runs with the defaults, 0 and 0.5. Round 1 first changes both values, and round
        // 2 repeats them unchanged. The kernel lives across the rounds, so each block also checks
        // that the instance carried its noise states on.
        for (int round = 0; round < 3; ++round) {
            if (round == 1) {
                EventList values;
                values.add(paramValue(0, 0, 0.3)).add(paramValue(0, 1, 0.8));
                RefusingOutput out;
                // The values arrive through flush and not with the block, so process itself sees
                // no events and must not split.
                instance.params().flush(instance.get(), values.list(), &out.record);
                kernel.soar = 0.3f;
                kernel.unWide = 0.8f;
            }
            AudioBlock<Sample> block(300, round);
            Stereo<Sample> want(300, 5);
            kernel.run(block.in, want, 0, 300);
            f.expectEqual(instance.process(block.process), clap::kProcessContinue, size + " status");
            expectSameBits(f, block.out, want, size + " block " + std::to_string(round));
        }
    });
}

// The output sharing the input's buffers, as the in-place pair allows.
template <class Sample>
void inPlaceBlocks(Findings& f) {
    onFreshInstance([&](Instance& instance, Kernel& kernel) {
        AudioBlock<Sample> block(257);
        Stereo<Sample> want(257, 5);
        // The expected output has to be computed first, because process then overwrites the input.
        kernel.run(block.in, want, 0, 257);
        // Only the output port is redirected, so the result lands in block.in, and that is what
        // gets compared below.
        setStereoChannels(block.outPort, block.inChannels);
        f.expectEqual(instance.process(block.process), clap::kProcessContinue, "status");
        expectSameBits(f, block.in, want, std::string(sizeName(sizeof(Sample))) + " in place");
    });
}

// Parameter value events and the pieces of the block they make: each piece
// the kernel with the values then in force.
struct Change {
    // Frames from the block's start; values at or past its length are allowed and tested.
    uint32_t time;
    clap::Id id;
    double value;
};

// Covers the frames from `from` up to but not including `to`. A case's pieces must be in order and
// cover the block without gaps, since the kernel's noise states run on from one to the next.
struct Piece {
    uint32_t from, to;
    float soar, unWide;
};

// Changes go in and pieces say what must come out. The two values after the block are listed
// separately, because an event past the end shows in no piece and yet must be in force afterwards.
struct EventCase {
    const char* name;
    std::vector<Change> changes;
    std::vector<Piece> pieces;
    float soarAfter, unWideAfter;
};

// The table below writes the block's end as a plain 64, so a change here has to be made there too.
constexpr uint32_t kFrames = 64;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Pieces start from the defaults, 0 and 0.5. In "out of order" the event for frame 10 comes after
// the one for 40 and takes effect at 40, so there is no split at 10. In "past the block" the
// single piece keeps the defaults, and afterwards 0.6 stands because it came later than 0.4 for
// the same parameter.
const EventCase kEventCases[] = {
    {"at offset 0", {{0, 0, 0.3}}, {{0, 64, 0.3f, 0.5f}}, 0.3f, 0.5f},
    {"mid-block", {{32, 1, 0.9}}, {{0, 32, 0.0f, 0.5f}, {32, 64, 0.0f, 0.9f}}, 0.0f, 0.9f},
    {"last frame", {{63, 0, 1.0}}, {{0, 63, 0.0f, 0.5f}, {63, 64, 1.0f, 0.5f}}, 1.0f, 0.5f},
    {"all three", {{0, 0, 0.3}, {32, 1, 0.9}, {63, 0, 1.0}},
     {{0, 32, 0.3f, 0.5f}, {32, 63, 0.3f, 0.9f}, {63, 64, 1.0f, 0.9f}}, 1.0f, 0.9f},
    {"two at one time", {{16, 0, 0.2}, {16, 1, 0.1}}, {{0, 16, 0.0f, 0.5f}, {16, 64, 0.2f, 0.1f}}, 0.2f, 0.1f},
    {"one parameter twice at one time", {{8, 0, 0.2}, {8, 0, 0.7}}, {{0, 8, 0.0f, 0.5f}, {8, 64, 0.7f, 0.5f}}, 0.7f, 0.5f},
    {"past the block", {{64, 0, 0.4}, {1000, 1, 0.2}, {0xFFFFFFFFu, 0, 0.6}}, {{0, 64, 0.0f, 0.5f}}, 0.6f, 0.2f},
    {"out of order", {{40, 0, 0.6}, {10, 1, 0.3}}, {{0, 40, 0.0f, 0.5f}, {40, 64, 0.6f, 0.3f}}, 0.6f, 0.3f},
    {"unknown ids", {{20, 2, 0.9}, {30, 0xFFFFFFFFu, 0.9}, {40, 0x80000000u, 0.9}}, {{0, 64, 0.0f, 0.5f}}, 0.0f, 0.5f},
    {"beyond the range, limited to it", {{10, 0, 1.5}, {20, 1, -0.25}},
     {{0, 10, 0.0f, 0.5f}, {10, 20, 1.0f, 0.5f}, {20, 64, 1.0f, 0.0f}}, 1.0f, 0.0f},
    {"infinities, limited", {{10, 0, kInf}, {10, 1, -kInf}, {30, 0, 1e300}},
     {{0, 10, 0.0f, 0.5f}, {10, 30, 1.0f, 0.0f}, {30, 64, 1.0f, 0.0f}}, 1.0f, 0.0f},
    {"a NaN keeps the value before it", {{10, 0, 0.4}, {20, 0, kNaN}, {30, 1, -kNaN}},
     {{0, 10, 0.0f, 0.5f}, {10, 20, 0.4f, 0.5f}, {20, 30, 0.4f, 0.5f}, {30, 64, 0.4f, 0.5f}}, 0.4f, 0.5f},
};

template <class Sample>
void eventsSplitTheBlock(Findings& f) {
    for (const EventCase& c : kEventCases) {
        const std::string what = std::string(sizeName(sizeof(Sample))) + " " + c.name;
        // Each case gets its own thread and instance, so no values or noise states leak from the
        // case before.
        onFreshInstance([&](Instance& instance, Kernel& kernel) {
            EventList events;
            // Events are added in the table's order and not sorted by time, so the out-of-order
            // case reaches the plugin as written.
            for (const Change& change : c.changes) events.add(paramValue(change.time, change.id, change.value));
            AudioBlock<Sample> block(kFrames);
            block.process.inEvents = events.list();
            Stereo<Sample> want(kFrames, 5);
            // One kernel runs through all the pieces and only its values change. A split at the
            // wrong frame would give some samples the wrong values and fail the comparison.
            for (const Piece& piece : c.pieces) {
                kernel.soar = piece.soar;
                kernel.unWide = piece.unWide;
                kernel.run(block.in, want, piece.from, piece.to);
            }
            f.expectEqual(instance.process(block.process), clap::kProcessContinue, what + " status");
            expectSameBits(f, block.out, want, what);
            // The comparison is exact because the expected float is widened: 0.3f as a double
            // differs from 0.3, and the instance must report the float it holds.
            f.expect(instance.value(0) == static_cast<double>(c.soarAfter), what + ": Soar after");
            f.expect(instance.value(1) == static_cast<double>(c.unWideAfter), what + ": Un/Wide after");

            // The next block, without events, goes on with those values and states.
            AudioBlock<Sample> next(kFrames, 3);
            // Values alone would not show noise states that had drifted; a second block compared
            // bit for bit does.
            Stereo<Sample> wantNext(kFrames, 5);
            kernel.soar = c.soarAfter;
            kernel.unWide = c.unWideAfter;
            kernel.run(next.in, wantNext, 0, kFrames);
            instance.process(next.process);
            expectSameBits(f, next.out, wantNext, what + ", next block");
        });
    }
}

// A NaN value event, from whatever source, is ignored: a block of finite
// input stays finite, however the NaNs fall.
template <class Sample>
void nanEventsGiveFiniteOutput(Findings& f) {
    // The kernel is left unnamed because only finiteness and the values are checked here, not the
    // exact samples.
    onFreshInstance([&](Instance& instance, Kernel&) {
        EventList events;
        // Both parameters get a NaN at frame 0, and one gets another at 64, the middle of the 128
        // frames, so the start of a block and a later point are both covered.
        events.add(paramValue(0, 0, kNaN)).add(paramValue(0, 1, -kNaN)).add(paramValue(64, 1, kNaN));
        AudioBlock<Sample> block(128);
        block.in.left[7] = block.in.right[5] = Sample(0.25);  // finite signal amid the silence
        block.process.inEvents = events.list();
        f.expectEqual(instance.process(block.process), clap::kProcessContinue, "status");
        int nonFinite = 0;
        for (uint32_t i = 0; i < 128; ++i) {
            // Each term adds 0 or 1, so a failure reports how many of the 256 output samples were
            // bad.
            nonFinite += !std::isfinite(block.out.left[i]) + !std::isfinite(block.out.right[i]);
        }
        f.expectEqual(nonFinite, 0, std::string(sizeName(sizeof(Sample))) + " non-finite outputs");
        f.expect(instance.value(0) == 0.0 && instance.value(1) == 0.5, "the values are the defaults still");
    });
}

// Events the effect has no use for change nothing and split nothing.
template <class Sample>
void otherEventsAreSkipped(Findings& f) {
    onFreshInstance([&](Instance& instance, Kernel& kernel) {
        // The value events below all carry 0.9 for parameter 0 and differ from a valid one in a
        // single header field. If one were taken by mistake, the audio after its time and the
        // value checked at the end would both change.
        clap::EventParamValue otherSpace = paramValue(10, 0, 0.9);
        otherSpace.header.spaceId = 3;
        clap::EventParamValue modulation = paramValue(12, 0, 0.9);
        modulation.header.type = clap::kEventParamMod;
        clap::EventParamValue cut = paramValue(14, 0, 0.9);
        // One byte short of a whole value event: the declared size no longer covers all of it, so
        // its value must not be used.
        cut.header.size = sizeof(clap::EventParamValue) - 1;
        clap::EventParamValue bare = paramValue(16, 0, 0.9);
        // A size of 0 does not even cover the header, though the type and the space look right.
        bare.header.size = 0;
        clap::EventParamValue note = paramValue(18, 0, 0.9);
        note.header.type = clap::kEventNoteOn;
        clap::EventHeader gesture{sizeof(clap::EventHeader) + 4, 20, clap::kCoreEventSpace, clap::kEventParamGestureBegin, 0};
        EventList events;
        events.add(otherSpace).add(modulation).add(cut).add(bare).add(note).add(gesture).addMissing();
        AudioBlock<Sample> block(kFrames);
        block.process.inEvents = events.list();
        Stereo<Sample> want(kFrames, 5);
        kernel.run(block.in, want, 0, kFrames);
        f.expectEqual(instance.process(block.process), clap::kProcessContinue, "status");
        expectSameBits(f, block.out, want, sizeName(sizeof(Sample)));
        f.expect(instance.value(0) == 0.0, "Soar unchanged");
    });
}

// frames_count 0 and blocks without buffers the effect can use: no sample is
// written and the noise does not move, but the block's events still count.
struct BrokenBlock {
    const char* name;
    // Changes a block that is otherwise valid, just before process is called. A null pointer
    // stands for calling process with no record at all.
    void (*breakIt)(clap::Process& process, clap::AudioBuffer& in, clap::AudioBuffer& out);
    int32_t status;
};

template <class Sample>
const BrokenBlock* brokenBlocks(std::size_t& count) {
    // Static, so the captureless lambdas below can use it and still convert to plain function
    // pointers. It gives the 64-bit case a 32-bit channel array that exists but holds null
    // channels.
    static float* mixed32[2] = {nullptr, nullptr};
    static const BrokenBlock cases[] = {
        {"no frames", [](clap::Process& p, clap::AudioBuffer&, clap::AudioBuffer&) { p.framesCount = 0; },
         clap::kProcessContinue},
        {"no frames and no ports",
         [](clap::Process& p, clap::AudioBuffer&, clap::AudioBuffer&) {
             // Having no frames takes precedence over missing ports: the same ports with frames to
             // process would be an error, but here the status is to continue.
             p.framesCount = 0;
             p.audioInputs = nullptr;
             p.audioOutputs = nullptr;
             p.audioInputsCount = p.audioOutputsCount = 0;
         },
         clap::kProcessContinue},
        {"no input ports", [](clap::Process& p, clap::AudioBuffer&, clap::AudioBuffer&) { p.audioInputs = nullptr; },
         clap::kProcessError},
        {"no output ports", [](clap::Process& p, clap::AudioBuffer&, clap::AudioBuffer&) { p.audioOutputs = nullptr; },
         clap::kProcessError},
        {"port counts 0",
         [](clap::Process& p, clap::AudioBuffer&, clap::AudioBuffer&) { p.audioInputsCount = p.audioOutputsCount = 0; },
         clap::kProcessError},
        {"mono input", [](clap::Process&, clap::AudioBuffer& in, clap::AudioBuffer&) { in.channelCount = 1; },
         clap::kProcessError},
        {"no channels out", [](clap::Process&, clap::AudioBuffer&, clap::AudioBuffer& out) { out.channelCount = 0; },
         clap::kProcessError},
        {"no sample arrays",
         [](clap::Process&, clap::AudioBuffer& in, clap::AudioBuffer&) { in.data32 = nullptr; in.data64 = nullptr; },
         clap::kProcessError},
        {"a null channel",
         [](clap::Process&, clap::AudioBuffer&, clap::AudioBuffer& out) {
             // Both arms are compiled for either sample type, hence the casts; only the arm
             // matching Sample is taken. The null goes into the array the port points to, so the
             // port itself still looks complete.
             Sample** channels = sizeof(Sample) == 4 ? reinterpret_cast<Sample**>(out.data32)
                                                     : reinterpret_cast<Sample**>(out.data64);
             channels[1] = nullptr;
         },
         clap::kProcessError},
        {"mixed sample sizes",
         [](clap::Process&, clap::AudioBuffer&, clap::AudioBuffer& out) {
             // The output offers only the other size, which the ports forbid.
             if (sizeof(Sample) == 4) {
                 // The cast only relabels the 32-bit arrays as 64-bit ones. The plugin has to
                 // refuse before reading or writing through them, as the samples are half the size
                 // the port now claims.
                 out.data64 = reinterpret_cast<double**>(out.data32);
                 out.data32 = nullptr;
             } else {
                 out.data32 = mixed32;
                 out.data64 = nullptr;
             }
         },
         clap::kProcessError},
        {"no process record", nullptr, clap::kProcessError},
    };
    // Taken from the array itself, so a case added to the table is run without another change.
    count = sizeof cases / sizeof cases[0];
    return cases;
}

template <class Sample>
void brokenBlocksTouchNothing(Findings& f) {
    std::size_t count = 0;
    const BrokenBlock* cases = brokenBlocks<Sample>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const BrokenBlock& c = cases[i];
        const std::string what = std::string(sizeName(sizeof(Sample))) + " " + c.name;
        onFreshInstance([&](Instance& instance, Kernel& kernel) {
            AudioBlock<Sample> block(kFrames);
            // A full copy of the output from before the call; any sample written shows as a
            // difference from it.
            const Stereo<Sample> before = block.out;
            EventList events;
            // 0.25 is exact in both float and double, so the value can be compared directly
            // afterwards.
            events.add(paramValue(5, 1, 0.25));
            block.process.inEvents = events.list();
            // Runs after the events are attached, so a broken block still delivers its event.
            if (c.breakIt) c.breakIt(block.process, block.inPort, block.outPort);
            const int32_t status =
                c.breakIt ? instance.process(block.process) : instance->process(instance.get(), nullptr);
            f.expectEqual(status, c.status, what + " status");
            expectSameBits(f, block.out, before, what + " wrote");
            // Without a process record the event has no way in, so that case is left out here and
            // expects the default 0.5 below.
            if (c.breakIt) f.expect(instance.value(1) == 0.25, what + ": the block's event counts");

            // The noise states are where the instance began.
            kernel.unWide = c.breakIt ? 0.25f : 0.5f;
            AudioBlock<Sample> next(kFrames, 3);
            Stereo<Sample> want(kFrames, 5);
            // The kernel was not run for the broken block, so it still holds the seeds. A match
            // here shows that the instance did not advance its noise either.
            kernel.run(next.in, want, 0, kFrames);
            instance.process(next.process);
            expectSameBits(f, next.out, want, what + ", next block");
        });
    }
}

// The two functions are template arguments, not parameters, so each instantiation is itself a
// plain function taking Findings&, as the entries of the list below need.
template <void (*Float)(Findings&), void (*Double)(Findings&)>
void bothSizes(Findings& f) {
    Float(f);
    Double(f);
}

}  // namespace

// Each entry runs its check with 32-bit samples first and then with 64-bit ones, under one name.
// The messages carry the sample size where the two could be confused.
std::vector<Check> audioChecks() {
    return {
        {"audio_without_events_is_the_kernels", bothSizes<plainBlocks<float>, plainBlocks<double>>},
        {"audio_in_place_is_the_kernels", bothSizes<inPlaceBlocks<float>, inPlaceBlocks<double>>},
        {"audio_events_split_the_block", bothSizes<eventsSplitTheBlock<float>, eventsSplitTheBlock<double>>},
        {"audio_nan_events_give_finite_output", bothSizes<nanEventsGiveFiniteOutput<float>, nanEventsGiveFiniteOutput<double>>},
        {"audio_other_events_are_skipped", bothSizes<otherEventsAreSkipped<float>, otherEventsAreSkipped<double>>},
        {"audio_no_frames_or_buffers_touch_nothing",
         bothSizes<brokenBlocksTouchNothing<float>, brokenBlocksTouchNothing<double>>},
    };
}

}  // namespace claphost
