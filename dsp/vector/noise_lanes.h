#pragma once
// The width kernel's noise states on vector lanes, for width_lanes.h and
// under the same rule: members of a template on the file's own Lanes type.
// A block goes in runs of kRunFrames frames. The first run steps its states
// on the vector units; each run makes the next one's in segments
// (Streams), and that run reads them from memory (Stored).

#include <cstdint>

#include "noise_jumps.h"
#include "dsp/noise_source.h"

namespace dsp {

template <class Lanes>
struct NoiseLanes {
    using Vec = typename Lanes::Vec;
    using Words = typename Lanes::Words;
    static constexpr int kLanes = Lanes::kLanes;
    static constexpr int32_t kRunFrames = 64;
    static constexpr int32_t kRunGroups = kRunFrames / kLanes;

    // nextNoise's xorshift32, written here for the reason width_lanes.h gives.
    static void nextState(uint32_t& state) {
        state ^= state << kNoiseShiftUp1;
        state ^= state >> kNoiseShiftDown;
        state ^= state << kNoiseShiftUp2;
    }

    // The noise of a group: both channels' states before each of its
    // frames, in one vector of words, advanced on the vector units as every
    // lane's own xorshift32. A lane steps kLanes times a group, so each
    // follows its own frames' states, and the states never pass through
    // memory: a wide load of words stored one by one would wait for those
    // stores to retire, behind all the division still in flight, at the
    // start of every block.
    static Words nextStates(Words w) {
        w = Lanes::xorWords(w, Lanes::template shiftLeftWords<kNoiseShiftUp1>(w));
        w = Lanes::xorWords(w, Lanes::template shiftRightWords<kNoiseShiftDown>(w));
        return Lanes::xorWords(w, Lanes::template shiftLeftWords<kNoiseShiftUp2>(w));
    }
    static Words nextGroup(Words w) {
        for (int f = 0; f < kLanes; ++f) {
            w = nextStates(w);
        }
        return w;
    }
    // The first group's, from the states the block starts with: a vector of
    // both, stepped kLanes - 1 times, each step's lanes kept for its frame.
    static Words firstGroup(uint32_t left, uint32_t right) {
        Words steps[kLanes];
        steps[0] = Lanes::pairWords(left, right);
        for (int f = 1; f < kLanes; ++f) steps[f] = nextStates(steps[f - 1]);
        return Lanes::framesOfSteps(steps);
    }
    // A channel's states as the doubles 2^52 + state.
    template <int channel>
    static Vec offsetStates(Words w, Words high) {
        return Lanes::template wordsAsDoubles<channel>(w, high);
    }

    // Where a group's noise comes from: both channels' states before each
    // of its frames (before) and after (afterStates), as 2^52 + state.
    // The first run of a block steps them on the vector units, from the
    // block's first states; every later run reads what the streams stored.
    struct Stepped {
        // The dither's noise is made as the group is divided, and carried.
        static constexpr bool kCarried = true;
        Words states;

        template <int channel>
        Vec before(Words high) const {
            return offsetStates<channel>(states, high);
        }
        void afterStates(Vec& left, Vec& right, Words high) const {
            const Words after = nextStates(states);
            left = offsetStates<0>(after, high);
            right = offsetStates<1>(after, high);
        }
        void advance() { states = nextGroup(states); }
        uint32_t stateBefore(int channel, int frame) const {
            return Lanes::wordOf(states, channel, frame);
        }
    };
    // The first run's noise where only substitutes read it (64-bit samples,
    // which are not dithered): the groups' states are stepped only when a
    // group has a sample to substitute, from the last group stepped to, so
    // a block of signal steps none; the state after the block comes from
    // jumps.
    struct OnDemand {
        static constexpr bool kCarried = true;  // as for Stepped: a group's noise is its own
        uint32_t firstL, firstR;  // the block's first states
        int32_t group = 0;
        // The states of group `stepped`, once a group has asked: a cache,
        // so the noise reads as the unchanging one of group `group`.
        mutable Words states{};
        mutable int32_t stepped = -1;

