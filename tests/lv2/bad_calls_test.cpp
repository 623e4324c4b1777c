// Calls a careless host makes get a defined answer: no instance for a URI
// that is not the plug-in's, nothing done through a port left unconnected
// or an index that is no port, nothing touched by a run of zero frames.

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <lv2/core/lv2.h>

#include <cstdint>
#include <limits>
#include <tuple>

#include "lv2_host.h"

namespace {

using lv2test::Ports;
using lv2test::Seeds;
using lv2test::StereoSignal;

constexpr uint32_t kFrames = 64;
// Fills the buffer offered at indices that are no port, so that a write through one of them shows.
constexpr float kCanary = 12345.0f;

// The ports are looked up in the bundle, so bundle has to be declared before them. The signal is
// const; a test that connects it makes its own copy, since ports take writable pointers.
class BadCalls : public testing::Test {
protected:
    lv2test::LoadedBundle bundle;
    Ports ports{bundle};
    const StereoSignal signal{kFrames};
};

// The binary's entry point, as a host finds it after dlopen.
class EntryPoint {
public:
    // RTLD_NOW resolves every symbol at load, so a binary with a missing one fails here and not at
    // a later call. If the library or the symbol is not found, entry stays null, which the tests
    // assert against before they call it.
    explicit EntryPoint(const std::string& path) : library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (library) entry = reinterpret_cast<LV2_Descriptor_Function>(dlsym(library, "lv2_descriptor"));
    }
    // Descriptors point into the library, so none may be used after this. The tests keep the
    // EntryPoint alive to their end for that reason.
    ~EntryPoint() {
        if (library) dlclose(library);
    }
    LV2_Descriptor_Function entry = nullptr;

private:
    void* library;
};

TEST_F(BadCalls, OnlyIndexZeroHasADescriptor) {
    EntryPoint binary(bundle.binaryPath());
    ASSERT_NE(binary.entry, nullptr);
    ASSERT_NE(binary.entry(0), nullptr);
    EXPECT_STREQ(binary.entry(0)->URI, quellane::ids::kLv2Uri);
    // The last two are negative when taken as signed 32-bit numbers, so a signed check for "above
    // 0" would let them through.
    for (uint32_t index : {1u, 2u, 0x80000000u, std::numeric_limits<uint32_t>::max()}) {
        EXPECT_EQ(binary.entry(index), nullptr) << index;
    }
}

TEST_F(BadCalls, AnotherPluginsUriGetsNoInstance) {
    EntryPoint binary(bundle.binaryPath());
    ASSERT_NE(binary.entry, nullptr);
    const LV2_Descriptor* ours = binary.entry(0);
    const LV2_Feature* const noFeatures[] = {nullptr};
    // Near misses: one character more, one fewer, other case, then empty and null. A comparison by
    // prefix or without regard to case would accept one of them. The cast gives the null the same
    // type as the literals, which the list needs.
    for (const char* uri : {"urn:corvask:quellane2", "urn:corvask:quellan", "URN:CORVASK:QUELLANE", "",
                            static_cast<const char*>(nullptr)}) {
        // A copy of the real descriptor with the URI alone changed, so the refusal can have no
        // other cause.
        LV2_Descriptor other = *ours;
        other.URI = uri;
        EXPECT_EQ(ours->instantiate(&other, 48000.0, lv2test::kBundle.c_str(), noFeatures), nullptr)
            << (uri ? uri : "null");
    }
    EXPECT_EQ(ours->instantiate(nullptr, 48000.0, "", noFeatures), nullptr);
}

TEST_F(BadCalls, NoExtensionDataForAnyUri) {
    lv2test::Instance instance = bundle.instantiate();
    ASSERT_NE(instance, nullptr);
    for (const char* uri : {"http://lv2plug.in/ns/ext/state#interface", "http://lv2plug.in/ns/ext/worker#interface",
                            "http://lv2plug.in/ns/ext/options#interface", "", "no uri"}) {
        EXPECT_EQ(lilv_instance_get_extension_data(instance.get(), uri), nullptr) << uri;
    }
    // Calls through the descriptor itself, so the function pointer must be set even though it has
    // no data to give.
    EXPECT_EQ(lilv_instance_get_descriptor(instance.get())->extension_data(nullptr), nullptr);
}

