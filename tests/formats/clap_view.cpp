// The CLAP library through its clap_entry (tests/clap's test host).

#include <stdexcept>
#include <thread>

#include "format_views.h"
#include "tests/hosts/clap/event_list.h"
#include "tests/hosts/clap/main_ports.h"
#include "tests/hosts/clap/test_host.h"

namespace formats {
namespace {

// Drives the CLAP library the way a host does and hands the results to the shared tests as plain
// strings, floats and sample vectors. Each callback in the returned view first calls load(), then
// makes its own Session and Instance, so the library has to be in use before either exists. Only
// render works on a second thread, which it joins before it returns the result.
void load() {
    // The comma operator drops whatever useLibrary gives back and leaves a bool for the static to
    // hold. The initialiser runs once per process, and runs again on the next call only if it
    // threw.
    static const bool loaded = (claphost::useLibrary(QUELLANE_CLAP_PATH), true);
    (void)loaded;
}

Reported reported() {
    load();
    claphost::Session session;
    claphost::Instance instance(session);
    Reported r{instance->desc->name, instance->desc->vendor, {}};
    const clap::PluginParams& params = instance.params();
    for (uint32_t i = 0; i < params.count(instance.get()); ++i) {
        clap::ParamInfo info{};
        params.getInfo(instance.get(), i, &info);
        r.parameters.push_back({info.name, static_cast<float>(info.defaultValue)});
    }
    return r;
}

std::vector<std::string> texts(const std::vector<float>& values) {
    load();
    claphost::Session session;
    claphost::Instance instance(session);
    const clap::PluginParams& params = instance.params();
    std::vector<std::string> shown;
    for (uint32_t i = 0; i < params.count(instance.get()); ++i) {
        clap::ParamInfo info{};
        params.getInfo(instance.get(), i, &info);
        // Values run fastest, so the list holds all texts of parameter 0, then all of parameter 1.
        // The VST 2.4 view must keep the same order, since the two lists are compared whole.
        for (float value : values) {
            char text[64] = {};
            params.valueToText(instance.get(), info.id, value, text, sizeof text);
            shown.push_back(text);
        }
    }
    return shown;
}

// text_to_value answers the value; the host then sends it as an event.
std::string readText(const char* text) {
    load();
    claphost::Session session;
    claphost::Instance instance(session);
    // Lies outside 0..1, so a value still equal to it after the call shows that nothing was
    // written.
    constexpr double kUntouched = -9.0;
    double value = kUntouched;
    const bool accepted = instance.params().textToValue(instance.get(), 1, text, &value);
    return textAnswer(accepted, value, value == kUntouched);
}

Rendered render(const Block& in, const std::vector<Settings>& calls) {
    load();
    Rendered r{{std::vector<float>(in.left.size()), std::vector<float>(in.right.size())}, {}};
    std::thread([&] {
        claphost::Session session;
        claphost::Instance instance(session);
        const size_t frames = in.left.size();
        // The whole block's length serves as the largest call, since no slice can be longer.
        instance.startAudio(static_cast<uint32_t>(frames));
        for (size_t i = 0; i < calls.size(); ++i) {
            const size_t start = callStart(i, calls.size(), frames);
            claphost::EventList events;
            events.add(claphost::paramValue(0, 0, calls[i].soar)).add(claphost::paramValue(0, 1, calls[i].unWide));
            float* inputs[] = {const_cast<float*>(in.left.data()) + start, const_cast<float*>(in.right.data()) + start};
            float* outputs[] = {r.out.left.data() + start, r.out.right.data() + start};
            clap::AudioBuffer inPort{}, outPort{};
            claphost::setStereoChannels(inPort, inputs);
            claphost::setStereoChannels(outPort, outputs);
            clap::Process block{};
            claphost::setMainPorts(block, inPort, outPort,
                                   static_cast<uint32_t>(callStart(i + 1, calls.size(), frames) - start));
            // list() returns a record that points back into events, so events must live until
            // process returns.
            block.inEvents = events.list();
            instance.process(block);
        }
        r.values = {static_cast<float>(instance.value(0)), static_cast<float>(instance.value(1))};
    }).join();
    return r;
}

}  // namespace

FormatView clapView() { return {"CLAP", reported, texts, readText, render}; }

}  // namespace formats
