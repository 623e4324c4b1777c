// The LV2 bundle through Debian's lilv (tests/lv2).

#include <thread>

#include "format_views.h"
#include "tests/lv2/lilv_plugin.h"

namespace formats {
namespace {

// Loads the LV2 bundle through lilv and feeds it audio, while names and defaults come from the
// bundle's facts without an instance. The text callbacks give fixed answers. In render the plugin
// reads its settings through pointers to two local floats, which are connected once and rewritten
// before each run.
Reported reported() {
    const lv2test::PluginFacts facts = lv2test::readPluginFacts();
    Reported r{facts.name, facts.author, {}};
    for (const lv2test::PortFacts& port : facts.ports) {
        // Audio ports and control outputs are passed over; what is left keeps the order of
        // facts.ports.
        if (port.control && port.input) r.parameters.push_back({port.name, port.defaultValue});
    }
    return r;
}

std::vector<std::string> texts(const std::vector<float>&) { return {}; }

// A control port is a float the host writes: hosts read the number themselves.
std::string readText(const char*) { return "none"; }

Rendered render(const Block& in, const std::vector<Settings>& calls) {
    Rendered r{{std::vector<float>(in.left.size()), std::vector<float>(in.right.size())}, {}};
    // Declared outside the thread, so the bundle outlives the instance made from it.
    lv2test::LoadedBundle bundle;
    std::thread([&] {
        lv2test::Instance instance = bundle.instantiate();
        LilvInstance* plugin = instance.get();
        const size_t frames = in.left.size();
        // These are the control ports' memory, so they must stay in place until the last run.
        float soar = 0.0f, unWide = 0.0f;
        lilv_instance_connect_port(plugin, bundle.portIndex("soar"), &soar);
        lilv_instance_connect_port(plugin, bundle.portIndex("un_wide"), &unWide);
        lilv_instance_activate(plugin);
        for (size_t i = 0; i < calls.size(); ++i) {
            const size_t start = callStart(i, calls.size(), frames);
            soar = calls[i].soar;
            unWide = calls[i].unWide;
            // The audio ports are connected again for each call because a port keeps the address
            // it was given, and start moves on.
            lilv_instance_connect_port(plugin, bundle.portIndex("in_l"), const_cast<float*>(in.left.data()) + start);
            lilv_instance_connect_port(plugin, bundle.portIndex("in_r"), const_cast<float*>(in.right.data()) + start);
            lilv_instance_connect_port(plugin, bundle.portIndex("out_l"), r.out.left.data() + start);
            lilv_instance_connect_port(plugin, bundle.portIndex("out_r"), r.out.right.data() + start);
            lilv_instance_run(plugin, static_cast<uint32_t>(callStart(i + 1, calls.size(), frames) - start));
        }
        lilv_instance_deactivate(plugin);
    }).join();
    return r;
}

}  // namespace

FormatView lv2View() { return {"LV2", reported, texts, readText, render}; }

}  // namespace formats