TEST_F(BadCalls, AnIndexThatIsNoPortIsIgnored) {
    Seeds seeds = lv2test::firstSeedsOfAThread();
    StereoSignal want(kFrames);
    lv2test::kernel(signal, want, 0, kFrames, 0.3f, 0.8f, seeds);
    // The canary's right channel stays unfilled; it is compared all the same.
    StereoSignal in = signal, out(kFrames), canary(kFrames);
    std::fill(canary.left.begin(), canary.left.end(), kCanary);
    const StereoSignal canaryBefore = canary;
    lv2test::onFreshThread([&] {
        lv2test::Instance instance = bundle.instantiate();
        ASSERT_NE(instance, nullptr);
        float soar = 0.3f, unWide = 0.8f;
        ports.connectAll(instance.get(), in, out, &soar, &unWide);
        // The ports are 0 to 5, so 6 is the first index beyond them. These calls come after the
        // real connections: an index wrongly mapped onto a port would replace its buffer, and then
        // either the output or the canary differs.
        for (uint32_t index : {6u, 7u, 64u, 0x80000000u, std::numeric_limits<uint32_t>::max()}) {
            lilv_instance_connect_port(instance.get(), index, canary.left.data());
        }
        lilv_instance_run(instance.get(), kFrames);
    });
    EXPECT_TRUE(lv2test::sameBits(out, want));
    EXPECT_TRUE(lv2test::sameBits(canary, canaryBefore));
}

TEST_F(BadCalls, ARunOfZeroFramesTouchesNothing) {
    Seeds seeds = lv2test::firstSeedsOfAThread();
    StereoSignal want(kFrames);
    lv2test::kernel(signal, want, 0, kFrames, 0.0f, 0.5f, seeds);
    StereoSignal in = signal, out(kFrames, 7);
    const StereoSignal outBefore = out;
    bool untouched = false;
    lv2test::onFreshThread([&] {
        lv2test::Instance instance = bundle.instantiate();
        ASSERT_NE(instance, nullptr);
        float soar = 0.0f, unWide = 0.5f;
        ports.connectAll(instance.get(), in, out, &soar, &unWide);
        lilv_instance_run(instance.get(), 0);
        // Compared here, between the two runs, because the next run writes the output.
        untouched = lv2test::sameBits(in, signal) && lv2test::sameBits(out, outBefore);
        // The noise states were not advanced: the next run starts from the seeds.
        lilv_instance_run(instance.get(), kFrames);
    });
    EXPECT_TRUE(untouched);
    EXPECT_TRUE(lv2test::sameBits(out, want));
}

// A port never connected, or connected and then set to null before the run,
// is neither read nor written: then no input is read, the connected outputs
// get silence and the noise states stay as they were; an unconnected control
// keeps its value, here its default. The cases: the port's symbol, and
// whether it was never connected (else connected to another buffer first).
class UnconnectedPort : public BadCalls, public testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(UnconnectedPort, IsNotUsed) {
    const uint32_t port = bundle.portIndex(std::get<0>(GetParam()));
    const bool neverConnected = std::get<1>(GetParam());
    // What is neither of the two controls is an audio port.
    const bool audio = port != ports.soar && port != ports.unWide;
    float values[] = {0.3f, 0.8f};  // not the defaults, 0 and 0.5
    StereoSignal in = signal, out(kFrames, 3), next(kFrames), stale(kFrames, 5);
    const StereoSignal staleBefore = stale;
    float staleControl = 0.9f;

    Seeds seeds = lv2test::firstSeedsOfAThread();
    // Begins as a copy of the output's old content, because an output that is not connected has to
    // keep it.
    StereoSignal want = out;
    if (audio) {
        // Without in_l both outputs become silent. Without out_l the right one does, and the left
        // keeps what it held.
        if (port != ports.outL) std::fill(want.left.begin(), want.left.end(), 0.0f);
        if (port != ports.outR) std::fill(want.right.begin(), want.right.end(), 0.0f);
    } else {
        // The missing control counts with its default, the other with its value from the array.
        // This run does process audio, so it moves the seeds on.
        lv2test::kernel(signal, want, 0, kFrames, port == ports.soar ? 0.0f : values[0],
                        port == ports.unWide ? 0.5f : values[1], seeds);
    }
    StereoSignal wantNext(kFrames);
    // The second run, with all ports connected. For a control case it continues from the seeds the
    // first run left; for an audio case they are still the first ones, since that run must not
    // advance the noise.
    lv2test::kernel(signal, wantNext, 0, kFrames, values[0], values[1], seeds);

