// The entry, the factory and the descriptor, and an instance's life cycle.

#include <cstring>
#include <string>
#include <vector>

#include "host_checks.h"
#include "test_host.h"

namespace claphost {

namespace {

using checks::Check;
using checks::Findings;

// Turns a null C string into "(null)", because building a std::string from null is undefined
// behaviour. A descriptor field that is null then shows up as an ordinary failed comparison
// instead of a crash.
std::string text(const char* s) { return s ? s : "(null)"; }

// Reads the entry record directly and needs no Session. The three function pointers are only
// tested for null here; calling them is left to the checks below.
void entryDeclaresTheVersion(Findings& f) {
    const clap::Version& v = entry().clapVersion;
    f.expectEqual(v.major, 1, "major");
    f.expectEqual(v.minor, 2, "minor");
    f.expectEqual(v.revision, 10, "revision");
    f.expect(entry().init && entry().deinit && entry().getFactory, "every entry function is there");
}

// init and deinit come in pairs, nested or repeated, and a deinit too many
// changes nothing: the factory serves throughout.
void initAndDeinitBalance(Findings& f) {
    // Counting only the calls made here, each round goes 1, 2, 1, 0. The second round therefore
    // initialises again after a complete shutdown, which a single round would not cover.
    for (int round = 0; round < 2; ++round) {
        f.expect(entry().init("first"), "init");
        f.expect(entry().init("nested"), "a repeated init answers true");
        entry().deinit();
        // One init is still outstanding at this point, so the factory has to be served although a
        // deinit has already run.
        f.expect(entry().getFactory(clap::kPluginFactoryId) != nullptr, "factory after one deinit");
        entry().deinit();
    }
    entry().deinit();  // one more than init: harmless
    // Created only after the surplus deinit: a count driven down to -1 there would be brought only
    // to 0 by the next init, and that would show when an instance is asked for.
    Session session;
    Instance instance(session);
    f.expect(instance.get() != nullptr, "an instance after all that");
}

// Apart from the first, the refused ids are near misses: a trailing space, nothing at all, the
// right id in capitals. Only an exact match of the whole string passes all of them.
void onlyThePluginFactoryIsOffered(Findings& f) {
    Session session;
    for (const char* id : {"clap.preset-discovery-factory/2", "clap.plugin-factory ", "", "CLAP.PLUGIN-FACTORY"}) {
        f.expect(entry().getFactory(id) == nullptr, std::string("factory \"") + id + "\"");
    }
    f.expect(entry().getFactory(nullptr) == nullptr, "a null factory id");
    // Compares addresses, not contents, so the factory has to be one lasting object and not a
    // fresh one for each request.
    f.expect(entry().getFactory(clap::kPluginFactoryId) == &session.factory(), "the same factory each time");
}

// With a count of 1 the only valid index is 0. Index 1 is the first past the end, and 0xFFFFFFFF
// would slip past a bounds test that treated the index as signed, where it becomes -1.
void theFactoryListsOnePlugin(Findings& f) {
    Session session;
    const clap::PluginFactory& factory = session.factory();
    f.expectEqual(factory.getPluginCount(&factory), 1, "plug-in count");
    f.expect(factory.getPluginDescriptor(&factory, 1) == nullptr, "no descriptor at index 1");
    f.expect(factory.getPluginDescriptor(&factory, 0xFFFFFFFFu) == nullptr, "no descriptor at the last index");
    const clap::PluginDescriptor* d = factory.getPluginDescriptor(&factory, 0);
    // Everything below reads through d, so a null descriptor is recorded as a failure and ends the
    // check here.
    if (!d) {
        f.expect(false, "no descriptor at index 0");
        return;
    }
    f.expectEqual(d->clapVersion.major, 1, "descriptor's major version");
    f.expectEqual(d->clapVersion.minor, 2, "descriptor's minor version");
    f.expectEqual(d->clapVersion.revision, 10, "descriptor's revision");
    f.expectEqual(text(d->id), "corvask.quellane", "id");
    f.expectEqual(text(d->name), "Quellane", "name");
    f.expectEqual(text(d->vendor), "corvask", "vendor");
    f.expectEqual(text(d->version), "1.0.0", "version");
    // Only null is rejected; the contents of these four are not compared.
    for (const char* optional : {d->url, d->manualUrl, d->supportUrl, d->description}) {
        f.expect(optional != nullptr, "optional texts are empty, not null");
    }
    std::vector<std::string> features;
    // The array ends with a null pointer. The limit of 16 stops the walk if that terminator is
    // missing, and the comparison below then fails on the length.
    for (const char* const* feature = d->features; feature && *feature && features.size() < 16; ++feature) {
        features.push_back(*feature);
    }
    // Vector equality covers order and count too, so an extra, missing or reordered feature fails.
    f.expect(features == std::vector<std::string>{"audio-effect", "stereo", "mixing"},
             "features are audio-effect, stereo, mixing and the end");
}

// The refused ids are one character longer, differently capitalised, empty, and a bare prefix, so
// neither a prefix comparison nor one that ignores case would pass.
void createAnswersOnlyItsOwnId(Findings& f) {
    Session session;
    const clap::PluginFactory& factory = session.factory();
    for (const char* id : {"corvask.quellane2", "corvask.Quellane", "", "corvask"}) {
        f.expect(factory.createPlugin(&factory, &hostRecord(), id) == nullptr, std::string("id \"") + id + "\"");
    }
    f.expect(factory.createPlugin(&factory, &hostRecord(), nullptr) == nullptr, "a null id");
    // The id is the right one here, so the null host alone has to cause the refusal.
    f.expect(factory.createPlugin(&factory, nullptr, "corvask.quellane") == nullptr, "a null host");
    Instance instance(session);
    f.expect(instance->desc == factory.getPluginDescriptor(&factory, 0), "the instance's descriptor is the factory's");
}

// Activation and processing started and stopped many times in one life,
// as hosts do around transport and settings changes.
void lifeCycleRepeats(Findings& f) {
    Session session;
    Instance instance(session);
    const clap::Plugin* p = instance.get();
    for (int activation = 0; activation < 3; ++activation) {
        // The rate changes with each activation, 44100, 44101, then 44102, so settings kept from
        // the previous one are not simply repeated.
        f.expect(p->activate(p, 44100.0 + activation, 1, 1024), "activate");
        for (int run = 0; run < 2; ++run) {
            f.expect(p->startProcessing(p), "start_processing");
            // Value-initialised, so there are no frames, no ports and null event lists; process
            // has to cope without touching any of them. A steadyTime of -1 tells the plug-in that
            // no steady time is available.
            clap::Process empty{};
            empty.steadyTime = -1;
            f.expectEqual(p->process(p, &empty), clap::kProcessContinue, "a block of no frames");
            p->stopProcessing(p);
        }
        // Comes after the last stopProcessing but before deactivate, because reset is meant for an
        // active plug-in.
        p->reset(p);
        p->deactivate(p);
    }
    p->onMainThread(p);
}

}  // namespace

// Pairs each printed name with its function; main appends this list to those of the other subjects
// and runs them together.
std::vector<Check> entryChecks() {
    return {
        {"entry_declares_version_1_2_10", entryDeclaresTheVersion},
        {"init_and_deinit_balance", initAndDeinitBalance},
        {"only_the_plugin_factory_is_offered", onlyThePluginFactoryIsOffered},
        {"the_factory_lists_one_plugin", theFactoryListsOnePlugin},
        {"create_answers_only_its_own_id", createAnswersOnlyItsOwnId},
        {"life_cycle_repeats", lifeCycleRepeats},
    };
}

}  // namespace claphost
