// Subnormal numbers, through the record as a host sends audio: whatever the
// input, silence and denormals among it, no output is subnormal; and for
// parameters in 0..1 and samples up to 1e6 the output bits do not depend on
// the host's flush-to-zero and denormals-are-zero settings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#define QUELLANE_HAS_MXCSR 1
#endif

#include "plugin_host.h"

namespace {

using testhost::Effect;

constexpr int kFrames = 256;

// Left and right input of one kind of signal a host may send.
template <class Sample>
struct Signal {
    const char* name;
    std::vector<Sample> left, right;
};

template <class Sample>
std::vector<Signal<Sample>> signals() {
    using limits = std::numeric_limits<Sample>;
    auto make = [](const char* name, auto sample) {
        Signal<Sample> s{name, std::vector<Sample>(kFrames), std::vector<Sample>(kFrames)};
        for (int i = 0; i < kFrames; ++i) {
            s.left[i] = static_cast<Sample>(sample(i, 0));
            s.right[i] = static_cast<Sample>(sample(i, 1));
        }
        return s;
    };
    auto tone = [](int i, int channel) { return std::sin(0.05 * i + channel) * (i % 3 ? 1 : -1); };
    return {
        make("silence", [](int i, int) { return i % 2 ? 0.0 : -0.0; }),
        make("denormals", [](int i, int channel) {
            return static_cast<double>(limits::denorm_min()) * (1 + i * 997 % 4096) *
                   (i % 2 == channel ? -1 : 1);
        }),
        make("near_silence_limit", [](int i, int channel) {
            const double scale[] = {1.0 - 1e-7, 1.0, 1.0 + 1e-7, 2.0};
            return 1.18e-23 * scale[(i + channel) % 4] * (i % 5 ? 1 : -1);
        }),
        make("quiet_tone", [&](int i, int channel) { return 1e-20 * tone(i, channel); }),
        make("full_scale_tone", tone),
        make("loud_tone", [&](int i, int channel) { return 1e6 * tone(i, channel); }),
        make("cancelling", [](int i, int channel) {
            // Right = 9 x left: at Soar 1 and Un/Wide 1 the left output cancels to zero.
            const double left = std::pow(10.0, -22.0 + 28.0 * i / kFrames);
            return channel ? 9.0 * left : left;
        }),
        make("mixed_magnitudes", [](int i, int channel) {
            const double magnitude = std::pow(10.0, -30.0 + 36.0 * ((i * 7919 + channel * 31) % 1000) / 1000.0);
            return (i * 13 + channel) % 3 ? magnitude : -magnitude;
        }),
    };
}

const float kParameterValues[] = {0.0f, 0.25f, 0.5f, 0.7f, 0.99999994f, 1.0f};

// Every signal at every pair of parameter values, one block each, through
// one instance; `visit` sees each block's case and outputs.
template <class Sample, class Visit>
void processEveryCase(const Effect& effect, Visit visit) {
    std::vector<Sample> outL(kFrames), outR(kFrames);
    for (auto signal : signals<Sample>()) {
        for (float soar : kParameterValues) {
            for (float unWide : kParameterValues) {
                effect->setParameter(effect.record(), 0, soar);
                effect->setParameter(effect.record(), 1, unWide);
                Sample* inputs[] = {signal.left.data(), signal.right.data()};
                Sample* outputs[] = {outL.data(), outR.data()};
                if constexpr (sizeof(Sample) == sizeof(float)) {
                    effect->processReplacing(effect.record(), inputs, outputs, kFrames);
                } else {
                    effect->processDoubleReplacing(effect.record(), inputs, outputs, kFrames);
                }
                visit(signal.name, soar, unWide, outL, outR);
            }
        }
    }
}

// All outputs of every case, from a fresh instance built on a fresh thread
// with the given MXCSR flags, so that two runs start from the same noise seeds.
template <class Sample>
std::vector<Sample> renderAll(unsigned mxcsrFlags) {
    std::vector<Sample> all;
    std::thread([&] {
#ifdef QUELLANE_HAS_MXCSR
        _mm_setcsr((_mm_getcsr() & ~0x8040u) | mxcsrFlags);
        EXPECT_EQ(_mm_getcsr() & 0x8040u, mxcsrFlags);
#endif
        Effect effect;
        processEveryCase<Sample>(effect, [&](const char*, float, float, const auto& outL,
                                             const auto& outR) {
            all.insert(all.end(), outL.begin(), outL.end());
            all.insert(all.end(), outR.begin(), outR.end());
        });
    }).join();
    (void)mxcsrFlags;
    return all;
}

template <class Sample>
class Denormals : public testing::Test {};
using Precisions = testing::Types<float, double>;
TYPED_TEST_SUITE(Denormals, Precisions);

TYPED_TEST(Denormals, NoOutputIsSubnormal) {
    Effect effect;
    processEveryCase<TypeParam>(effect, [](const char* name, float soar, float unWide,
                                           const auto& outL, const auto& outR) {
        int subnormal = 0;
        for (int i = 0; i < kFrames; ++i) {
            subnormal += std::fpclassify(outL[i]) == FP_SUBNORMAL;
            subnormal += std::fpclassify(outR[i]) == FP_SUBNORMAL;
        }
        EXPECT_EQ(subnormal, 0) << name << " at " << soar << ", " << unWide;
    });
}

#ifdef QUELLANE_HAS_MXCSR
constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;

TYPED_TEST(Denormals, FlushToZeroSettingsChangeNoOutputBit) {
    const std::vector<TypeParam> plain = renderAll<TypeParam>(0);
    for (unsigned flags : {kFlushToZero, kDenormalsAreZero, kFlushToZero | kDenormalsAreZero}) {
        const std::vector<TypeParam> flushed = renderAll<TypeParam>(flags);
        ASSERT_EQ(flushed.size(), plain.size());
        EXPECT_EQ(std::memcmp(flushed.data(), plain.data(), plain.size() * sizeof(TypeParam)), 0)
            << "MXCSR flags " << std::hex << flags;
    }
}
#endif

}  // namespace