    lv2test::onFreshThread([&] {
        lv2test::Instance instance = bundle.instantiate();
        ASSERT_NE(instance, nullptr);
        LilvInstance* i = instance.get();
        for (uint32_t q = 0; q < lilv_plugin_get_num_ports(bundle.plugin()); ++q) {
            void* place = q == ports.inL ? static_cast<void*>(in.left.data())
                          : q == ports.inR ? in.right.data()
                          : q == ports.outL ? out.left.data()
                          : q == ports.outR ? out.right.data()
                          : q == ports.soar ? &values[0]
                                            : &values[1];
            // Every port but the one under test gets its proper buffer.
            if (q != port) {
                lilv_instance_connect_port(i, q, place);
            } else if (!neverConnected) {
                // Connected and at once set to null, with no run between, so neither the buffer
                // nor the 0.9 may have any effect. 0.9 is neither the default nor a value used
                // elsewhere here, so reading it would change the bits.
                lilv_instance_connect_port(i, q, audio ? static_cast<void*>(stale.left.data()) : &staleControl);
                lilv_instance_connect_port(i, q, nullptr);
            }
        }
        lilv_instance_run(i, kFrames);
        // Connects all six ports, the one left out included, to show that the instance recovers
        // fully.
        ports.connectAudio(i, in, next);
        ports.connectControls(i, &values[0], &values[1]);
        lilv_instance_run(i, kFrames);
    });
    EXPECT_TRUE(lv2test::sameBits(stale, staleBefore));
    EXPECT_TRUE(lv2test::sameBits(in, signal));
    EXPECT_TRUE(lv2test::sameBits(out, want));
    EXPECT_TRUE(lv2test::sameBits(next, wantNext)) << "the noise states moved";
}

// Gives names such as in_l_never_connected and soar_disconnected.
std::string portCaseName(const testing::TestParamInfo<UnconnectedPort::ParamType>& param) {
    return std::string(std::get<0>(param.param)) +
           (std::get<1>(param.param) ? "_never_connected" : "_disconnected");
}

// Six ports, each in both ways, make 12 cases.
INSTANTIATE_TEST_SUITE_P(EachPort, UnconnectedPort,
                         testing::Combine(testing::Values("in_l", "in_r", "out_l", "out_r", "soar", "un_wide"),
                                          testing::Bool()),
                         portCaseName);

TEST_F(BadCalls, AControlDisconnectedKeepsTheValueLastRead) {
    Seeds seeds = lv2test::firstSeedsOfAThread();
    StereoSignal want(2 * kFrames);
    const StereoSignal twice(2 * kFrames);
    // One kernel call at 0.9 over both blocks: the second run is expected to sound as if soar were
    // still connected and unchanged.
    lv2test::kernel(twice, want, 0, 2 * kFrames, 0.9f, 0.5f, seeds);
    StereoSignal in = twice, out(2 * kFrames);
    lv2test::onFreshThread([&] {
        lv2test::Instance instance = bundle.instantiate();
        ASSERT_NE(instance, nullptr);
        float soar = 0.9f, unWide = 0.5f;
        ports.connectAll(instance.get(), in, out, &soar, &unWide);
        lilv_instance_run(instance.get(), kFrames);
        // Unlike in the cases above, a run has already read 0.9 here, so that value stays and not
        // the default.
        lilv_instance_connect_port(instance.get(), ports.soar, nullptr);
        // Would show in the second block if the old address were still read.
        soar = 0.1f;
        ports.connectAudio(instance.get(), in, out, kFrames);
        lilv_instance_run(instance.get(), kFrames);
    });
    EXPECT_TRUE(lv2test::sameBits(out, want));
}

}  // namespace
