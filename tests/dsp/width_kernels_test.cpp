// Every width kernel against the plain per-sample form, bit for bit (two
// NaNs count as equal, whatever their payloads), with the noise states after
// every block.

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dsp/width_frame.h"
#include "dsp/vector/width_kernels.h"
#include "tests/dsp/width_libm_form.h"
#include "dsp/width_processor.h"
#include "dsp/width_reference.h"
#include "tests/hosts/console/check.h"
#include "tools/vst2-validate/guarded_chunk.h"

namespace {

template <class Sample>
using KernelOf = dsp::WidthKernelEntry<Sample>;
using Kernel = dsp::WidthKernelInfo;

bool always() { return true; }

// Every vector kernel of the build's table, then processWidth itself, and
// one that is not a kernel: the C library's frexp and pow give the same bits
// here. The table's plain form is the reference itself.
const std::vector<Kernel> kKernels = [] {
    std::vector<Kernel> kernels;
    for (const Kernel& kernel : dsp::widthKernels()) {
        if (kernel.kind != dsp::WidthKernel::plain) kernels.push_back(kernel);
    }
    // Forced, processWidth can run a kernel this CPU cannot.
    kernels.push_back({dsp::WidthKernel::plain, "processWidth", dsp::processWidth,
                       dsp::processWidth, [] { return dsp::activeWidthKernel().runsHere(); }});
    kernels.push_back({dsp::WidthKernel::plain, "libm_form", dsp::processWidthLibmForm<float>,
                       dsp::processWidthLibmForm<double>, always});
    return kernels;
}();

std::string checkName(const Kernel& kernel) { return kernel.name; }

struct Parameters {
    const char* name;
    float soar, unWide;
};

// Each kernel with each set of parameters.
struct KernelCase {
    Kernel kernel;
    Parameters parameters;
};

const Parameters kParameters[] = {
    {"defaults", 0.0f, 0.5f},
    {"narrowest", 0.0f, 0.0f},
    {"widest", 0.0f, 1.0f},
    {"soar1_wide", 1.0f, 1.0f},
    {"soar1_narrow", 1.0f, 0.0f},
    {"middle", 0.5f, 0.5f},
    {"between", 0.37f, 0.12f},
    {"benchmark", 0.3f, 0.8f},
    {"negative_threshold_narrow", 1.5f, -0.3f},
    {"negative_threshold_wide", 1.5f, 2.0f},
    {"soar_below_0", -0.2f, 0.7f},
    {"dry_gain_0", 0.9f, -0.5f},
    {"cancelling", 1.0f, 1.5f},  // dryGain 2, wetGain -1: (L, 4L) gives 0
    {"soar_nan", std::numeric_limits<float>::quiet_NaN(), 0.5f},
    {"unwide_infinite", 0.25f, std::numeric_limits<float>::infinity()},
};

const std::vector<KernelCase> kKernelCases = [] {
    std::vector<KernelCase> cases;
    for (const Kernel& kernel : kKernels) {
        for (const Parameters& p : kParameters) cases.push_back({kernel, p});
    }
    return cases;
}();

std::string checkName(const KernelCase& c) {
    return std::string(c.kernel.name) + "_" + c.parameters.name;
}

template <class Sample>
bool sameSample(Sample a, Sample b) {
    if (std::isnan(a) && std::isnan(b)) {
        return true;
    }
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Two channels with room past the block, so that a write beyond it shows.
template <class Sample>
struct Channels {
    static constexpr int kSlack = 8;
    std::vector<Sample> left, right;

    explicit Channels(int frames)
        : left(frames + kSlack, Sample(-7.25)), right(frames + kSlack, Sample(3.5)) {}
};

template <class Sample>
void expectSameChannels(const Channels<Sample>& got, const Channels<Sample>& want,
                        const std::string& where) {
    for (size_t i = 0; i < want.left.size(); ++i) {
        REQUIRE_TRUE(sameSample(got.left[i], want.left[i]))
            << where << ", left frame " << i << ": " << got.left[i] << " != " << want.left[i];
        REQUIRE_TRUE(sameSample(got.right[i], want.right[i]))
            << where << ", right frame " << i << ": " << got.right[i] << " != " << want.right[i];
    }
}

enum class Layout { separate, inPlace, crossed };
const char* layoutName(Layout layout) {
    return layout == Layout::separate ? "separate" : layout == Layout::inPlace ? "in place"
                                                                               : "crossed";
}

// Runs one block through `kernel` and through the reference form, from the
// same states and buffers, and compares outputs and states.
template <class Sample>
void expectSameBlock(KernelOf<Sample> kernel, const Channels<Sample>& in, int32_t frames,
                     const Parameters& p, Layout layout, uint32_t& stateL, uint32_t& stateR,
                     const std::string& where) {
    Channels<Sample> got[2] = {in, in}, want[2] = {in, in};
    uint32_t gotL = stateL, gotR = stateR;
    const auto run = [&](auto process, Channels<Sample>* c, uint32_t& l, uint32_t& r) {
        const Sample* inputs[] = {c[0].left.data(), c[0].right.data()};
        Channels<Sample>& out = layout == Layout::separate ? c[1] : c[0];
        Sample* outputs[] = {out.left.data(), out.right.data()};
        if (layout == Layout::crossed) {
            std::swap(outputs[0], outputs[1]);
        }
        process(inputs, outputs, frames, p.soar, p.unWide, l, r);
    };
    run(kernel, got, gotL, gotR);
    run(dsp::processWidthReference<Sample>, want, stateL, stateR);
    const std::string at = where + ", " + layoutName(layout) + ", " + std::to_string(frames) +
                           " frames";
    expectSameChannels(got[0], want[0], at + ", buffer 0");
    if (checks::hasFatalFailure()) return;
    expectSameChannels(got[1], want[1], at + ", buffer 1");
    if (checks::hasFatalFailure()) return;
    REQUIRE_EQ(gotL, stateL) << at;
    REQUIRE_EQ(gotR, stateR) << at;
}

// Samples of every kind, normal ones most often.
template <class Sample>
class SampleSource {
  public:
    explicit SampleSource(uint32_t seed) : random_(seed) {}

    Sample next() {
        using Limits = std::numeric_limits<Sample>;
        const double sign = coin_(random_) ? 1.0 : -1.0;
        const Sample limit = static_cast<Sample>(dsp::kNearSilenceLimit);
        switch (kind_(random_)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return static_cast<Sample>(unit_(random_) * 2.0 - 1.0);
            case 4:  // up to the largest finite value
                return static_cast<Sample>(
                    sign * std::pow(10.0, unit_(random_) * std::log10(double(Limits::max()))));
            case 5:  // around the near-silence limit
                return static_cast<Sample>(sign * std::pow(10.0, -25.0 + 5.0 * unit_(random_)));
            case 6:
                return static_cast<Sample>(sign) *
                       std::nextafter(limit, coin_(random_) ? Sample(0) : Limits::infinity());
            case 7:
                return static_cast<Sample>(sign) * Limits::denorm_min() *
                       static_cast<Sample>(1 + kind_(random_));
            case 8:
                return static_cast<Sample>(sign * 0.0);
            case 9:
                return coin_(random_) ? Limits::quiet_NaN() : static_cast<Sample>(sign) * limit;
            default:
                return static_cast<Sample>(sign) * Limits::infinity();
        }
    }

  private:
    std::mt19937 random_;
    std::uniform_int_distribution<int> kind_{0, 10};
    std::bernoulli_distribution coin_{0.5};
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
};

const int32_t kBlockSizes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 15, 16, 17, 31, 63, 64, 65,
                               -5, 255, 256, 257, 511, 1000, 4099};

// A run of blocks of every size, in each buffer layout, the states carried
// from block to block.
template <class Sample>
void expectRandomBlocks(const Kernel& kernel, const Parameters& parameters) {
    for (Layout layout : {Layout::separate, Layout::inPlace, Layout::crossed}) {
        SampleSource<Sample> source(2024);
        uint32_t stateL = 4294967255u, stateR = 4294948829u;
        for (int32_t frames : kBlockSizes) {
            Channels<Sample> in(frames > 0 ? frames : 0);
            for (int32_t i = 0; i < frames; ++i) {
                in.left[i] = source.next();
                in.right[i] = source.next();
            }
            expectSameBlock(kernel.of<Sample>(), in, frames, parameters, layout, stateL,
                            stateR, kernel.name);
            if (checks::hasFatalFailure()) return;
        }
    }
}

// Frames chosen for one edge each, behind 0 to 3 ordinary frames so that
// each edge meets every lane position, and in blocks short enough to end in
// a tail.
template <class Sample>
void expectEdgeFrames(const Kernel& kernel, const Parameters& parameters) {
    using Limits = std::numeric_limits<Sample>;
    const Sample inf = Limits::infinity(), nan = Limits::quiet_NaN(), big = Limits::max();
    const Sample limit = static_cast<Sample>(dsp::kNearSilenceLimit);
    const Sample below = std::nextafter(limit, Sample(0)), above = std::nextafter(limit, inf);
    const std::vector<std::pair<Sample, Sample>> edges = {
        {0.0, 0.0},          {-0.0, 0.0},      {0.0, -0.0},     {limit, -limit},
        {below, -above},     {-below, above},  {Limits::denorm_min(), -Limits::min()},
        {nan, 0.5},          {0.5, -nan},      {-nan, -0.5},    {inf, 0.4},
        {0.4, -inf},         {inf, -inf},      {inf, inf},      {nan, inf},
        {big, big},          {big, -big},      {big, 1e-3},     {-big, 0.2},
        {0.0, big},          {below, -big},    {1e-3, 4e-3},    {-0.3, -1.2},
        {0.7, 0.7},          {0.25, -0.25},    {1.0, 1.0},      {-1.0, 1.0},
    };
    for (int lead = 0; lead < 4; ++lead) {
        const int32_t frames = lead + static_cast<int32_t>(edges.size());
        Channels<Sample> in(frames);
        for (int i = 0; i < lead; ++i) {
            in.left[i] = Sample(0.6) - Sample(0.1) * Sample(i);
            in.right[i] = Sample(-0.45) + Sample(0.2) * Sample(i);
        }
        for (size_t e = 0; e < edges.size(); ++e) {
            in.left[lead + e] = edges[e].first;
            in.right[lead + e] = edges[e].second;
        }
        uint32_t stateL = 0x9E3779B9u, stateR = 0x7F4A7C15u;
        for (Layout layout : {Layout::separate, Layout::inPlace, Layout::crossed}) {
            for (int32_t blockFrames : {frames, 7, 3}) {
                for (int32_t start = 0; start < frames; start += blockFrames) {
                    const int32_t n = std::min(blockFrames, frames - start);
                    Channels<Sample> part(n);
                    std::copy(in.left.begin() + start, in.left.begin() + start + n,
                              part.left.begin());
                    std::copy(in.right.begin() + start, in.right.begin() + start + n,
                              part.right.begin());
                    expectSameBlock(kernel.of<Sample>(), part, n, parameters, layout,
                                    stateL, stateR,
                                    std::string(kernel.name) + ", lead " +
                                        std::to_string(lead) + ", from " +
                                        std::to_string(start));
                    if (checks::hasFatalFailure()) return;
                }
            }
        }
    }
}

#define KERNEL_IDENTITY_CHECK(checkTitle, expectation, Sample)            \
    CHECK_EACH(KernelIdentity, checkTitle, kKernelCases, c) {              \
        if (!c.kernel.runsHere()) {                                        \
            SKIP_CHECK() << c.kernel.name << " does not run on this CPU"; \
        }                                                                  \
        expectation<Sample>(c.kernel, c.parameters);                       \
    }
KERNEL_IDENTITY_CHECK(FloatRandomBlocks, expectRandomBlocks, float)
KERNEL_IDENTITY_CHECK(DoubleRandomBlocks, expectRandomBlocks, double)
KERNEL_IDENTITY_CHECK(FloatEdgeFrames, expectEdgeFrames, float)
KERNEL_IDENTITY_CHECK(DoubleEdgeFrames, expectEdgeFrames, double)

// Each kernel that runs here, checked with float samples, then double.
#define KERNEL_CHECK_IN_BOTH_PRECISIONS(checkTitle, expectation)        \
    CHECK_EACH(KernelOnly, checkTitle, kKernels, kernel) {              \
        if (!kernel.runsHere()) {                                       \
            SKIP_CHECK() << kernel.name << " does not run on this CPU"; \
        }                                                               \
        expectation<float>(kernel);                                     \
        if (checks::hasFatalFailure()) return;                          \
        expectation<double>(kernel);                                    \
    }

// The dither's exponent is the one of the value rounded to float. Values
// just below a power of two that round up to it are where the exponent of
// the unrounded value would be one too small.
// The values are found rounding to nearest; the blocks run under `mode`.
void expectValuesThatRoundUp(const Kernel& kernel, int mode) {
    // At soar 0 the threshold 0.3 keeps both shared terms 0 beside a quiet
    // channel, so the blend is dryGain times the loud sample. Each dryGain
    // puts its products at its own distance below the powers of two.
    const float quiet = 1e-3f;
    size_t found = 0;
    uint32_t stateL = 0x2545F491u, stateR = 0x9E3779B9u;
    for (int i = 1; i < 64; ++i) {
        const Parameters p = {"rounding_up", 0.0f, 0.5f + 0.0078125f * float(i)};
        const dsp::WidthCoefficients c = dsp::makeWidthCoefficients(p.soar, p.unWide);
        std::vector<float> roundingUp;
        for (int k = -8; k <= 0; ++k) {
            const float power = std::ldexp(1.0f, k);
            float sample = std::nextafter(static_cast<float>(power / c.dryGain), 1.0f);
            for (int step = 0; step < 3; ++step, sample = std::nextafter(sample, 0.0f)) {
                const double blended = dsp::blendWidth(sample, quiet, c).left;
                if (blended < power && static_cast<float>(blended) == power) {
                    roundingUp.push_back(sample);
                }
            }
        }
        const int32_t frames = static_cast<int32_t>(roundingUp.size());
        Channels<float> loudLeft(frames), loudRight(frames);
        for (int32_t f = 0; f < frames; ++f) {
            loudLeft.left[f] = loudRight.right[f] = roundingUp[f];
            loudLeft.right[f] = loudRight.left[f] = quiet;
        }
        REQUIRE_EQ(std::fesetround(mode), 0);
        expectSameBlock(kernel.of<float>(), loudLeft, frames, p, Layout::separate, stateL,
                        stateR, kernel.name);
        expectSameBlock(kernel.of<float>(), loudRight, frames, p, Layout::separate, stateL,
                        stateR, kernel.name);
        std::fesetround(FE_TONEAREST);
        found += roundingUp.size();
    }
    CHECK_GE(found, 100u);
}

CHECK_EACH(KernelOnly, ValuesThatRoundUpToAPowerOfTwoTakeItsExponent, kKernels, kernel) {
    if (!kernel.runsHere()) {
        SKIP_CHECK() << kernel.name << " does not run on this CPU";
    }
    expectValuesThatRoundUp(kernel, FE_TONEAREST);
}

// Outputs on either side of where rounding to float overflows, halfway
// between the largest float and 2^128: those above take the exponent of
// infinity, 0, not their own. Blocks long enough for every kernel's way
// through a run of groups.
CHECK_EACH(KernelOnly, ValuesThatOverflowAsTheyRoundTakeTheExponentOfInfinity, kKernels, kernel) {
    if (!kernel.runsHere()) {
        SKIP_CHECK() << kernel.name << " does not run on this CPU";
    }
    const float quiet = 1e-3f;
    size_t overflowing = 0, finite = 0;
    uint32_t stateL = 0x2545F491u, stateR = 0x9E3779B9u;
    for (int i = 1; i < 64; ++i) {
        const Parameters p = {"overflowing", 0.0f, 0.5f + 0.0078125f * float(i)};
        const dsp::WidthCoefficients c = dsp::makeWidthCoefficients(p.soar, p.unWide);
        const float middle = static_cast<float>(0x1p128 / c.dryGain);
        Channels<float> loudLeft(256), loudRight(256);
        for (int32_t f = 0; f < 256; ++f) {
            float sample = middle;
            for (int step = f % 16; step > 0; --step) {
                sample = std::nextafter(sample, step % 2 ? 0.0f : 1e38f * 4);
            }
            const double blended = dsp::blendWidth(sample, quiet, c).left;
            (std::isinf(static_cast<float>(blended)) ? overflowing : finite) += blended < 0x1p128;
            loudLeft.left[f] = loudRight.right[f] = sample;
            loudLeft.right[f] = loudRight.left[f] = quiet;
        }
        for (Layout layout : {Layout::separate, Layout::inPlace}) {
            expectSameBlock(kernel.of<float>(), loudLeft, 256, p, layout, stateL, stateR,
                            kernel.name);
            expectSameBlock(kernel.of<float>(), loudRight, 256, p, layout, stateL, stateR,
                            kernel.name);
            if (checks::hasFatalFailure()) return;
        }
    }
    CHECK_GE(overflowing, 100u);
    CHECK_GE(finite, 100u);
}

// Rounding toward zero, the dither's exponent is the one of the value so
// rounded to float, as the plain form's is. (Rounding up or down, the
// kernels' shared term, which takes threshold - t as -(t - threshold),
// can differ from the plain form's in its last bit.)
CHECK_EACH(KernelOnly, RoundingTowardZeroGivesThePlainFormsBits, kKernels, kernel) {
    if (!kernel.runsHere()) {
        SKIP_CHECK() << kernel.name << " does not run on this CPU";
    }
    expectValuesThatRoundUp(kernel, FE_TOWARDZERO);
    if (checks::hasFatalFailure()) return;
    REQUIRE_EQ(std::fesetround(FE_TOWARDZERO), 0);
    expectRandomBlocks<float>(kernel, kParameters[7]);
    expectRandomBlocks<double>(kernel, kParameters[7]);
    std::fesetround(FE_TONEAREST);
}

// Soar 1 - steps * 2^-24 puts the threshold near steps * 1.8e-8, among the
// levels of the substitutes, which reach 5.1e-8.
constexpr float soarBelowOne(int steps) { return 1.0f - static_cast<float>(steps) * 0x1p-24f; }

// Whole blocks of digital silence and of denormals, where every group takes
// the noise in place of its samples, with the states carried from block to
// block and through tails of every length. Thresholds above every
// substitute's level leave them no shared term, and the kernels no division
// to do; below some, the shared terms are real again.
template <class Sample>
void expectSilentRuns(const Kernel& kernel) {
    const Sample tiny = std::numeric_limits<Sample>::denorm_min();
    const struct {
        int32_t frames;
        Sample left, right;
    } runs[] = {{64, 0, 0}, {1, 0, -0.0}, {4, tiny, -tiny}, {5, 0, 0},   {3, -tiny, 0},
                {513, 0, 0}, {8, 0.25, 0},  {2, 0, 0},        {7, tiny, tiny}, {4099, 0, 0}};
    const Parameters thresholds[] = {{"above_every_substitute", soarBelowOne(12), 0.3f},
                                     {"below_some_substitutes", soarBelowOne(2), 0.3f}};
    uint32_t stateL = 0x2545F491u, stateR = 0x9E3779B9u;
    for (const Parameters& p : {kParameters[0], kParameters[7], kParameters[3], thresholds[0],
                                thresholds[1]}) {
        for (const auto& run : runs) {
            Channels<Sample> in(run.frames);
            std::fill(in.left.begin(), in.left.begin() + run.frames, run.left);
            std::fill(in.right.begin(), in.right.begin() + run.frames, run.right);
            expectSameBlock(kernel.of<Sample>(), in, run.frames, p, Layout::separate, stateL,
                            stateR, std::string(kernel.name) + ", silent run");
            if (checks::hasFatalFailure()) return;
        }
    }
}

KERNEL_CHECK_IN_BOTH_PRECISIONS(SilentRunsCarryTheNoiseAsThePlainFormDoes, expectSilentRuns)

// Silence but for one frame, in the first group, the middle, the last group
// or the tail: a kernel that took the block for silence would substitute it.
template <class Sample>
void expectSilenceWithOneFrameOfSignal(const Kernel& kernel) {
    const Sample nan = std::numeric_limits<Sample>::quiet_NaN();
    uint32_t stateL = 0x6C078965u, stateR = 0x5851F42Du;
    for (Layout layout : {Layout::separate, Layout::inPlace, Layout::crossed}) {
        for (int32_t frames : {16, 67}) {
            for (int32_t at : {0, 1, frames / 2, frames - 4, frames - 1}) {
                for (int channel = 0; channel < 2; ++channel) {
                    for (Sample signal : {Sample(0.25), Sample(-1e-20), nan}) {
                        Channels<Sample> in(frames);
                        std::fill(in.left.begin(), in.left.begin() + frames, Sample(0));
                        std::fill(in.right.begin(), in.right.begin() + frames, Sample(0));
                        (channel == 0 ? in.left : in.right)[at] = signal;
                        expectSameBlock(kernel.of<Sample>(), in, frames, kParameters[0], layout,
                                        stateL, stateR,
                                        std::string(kernel.name) + ", signal at " +
                                            std::to_string(at) + " in channel " +
                                            std::to_string(channel));
                        if (checks::hasFatalFailure()) return;
                    }
                }
            }
        }
    }
}

KERNEL_CHECK_IN_BOTH_PRECISIONS(SilenceWithOneFrameOfSignalIsNotTakenForSilence,
                                expectSilenceWithOneFrameOfSignal)

// Blocks that end where their buffers end, right before an inaccessible
// page: a kernel that read or wrote a sample past the block would fault.
// The frames after the last whole group are where one could.
template <class Sample>
void expectNothingTouchedPastTheBlock(const Kernel& kernel) {
    SampleSource<Sample> source(77);
    uint32_t stateL = 0x1B873593u, stateR = 0xCC9E2D51u;
    for (int32_t frames : {1, 2, 3, 4, 5, 6, 7, 9, 67, 131}) {
        validation::GuardedChunk chunks[4];
        Sample* buffers[4];
        for (int b = 0; b < 4; ++b) {
            const std::vector<unsigned char> bytes(frames * sizeof(Sample));
            buffers[b] = reinterpret_cast<Sample*>(chunks[b].place(bytes));
        }
        Channels<Sample> want(frames);
        for (int32_t f = 0; f < frames; ++f) {
            buffers[0][f] = want.left[f] = source.next();
            buffers[1][f] = want.right[f] = source.next();
        }
        uint32_t wantL = stateL, wantR = stateR;
        {
            const Sample* inputs[] = {want.left.data(), want.right.data()};
            Sample* outputs[] = {want.left.data(), want.right.data()};
            dsp::processWidthReference<Sample>(inputs, outputs, frames, 0.3f, 0.8f, wantL, wantR);
        }
        const Sample* inputs[] = {buffers[0], buffers[1]};
        Sample* outputs[] = {buffers[2], buffers[3]};
        kernel.of<Sample>()(inputs, outputs, frames, 0.3f, 0.8f, stateL, stateR);
        for (int32_t f = 0; f < frames; ++f) {
            REQUIRE_TRUE(sameSample(buffers[2][f], want.left[f]))
                << kernel.name << ", " << frames << " frames, left frame " << f;
            REQUIRE_TRUE(sameSample(buffers[3][f], want.right[f]))
                << kernel.name << ", " << frames << " frames, right frame " << f;
        }
        REQUIRE_EQ(stateL, wantL);
        REQUIRE_EQ(stateR, wantR);
    }
}

KERNEL_CHECK_IN_BOTH_PRECISIONS(NothingPastTheBlockIsReadOrWritten,
                                expectNothingTouchedPastTheBlock)

// The choice for each target: the fastest kernel the CPU runs, unless the
// build forces one.
CHECK_CASE(WidthKernelChoice, ProcessWidthRunsTheForcedKernelOrTheFastestTheCpuHas) {
#if defined(QUELLANE_FORCED_KERNEL)
    const dsp::WidthKernel expected = dsp::WidthKernel::QUELLANE_FORCED_KERNEL;
#elif defined(__x86_64__)
    const dsp::WidthKernel expected = dsp::cpuHasAvx512() ? dsp::WidthKernel::avx512
                                      : dsp::cpuHasAvx2() ? dsp::WidthKernel::avx2
                                                          : dsp::WidthKernel::sse2;
#elif defined(__i386__)
    const dsp::WidthKernel expected = dsp::WidthKernel::sse2;
#elif defined(__aarch64__)
    const dsp::WidthKernel expected = dsp::WidthKernel::neon;
#else
    const dsp::WidthKernel expected = dsp::WidthKernel::plain;
#endif
    REQUIRE_TRUE(dsp::findWidthKernel(expected) != nullptr);
    CHECK_EQ(std::string(dsp::activeWidthKernel().name),
             std::string(dsp::findWidthKernel(expected)->name));
}

#if defined(__x86_64__) || defined(__i386__)
// Our cpuid and xgetbv reading against the compiler's runtime's own, which
// also counts a feature only where the system saves its registers.
CHECK_CASE(WidthKernelChoice, Avx2DetectionAgreesWithTheCompilerRuntime) {
    __builtin_cpu_init();
    CHECK_EQ(dsp::cpuHasAvx2(), __builtin_cpu_supports("avx2") != 0);
}
CHECK_CASE(WidthKernelChoice, Avx512DetectionAgreesWithTheCompilerRuntime) {
    __builtin_cpu_init();
    CHECK_EQ(dsp::cpuHasAvx512(),
             __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx2") != 0);
}
#endif

}  // namespace
