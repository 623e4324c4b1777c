// Which extensions the instance answers, and what its audio ports say.

#include <cstring>
#include <string>

#include "host_checks.h"
#include "test_host.h"

namespace claphost {

namespace {

using checks::Check;
using checks::Findings;

// Asks for each supported id twice and compares the pointers, so the tables have to stay at one
// address. Every other id, null included, has to give null.
void onlyItsThreeExtensionsAnswer(Findings& f) {
    Session session;
    Instance instance(session);
    const clap::Plugin* p = instance.get();
    for (const char* id : {clap::kExtAudioPorts, clap::kExtParams, clap::kExtState}) {
        const void* first = p->getExtension(p, id);
        f.expect(first != nullptr, std::string(id) + " answers");
        f.expect(p->getExtension(p, id) == first, std::string(id) + " answers the same table twice");
    }
    // Besides extensions the plug-in does not offer, these include supported ids slightly altered:
    // a trailing space, capitals, a version suffix.
    for (const char* id : {"clap.latency", "clap.tail", "clap.gui", "clap.note-ports", "clap.render",
                           "clap.audio-ports-config", "clap.params.draft/0", "clap.state ", "CLAP.PARAMS",
                           "clap.audio-ports/2", "", "quellane.private"}) {
        f.expect(p->getExtension(p, id) == nullptr, std::string("unknown extension \"") + id + "\" answers null");
    }
    f.expect(p->getExtension(p, nullptr) == nullptr, "a null id answers null");
}

// What one direction's port must report. The pair field holds the id of the port on the other
// side.
struct PortCase {
    bool isInput;
    const char* name;
    clap::Id id;
    clap::Id pair;
};

// The two ports name each other: input 0 pairs with output 1, and output 1 with input 0.
const PortCase kPorts[] = {
    {true, "Main In", 0, 1},
    {false, "Main Out", 1, 0},
};

void oneStereoMainPortEachWay(Findings& f) {
    Session session;
    Instance instance(session);
    const clap::PluginAudioPorts& ports = instance.audioPorts();
    for (const PortCase& c : kPorts) {
        const std::string side = c.isInput ? "input" : "output";
        f.expectEqual(ports.count(instance.get(), c.isInput), 1, side + " count");
        clap::AudioPortInfo info;
        // Filled with a non-zero pattern so that a field the plug-in forgets to write cannot pass
        // by luck, such as the input's id of 0.
        std::memset(&info, 0xA5, sizeof info);
        if (!ports.get(instance.get(), 0, c.isInput, &info)) {
            // Without an answer info holds only the filler, so the field checks are skipped for
            // this side.
            f.expect(false, side + " port 0 missing");
            continue;
        }
        f.expectEqual(info.id, c.id, side + " id");
        // strnlen keeps the read inside the array even if the name has no NUL.
        f.expectEqual(std::string(info.name, strnlen(info.name, sizeof info.name)), c.name, side + " name");
        // Compares the whole flag word, so an extra flag fails as much as a missing one.
        f.expectEqual(info.flags, clap::kAudioPortIsMain | clap::kAudioPortSupports64Bits |
                                      clap::kAudioPortRequiresCommonSampleSize,
                      side + " flags");
        f.expectEqual(info.channelCount, 2, side + " channels");
        f.expectEqual(info.portType ? info.portType : "(null)", "stereo", side + " type");
        f.expectEqual(info.inPlacePair, c.pair, side + " in-place pair");
        for (uint32_t index : {1u, 2u, 0xFFFFFFFFu}) {
            clap::AudioPortInfo untouched;
            // A known pattern plus a copy taken before the call shows whether a refused request
            // still wrote to the caller's record.
            std::memset(&untouched, 0x5A, sizeof untouched);
            const clap::AudioPortInfo before = untouched;
            f.expect(!ports.get(instance.get(), index, c.isInput, &untouched), side + " port " + std::to_string(index));
            f.expect(std::memcmp(&before, &untouched, sizeof before) == 0, side + " port " + std::to_string(index) + " wrote nothing");
        }
        f.expect(!ports.get(instance.get(), 0, c.isInput, nullptr), side + " into null");
    }
}

}  // namespace

// Gathers this subject's checks for main.
std::vector<Check> extensionChecks() {
    return {
        {"only_its_three_extensions_answer", onlyItsThreeExtensionsAnswer},
        {"one_stereo_main_port_each_way", oneStereoMainPortEachWay},
    };
}

}  // namespace claphost