        template <int channel>
        Vec before(Words high) const {
            if (stepped < 0) {
                states = firstGroup(firstL, firstR);
                stepped = 0;
            }
            for (; stepped < group; ++stepped) states = nextGroup(states);
            return offsetStates<channel>(states, high);
        }
        void advance() { ++group; }
        // Asked only at the end of a block of one run.
        uint32_t stateBefore(int channel, int frame) const {
            return stateAfter(channel == 0 ? firstL : firstR, group * kLanes + frame);
        }
    };
    // The state `steps` steps on from `state`, for no more steps than a run
    // has. A count of whole strides, as blocks of a power of two frames
    // give, takes no more than its one jump.
    static uint32_t stateAfter(uint32_t state, int32_t steps) {
        static_assert(kRunFrames <= kNoiseJumpStride * kNoiseJumpCount);
        if (steps >= kNoiseJumpStride) {
            state = jumped(state, kNoiseJumps[steps / kNoiseJumpStride - 1]);
        }
        if (const int32_t rest = steps % kNoiseJumpStride; rest != 0) {
            if (rest >= kNoiseShortJumpStride) {
                state = jumped(state, kNoiseShortJumps[rest / kNoiseShortJumpStride - 1]);
            }
            for (int32_t s = rest % kNoiseShortJumpStride; s > 0; --s) nextState(state);
        }
        return state;
    }

    // A run's states as the streams stored them, frame f's before it at
    // [f] and after it at [f + 1]; the pointers are at the group's first frame.
    struct Stored {
        // The dither's noise is loaded as the group is finished.
        static constexpr bool kCarried = false;
        const uint32_t* left;
        const uint32_t* right;

        template <int channel>
        Vec before(Words high) const {
            return Lanes::stateDoubles(channel == 0 ? left : right, high);
        }
        void afterStates(Vec& l, Vec& r, Words high) const {
            l = Lanes::stateDoubles(left + 1, high);
            r = Lanes::stateDoubles(right + 1, high);
        }
        void advance() {
            left += kLanes;
            right += kLanes;
        }
        Stored at(int32_t group) const {
            return {left + group * kLanes, right + group * kLanes};
        }
        uint32_t stateBefore(int channel, int frame) const {
            return (channel == 0 ? left : right)[frame];
        }
    };

    // The next run's states, made while this run is processed: kLanes
    // segments of kRunGroups frames each, one lane per segment and channel,
    // so that a lane steps once a group, not kLanes times; every kLanes
    // steps are transposed into frame order and stored. A segment starts
    // where a jump (noise_jumps.h) from the run's first state takes it.
    // The steps wait in memory for their transpose: held in registers, they
    // would crowd out the kernel's own values.
    struct Streams {
        Words states;
        uint32_t steps[kLanes][2 * kLanes];
        uint32_t* left;  // kRunFrames + 1 states each
        uint32_t* right;
    };
    static uint32_t jumped(uint32_t state, const NoiseJump& jump) {
        return jump.bytes[0][state & 0xFF] ^ jump.bytes[1][(state >> 8) & 0xFF] ^
               jump.bytes[2][(state >> 16) & 0xFF] ^ jump.bytes[3][state >> 24];
    }
    // Streams for the run whose first states are firstL and firstR, into
    // left and right, which hold the run's frames from [0].
    static void startStreams(Streams& s, uint32_t firstL, uint32_t firstR, uint32_t* left,
                             uint32_t* right) {
        static_assert(kRunGroups % kNoiseJumpStride == 0 &&
                      (kLanes - 1) * kRunGroups <= kNoiseJumpCount * kNoiseJumpStride);
        uint32_t startsL[kLanes], startsR[kLanes];
        startsL[0] = firstL;
        startsR[0] = firstR;
        for (int q = 1; q < kLanes; ++q) {
            const NoiseJump& jump = kNoiseJumps[q * kRunGroups / kNoiseJumpStride - 1];
            startsL[q] = jumped(firstL, jump);
            startsR[q] = jumped(firstR, jump);
        }
        s.states = Lanes::streams(startsL, startsR);
        s.left = left;
        s.right = right;
    }
    // Step `step` of kRunGroups; `slot` is step % kLanes.
    template <int slot>
    static void stepStreams(Streams& s, int32_t step) {
        Lanes::storeWords(s.steps[slot], s.states);
        s.states = nextStates(s.states);
        if constexpr (slot == kLanes - 1) {
            Words steps[kLanes];
            for (int i = 0; i < kLanes; ++i) steps[i] = Lanes::loadWords(s.steps[i]);
            const int32_t first = step - (kLanes - 1);
            Lanes::storeTransposed(steps, s.left + first, s.right + first, kRunGroups);
        }
    }
    // After the last step, the last segment's lane holds the state after the run.
    static void closeStreams(Streams& s) {
        s.left[kRunFrames] = Lanes::streamWord(s.states, 0, kLanes - 1);
        s.right[kRunFrames] = Lanes::streamWord(s.states, 1, kLanes - 1);
    }
};

}  // namespace dsp
