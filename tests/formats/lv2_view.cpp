// The LV2 bundle through Debian's lilv (tests/lv2).

#include <thread>

#include "format_views.h"
#include "tests/lv2/lilv_plugin.h"

namespace formats {
namespace {

// Reads the plug-in's facts and renders one block through lilv, with lv2View handing out the
// functions. Names and defaults come from readPluginFacts without an instance; render loads the
// bundle, connects six ports by symbol, then activates, runs and deactivates in that order.
Reported reported() {
    const lv2test::PluginFacts facts = lv2test::readPluginFacts();
    Reported r{facts.name, facts.author, {}};
    for (const lv2test::PortFacts& port : facts.ports) {
        // Audio ports and control outputs are skipped, so the list lines up with the other
        // formats' parameters.
        if (port.control && port.input) r.parameters.push_back({port.name, port.defaultValue});
    }
    return r;
}

std::vector<std::string> texts(const std::vector<float>&) { return {}; }

Block render(const Block& in, Settings settings) {
    Block out{std::vector<float>(in.left.size()), std::vector<float>(in.right.size())};
    lv2test::LoadedBundle bundle;
    std::thread([&] {
        lv2test::Instance instance = bundle.instantiate();
        LilvInstance* plugin = instance.get();
        // A control port is connected by address, so these copies must stay alive until the run is
        // over.
        float soar = settings.soar, unWide = settings.unWide;
        lilv_instance_connect_port(plugin, bundle.portIndex("in_l"), const_cast<float*>(in.left.data()));
        lilv_instance_connect_port(plugin, bundle.portIndex("in_r"), const_cast<float*>(in.right.data()));
        lilv_instance_connect_port(plugin, bundle.portIndex("out_l"), out.left.data());
        lilv_instance_connect_port(plugin, bundle.portIndex("out_r"), out.right.data());
        lilv_instance_connect_port(plugin, bundle.portIndex("soar"), &soar);
        lilv_instance_connect_port(plugin, bundle.portIndex("un_wide"), &unWide);
        lilv_instance_activate(plugin);
        lilv_instance_run(plugin, static_cast<uint32_t>(in.left.size()));
        lilv_instance_deactivate(plugin);
    }).join();
    return out;
}

}  // namespace

FormatView lv2View() { return {"LV2", reported, texts, render}; }

}  // namespace formats
