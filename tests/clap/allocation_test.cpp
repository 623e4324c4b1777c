// Quellane.clap's allocations: creating an instance under memory pressure,
// destroy releasing all of it, and none at all in the calls of the audio
// thread (process, flush) or of the parameter and state requests. This test
// program replaces the global allocation functions (counting_allocator.h);
// the loaded library's allocations come here too.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "audio_block.h"
#include "abi/clap/entry.h"
#include "abi/clap/ext/params.h"
#include "abi/clap/ext/state.h"
#include "counting_allocator.h"
#include "event_list.h"
#include "platform.h"
#include "streams.h"
#include "test_host.h"

namespace {

using testhost::allocationsMade;
using testhost::allocationsUntilFailure;
using testhost::liveAllocations;

const clap::PluginFactory& factory() {
    // The static's initializer loads and initialises the library on the first call, and later
    // calls reuse the factory. If it throws, the static stays unset and the next call tries again.
    static const clap::PluginFactory* loaded = [] {
        std::string error;
        const clap::PluginEntry* entry = claphost::loadEntry(QUELLANE_CLAP_PATH, error);
        if (!entry || !entry->init(QUELLANE_CLAP_PATH)) throw std::runtime_error("cannot load: " + error);
        return static_cast<const clap::PluginFactory*>(entry->getFactory(clap::kPluginFactoryId));
    }();
    return *loaded;
}

const clap::Plugin* create() { return factory().createPlugin(&factory(), &claphost::hostRecord(), "corvask.quellane"); }

TEST(ClapAllocation, AFailureDuringCreationAnswersNullAndDestroyReleasesAll) {
    factory();  // loads the library before counting
    const long before = liveAllocations;
    // The countdown is armed just for create and put back to -1 before anything else is checked,
    // so that only the plugin's creation meets the failure.
    allocationsUntilFailure = 0;
    EXPECT_EQ(create(), nullptr);
    allocationsUntilFailure = -1;
    EXPECT_EQ(liveAllocations, before);

    // A second creation must succeed after the failed one, which shows that the failure left the
    // factory usable. Then the full life from init to destroy has to come back to the same live
    // count.
    const clap::Plugin* plugin = create();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->init(plugin));
    plugin->destroy(plugin);
    EXPECT_EQ(liveAllocations, before);
}

TEST(ClapAllocation, NoneOnceTheInstanceIsMade) {
    const clap::Plugin* plugin = create();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->init(plugin));
    const auto* params = static_cast<const clap::PluginParams*>(plugin->getExtension(plugin, clap::kExtParams));
    const auto* state = static_cast<const clap::PluginState*>(plugin->getExtension(plugin, clap::kExtState));
    ASSERT_TRUE(params && state);
    claphost::EventList events;
    // The second event falls at frame 100 of 512, so the counted process calls also cover
    // splitting a block.
    events.add(claphost::paramValue(0, 0, 0.3)).add(claphost::paramValue(100, 1, 0.8));
    claphost::RefusingOutput out;
    claphost::AudioBlock<float> block32(512);
    claphost::AudioBlock<double> block64(512);
    block32.process.inEvents = events.list();
    block64.process.inEvents = events.list();
    claphost::OutputStream saved(claphost::StreamHabits{1});
    // Room is made beforehand, so that the test's own vector need not grow while the allocations
    // are counted.
    saved.bytes.reserve(64);
    claphost::InputStream loaded(claphost::stateOf(0.2f, 0.4f), claphost::StreamHabits{3});
    char text[64];
    double value;

    // The allocations made are compared, not the live ones, so memory taken and freed again within
    // the span would still show. All the test's buffers, events and streams are built above this
    // line for the same reason.
    const long before = allocationsMade;
    ASSERT_TRUE(plugin->activate(plugin, 48000.0, 1, 512));
    ASSERT_TRUE(plugin->startProcessing(plugin));
    EXPECT_EQ(plugin->process(plugin, &block32.process), clap::kProcessContinue);
    EXPECT_EQ(plugin->process(plugin, &block64.process), clap::kProcessContinue);
    plugin->reset(plugin);
    plugin->stopProcessing(plugin);
    // Here flush meets an instance that is active but no longer processing, with the same events
    // the blocks carried.
    params->flush(plugin, events.list(), &out.record);
    EXPECT_TRUE(params->getValue(plugin, 1, &value));
    EXPECT_TRUE(params->valueToText(plugin, 0, 0.7, text, sizeof text));
    EXPECT_TRUE(params->textToValue(plugin, 0, "0.25", &value));
    EXPECT_TRUE(state->save(plugin, saved.stream()));
    EXPECT_TRUE(state->load(plugin, loaded.stream()));
    plugin->deactivate(plugin);
    // Read before destroy, so the span covers the calls from activate to deactivate and nothing
    // else.
    EXPECT_EQ(allocationsMade, before);
    plugin->destroy(plugin);
}

}  // namespace
