// Two built VST 2.4 libraries side by side, as a host loads them: first that
// they give the same bits on the same calls, then the time of each one's
// calls, alternated round by round at each block size and precision, as
// the ratio second / first with its spread over the rounds. Pin it to one
// core: taskset -c 3 build/bench/compare BEFORE.so AFTER.so
//
// A speed change is kept only if it gains 10% (a ratio of 0.90 or less) at
// some block size from 16 to 4096 and loses no more than 3% (1.03) at any
// other; the verdict line says whether AFTER does that against BEFORE.

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "abi/vst2/aeffect.h"
#include "abi/vst2/opcodes.h"
#include "stereo_buffers.h"

namespace {

const int32_t kFrames[] = {1, 7, 16, 33, 64, 65, 128, 512, 4096};
constexpr int32_t kLargest = 4096;

intptr_t VST_CALL answeringHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// One instance of a library, switched on for playback.
class Instance {
  public:
    explicit Instance(const char* path) {
        library_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!library_) fail(std::string("cannot load ") + path + ": " + dlerror());
        using Entry = AEffect*(VST_CALL*)(HostCallback);
        const auto entry = reinterpret_cast<Entry>(dlsym(library_, "VSTPluginMain"));
        if (!entry) fail(std::string(path) + " has no VSTPluginMain");
        effect_ = entry(answeringHost);
        if (!effect_) fail(std::string(path) + ": VSTPluginMain answered null");
        dispatch(effOpen);
        dispatch(effSetSampleRate, 0, 0, 48000.0f);
        dispatch(effSetBlockSize, 0, kLargest);
        effect_->setParameter(effect_, 0, 0.3f);
        effect_->setParameter(effect_, 1, 0.8f);
        dispatch(effMainsChanged, 0, 1);
        dispatch(effStartProcess);
    }

    void process(float** in, float** out, int32_t frames) {
        effect_->processReplacing(effect_, in, out, frames);
    }
    void process(double** in, double** out, int32_t frames) {
        effect_->processDoubleReplacing(effect_, in, out, frames);
    }
    void* library() const { return library_; }

    [[noreturn]] static void fail(const std::string& message) {
        std::fprintf(stderr, "compare: %s\n", message.c_str());
        std::exit(1);
    }

  private:
    void dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, float opt = 0.0f) {
        effect_->dispatcher(effect_, opcode, index, value, nullptr, opt);
    }

    void* library_ = nullptr;
    AEffect* effect_ = nullptr;
};

// The benchmarks' signal; silent and denormal blocks for the bits check alone.
template <class Sample>
using Buffers = bench::StereoBuffers<Sample>;

template <class Sample>
void fill(Buffers<Sample>& b, Sample value) {
    std::fill(b.inL.begin(), b.inL.end(), value);
    std::fill(b.inR.begin(), b.inR.end(), value);
}

// Every block size on signal, silence and denormals, the instances' states
// carried from block to block: the outputs must match bit for bit.
template <class Sample>
void checkSameBits(Instance& first, Instance& second, const char* precision) {
    Buffers<Sample> a(kLargest), b(kLargest);
    for (int pass = 0; pass < 3; ++pass) {
        if (pass > 0) {
            const Sample value = pass == 1 ? Sample(0) : std::numeric_limits<Sample>::denorm_min();
            fill(a, value);
            fill(b, value);
        }
        for (int repeat = 0; repeat < 3; ++repeat) {
            for (int32_t frames : kFrames) {
                first.process(a.inputs, a.outputs, frames);
                second.process(b.inputs, b.outputs, frames);
                for (int c = 0; c < 2; ++c) {
                    if (std::memcmp(a.outputs[c], b.outputs[c], frames * sizeof(Sample)) != 0) {
                        Instance::fail(std::string("the libraries' bits differ: ") + precision +
                                       ", " + std::to_string(frames) + " frames");
                    }
                }
            }
        }
    }
}

template <class Sample>
double nsPerCall(Instance& instance, Buffers<Sample>& b, int32_t frames, int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) instance.process(b.inputs, b.outputs, frames);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
               .count() / calls;
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

struct Ratio {
    int32_t frames;
    double firstNs, median, low, high;
};

// Rounds of one batch of calls each, first then second or second then
// first by turns; each round's ratio of the two.
template <class Sample>
Ratio compareAt(Instance& first, Instance& second, int32_t frames, int rounds) {
    Buffers<Sample> a(kLargest), b(kLargest);
    const double warm = nsPerCall(first, a, frames, 200);
    nsPerCall(second, b, frames, 200);
    const int calls = std::max(1, static_cast<int>(300000.0 / warm));  // about 0.3 ms a batch
    std::vector<double> ratios, firstTimes;
    for (int r = 0; r < rounds; ++r) {
        double tFirst, tSecond;
        if (r % 2 == 0) {
            tFirst = nsPerCall(first, a, frames, calls);
            tSecond = nsPerCall(second, b, frames, calls);
        } else {
            tSecond = nsPerCall(second, b, frames, calls);
            tFirst = nsPerCall(first, a, frames, calls);
        }
        ratios.push_back(tSecond / tFirst);
        firstTimes.push_back(tFirst);
    }
    return {frames, *std::min_element(firstTimes.begin(), firstTimes.end()),
            quantile(ratios, 0.5), quantile(ratios, 0.1), quantile(ratios, 0.9)};
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 41;
    std::vector<const char*> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else {
            paths.push_back(argv[i]);
        }
    }
    if (paths.size() != 2 || rounds < 1) {
        std::fprintf(stderr, "usage: %s [--rounds N] BEFORE.so AFTER.so\n", argv[0]);
        return 2;
    }
    Instance first(paths[0]), second(paths[1]);
    if (first.library() == second.library()) Instance::fail("both paths load one library");
    checkSameBits<float>(first, second, "float");
    checkSameBits<double>(first, second, "double");
    std::printf("same bits: every block size, signal, silence and denormals, both precisions\n");

    std::printf("time of %s over %s, %d alternated rounds: median ratio [10%%..90%%]\n",
                paths[1], paths[0], rounds);
    std::printf("%-9s %6s %12s %8s  %s\n", "precision", "frames", "before ns", "ratio",
                "spread");
    bool gains = false, loses = false;
    for (const char* precision : {"float", "double"}) {
        for (int32_t frames : kFrames) {
            const Ratio r = precision[0] == 'f'
                                ? compareAt<float>(first, second, frames, rounds)
                                : compareAt<double>(first, second, frames, rounds);
            std::printf("%-9s %6d %12.1f %8.3f  [%.3f..%.3f]\n", precision, r.frames, r.firstNs,
                        r.median, r.low, r.high);
            if (frames >= 16 && r.median <= 0.90) gains = true;
            if (r.median > 1.03) loses = true;
        }
    }
    std::printf("rule (10%% gain at some size from 16 to 4096, no loss over 3%%): %s\n",
                gains && !loses ? "met" : gains ? "not met: a loss over 3%"
                                                : "not met: no gain of 10%");
    return 0;
}
