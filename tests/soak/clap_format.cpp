// The CLAP library through clap_entry, with the shared test host
// (tests/hosts/clap). Changes are parameter events inside the block; the
// state goes through the state extension's streams.

#include <memory>
#include <stdexcept>

#include "tests/hosts/clap/event_list.h"
#include "tests/hosts/clap/main_ports.h"
#include "tests/hosts/clap/streams.h"
#include "tests/hosts/clap/test_host.h"
#include "soak_plugin.h"

namespace soak {
namespace {

// Null until clapFormat has run; each plug-in dereferences it while being built, so none can be
// created earlier.
std::unique_ptr<claphost::Session> session;

class ClapPlugin final : public Plugin {
public:
    // The instance member is already initialised from the session when this body starts the audio.
    ClapPlugin() { instance.startAudio(kMostFrames); }

    bool process(const BlockCall& block, const Channels& c) override {
        claphost::EventList events;
        // Events go in as the block lists them, with no sorting here; CLAP wants them in order of
        // time.
        for (uint32_t i = 0; i < block.changeCount; ++i) {
            const Change& change = block.changes[i];
            events.add(claphost::paramValue(change.offset, change.param, change.value));
        }
        claphost::RefusingOutput output;
        clap::AudioBuffer in{}, out{};
        // Declared outside the branch below, so the pointer arrays are still alive when the
        // plug-in processes the buffers.
        float* in32[2] = {c.in32[0], c.in32[1]};
        float* out32[2] = {c.out32[0], c.out32[1]};
        double* in64[2] = {c.in64[0], c.in64[1]};
        double* out64[2] = {c.out64[0], c.out64[1]};
        if (block.wide) {
            claphost::setStereoChannels(in, in64);
            claphost::setStereoChannels(out, out64);
        } else {
            claphost::setStereoChannels(in, in32);
            claphost::setStereoChannels(out, out32);
        }
        clap::Process call{};
        claphost::setMainPorts(call, in, out, block.frames);
        call.inEvents = events.list();
        call.outEvents = &output.record;
        // Any other status, even one that CLAP does not regard as an error such as sleep, is
        // reported as a failure.
        return instance.process(call) == clap::kProcessContinue;
    }

    bool save(StateBytes& bytes) override {
        claphost::OutputStream stream;
        // The length is checked before copying because the destination has a fixed size; on a
        // mismatch the caller's bytes stay untouched.
        if (!instance.state().save(instance.get(), stream.stream()) || stream.bytes.size() != bytes.size()) {
            return false;
        }
        std::copy(stream.bytes.begin(), stream.bytes.end(), bytes.begin());
        return true;
    }

    bool restore(const StateBytes& bytes) override {
        claphost::InputStream stream(std::vector<unsigned char>(bytes.begin(), bytes.end()));
        return instance.state().load(instance.get(), stream.stream());
    }

private:
    claphost::Instance instance{*session};
};

}  // namespace

// The library is chosen before the session is made. The factory captures nothing and reads the
// shared session each time it builds a plug-in, so a later call here changes what it uses.
Format clapFormat(const std::string& library) {
    claphost::useLibrary(library.c_str());
    session = std::make_unique<claphost::Session>();
    return {"CLAP", true, false, true, true, false, [] { return std::make_unique<ClapPlugin>(); }};
}

}  // namespace soak
