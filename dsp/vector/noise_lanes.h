#pragma once
// The noise states a block of groups reads, under group.h's rule: members
// of a template on the file's own Lanes type.

#include <cstdint>

#include "dsp/noise_source.h"
#include "noise_jumps.h"

namespace dsp {

template <class Lanes>
struct NoiseLanes {
    using Vec = typename Lanes::Vec;
    using Words = typename Lanes::Words;
    static constexpr int kLanes = Lanes::kLanes;
    static constexpr int32_t kLongestJump = kNoiseJumpStride * kNoiseJumpCount;

    // nextNoise, written here for the reason group.h gives.
    static void nextState(uint32_t& state) {
        state ^= state << kNoiseShiftUp1;
        state ^= state >> kNoiseShiftDown;
        state ^= state << kNoiseShiftUp2;
    }
    // The same step in every lane.
    static Words nextStates(Words w) {
        w = Lanes::xorWords(w, Lanes::template shiftLeftWords<kNoiseShiftUp1>(w));
        w = Lanes::xorWords(w, Lanes::template shiftRightWords<kNoiseShiftDown>(w));
        return Lanes::xorWords(w, Lanes::template shiftLeftWords<kNoiseShiftUp2>(w));
    }
    static uint32_t jumped(uint32_t state, const NoiseJump& jump) {
        return jump.bytes[0][state & 0xFF] ^ jump.bytes[1][(state >> 8) & 0xFF] ^
               jump.bytes[2][(state >> 16) & 0xFF] ^ jump.bytes[3][state >> 24];
    }
    // The state `steps` steps on: the longest jumps, then one jump of whole
    // strides, the rest by single steps.
    static uint32_t stateAfter(uint32_t state, int32_t steps) {
        for (; steps >= kLongestJump; steps -= kLongestJump) {
            state = jumped(state, kNoiseJumps[kNoiseJumpCount - 1]);
        }
        if (steps >= kNoiseJumpStride) {
            state = jumped(state, kNoiseJumps[steps / kNoiseJumpStride - 1]);
        }
        for (steps %= kNoiseJumpStride; steps > 0; --steps) nextState(state);
        return state;
    }

    // The states before a group's kLanes frames, from those before its first.
    static Words groupStates(uint32_t left, uint32_t right) {
        uint32_t l[kLanes], r[kLanes];
        l[0] = left;
        r[0] = right;
        for (int i = 1; i < kLanes; ++i) {
            l[i] = l[i - 1];
            nextState(l[i]);
            r[i] = r[i - 1];
            nextState(r[i]);
        }
        return Lanes::loadWords(l, r);
    }
    // The states of the group kLanes frames on, from a group's states one
    // step on (nextStates): every lane kLanes - 1 steps more.
    static Words nextGroup(Words stepped) {
        for (int i = 1; i < kLanes; ++i) stepped = nextStates(stepped);
        return stepped;
    }

    // The states for a block whose samples few groups substitute: made only
    // for the groups that ask, from the last frame asked for.
    struct OnDemand {
        uint32_t left, right;
        int32_t frame = 0;  // of the states held

        // The group's from frame `first` on, not before any frame already asked for.
        Words group(int32_t first) {
            left = stateAfter(left, first - frame);
            right = stateAfter(right, first - frame);
            frame = first;
            return groupStates(left, right);
        }
    };
};

}  // namespace dsp
