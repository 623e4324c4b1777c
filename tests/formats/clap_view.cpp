// The CLAP library through its clap_entry (tests/clap's test host).

#include <stdexcept>
#include <thread>

#include "format_views.h"
#include "tests/hosts/clap/event_list.h"
#include "tests/hosts/clap/main_ports.h"
#include "tests/hosts/clap/platform.h"
#include "tests/hosts/clap/test_host.h"

namespace formats {
namespace {

void load() {
    static const bool loaded = [] {
        std::string error;
        const clap::PluginEntry* entry = claphost::loadEntry(QUELLANE_CLAP_PATH, error);
        if (!entry) throw std::runtime_error(error);
        claphost::setEntry(entry);
        return true;
    }();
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
        for (float value : values) {
            char text[64] = {};
            params.valueToText(instance.get(), info.id, value, text, sizeof text);
            shown.push_back(text);
        }
    }
    return shown;
}

Block render(const Block& in, Settings settings) {
    load();
    Block out{std::vector<float>(in.left.size()), std::vector<float>(in.right.size())};
    std::thread([&] {
        claphost::Session session;
        claphost::Instance instance(session);
        const auto frames = static_cast<uint32_t>(in.left.size());
        instance.startAudio(frames);
        claphost::EventList events;
        events.add(claphost::paramValue(0, 0, settings.soar)).add(claphost::paramValue(0, 1, settings.unWide));
        float* inputs[] = {const_cast<float*>(in.left.data()), const_cast<float*>(in.right.data())};
        float* outputs[] = {out.left.data(), out.right.data()};
        clap::AudioBuffer inPort{}, outPort{};
        claphost::setStereoChannels(inPort, inputs);
        claphost::setStereoChannels(outPort, outputs);
        clap::Process block{};
        claphost::setMainPorts(block, inPort, outPort, frames);
        block.inEvents = events.list();
        instance.process(block);
    }).join();
    return out;
}

}  // namespace

FormatView clapView() { return {"CLAP", reported, texts, render}; }

}  // namespace formats
