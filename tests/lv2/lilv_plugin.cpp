/*
 * Builds a lilv world around one bundle and copies what lilv says about its plug-in into plain
 * structs. The constructor does the loading and the lookup, and the other methods read through the
 * plug-in pointer it found, which belongs to the world. Nodes that lilv hands over are freed here,
 * while borrowed ones are just copied to strings. Loading and facts() run under a StderrCapture,
 * and their output gathers in warnings_.
 */
#include "lilv_plugin.h"

#include <lv2/core/lv2.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "stderr_capture.h"

namespace lv2test {

namespace {

// A node the caller owns, freed when it goes.
struct NodeFree {
    void operator()(LilvNode* node) const { lilv_node_free(node); }
};
using Node = std::unique_ptr<LilvNode, NodeFree>;

// Copies the text and leaves the node to its owner, so it serves borrowed nodes and held ones
// alike. A null node gives an empty string.
std::string text(const LilvNode* node) { return node ? lilv_node_as_string(node) : ""; }

float number(const LilvNode* node) {
    return node ? lilv_node_as_float(node) : std::numeric_limits<float>::quiet_NaN();
}

// Takes over the collection and frees it, so callers pass lilv's result straight in. The strings
// are copies and outlive it.
std::vector<std::string> uris(LilvNodes* nodes) {
    std::vector<std::string> all;
    LILV_FOREACH (nodes, i, nodes) all.push_back(text(lilv_nodes_get(nodes, i)));
    lilv_nodes_free(nodes);
    return all;
}

void loadBundle(LilvWorld* world, const std::string& folder) {
    // lilv wants a bundle's URI to end in a slash, so the folder must end in one too, as kBundle
    // and kCoreBundle do.
    Node uri(lilv_new_file_uri(world, nullptr, folder.c_str()));
    lilv_world_load_bundle(world, uri.get());
}

}  // namespace

LoadedBundle::LoadedBundle(const std::string& bundle, const std::string& uri) : world_(lilv_world_new()) {
    StderrCapture capture;
    loadBundle(world_, kCoreBundle);
    loadBundle(world_, bundle);
    // The LV2 core's own description names the plug-in classes.
    Node core(lilv_new_uri(world_, LV2_CORE_URI));
    // This must follow the loading of the core bundle, which tells lilv where the core's data
    // lies, and must precede the next call, which builds the class list from that data.
    lilv_world_load_resource(world_, core.get());
    lilv_world_load_plugin_classes(world_);
    Node pluginUri(lilv_new_uri(world_, uri.c_str()));
    // The result is borrowed from the world: it stays valid until lilv_world_free and is never
    // freed by itself.
    plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), pluginUri.get());
    warnings_ = capture.finish();
}

LoadedBundle::~LoadedBundle() { lilv_world_free(world_); }

PluginFacts LoadedBundle::facts() {
    PluginFacts facts;
    // Without a plug-in the caller gets default facts: empty texts, no ports and verified false.
    if (!plugin_) return facts;
    StderrCapture capture;
    facts.verified = lilv_plugin_verify(plugin_);
    facts.uri = text(lilv_plugin_get_uri(plugin_));
    // The name and the author come as new nodes that the caller must free, unlike the URI above,
    // which the plug-in keeps.
    Node name(lilv_plugin_get_name(plugin_));
    facts.name = text(name.get());
    Node author(lilv_plugin_get_author_name(plugin_));
    facts.author = text(author.get());
    const LilvPluginClass* pluginClass = lilv_plugin_get_class(plugin_);
    facts.classUri = text(lilv_plugin_class_get_uri(pluginClass));
    facts.classLabel = text(lilv_plugin_class_get_label(pluginClass));
    facts.requiredFeatures = uris(lilv_plugin_get_required_features(plugin_));
    facts.optionalFeatures = uris(lilv_plugin_get_optional_features(plugin_));

    Node input(lilv_new_uri(world_, LILV_URI_INPUT_PORT));
    Node output(lilv_new_uri(world_, LILV_URI_OUTPUT_PORT));
    Node audio(lilv_new_uri(world_, LILV_URI_AUDIO_PORT));
    Node control(lilv_new_uri(world_, LILV_URI_CONTROL_PORT));
    for (uint32_t i = 0; i < lilv_plugin_get_num_ports(plugin_); ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin_, i);
        PortFacts p;
        p.index = lilv_port_get_index(plugin_, port);
        p.symbol = text(lilv_port_get_symbol(plugin_, port));
        Node portName(lilv_port_get_name(plugin_, port));
        p.name = text(portName.get());
        p.input = lilv_port_is_a(plugin_, port, input.get());
        p.output = lilv_port_is_a(plugin_, port, output.get());
        p.audio = lilv_port_is_a(plugin_, port, audio.get());
        p.control = lilv_port_is_a(plugin_, port, control.get());
        LilvNode *defaultValue = nullptr, *minimum = nullptr, *maximum = nullptr;
        // Fills in new nodes for the caller to free. A value the port does not declare stays null
        // and becomes NaN through number().
        lilv_port_get_range(plugin_, port, &defaultValue, &minimum, &maximum);
        p.defaultValue = number(defaultValue);
        p.minimum = number(minimum);
        p.maximum = number(maximum);
        lilv_node_free(defaultValue);
        lilv_node_free(minimum);
        lilv_node_free(maximum);
        facts.ports.push_back(p);
    }
    // Appends, so the warnings from loading stay in front, and a second call of facts() adds its
    // own output again.
    warnings_ += capture.finish();
    return facts;
}

uint32_t LoadedBundle::portIndex(const std::string& symbol) const {
    Node node(lilv_new_string(world_, symbol.c_str()));
    const LilvPort* port = plugin_ ? lilv_plugin_get_port_by_symbol(plugin_, node.get()) : nullptr;
    // Throwing keeps a misspelt symbol from passing as a port number. A bundle without the plug-in
    // ends here too.
    if (!port) throw std::runtime_error("the plug-in has no port " + symbol);
    return lilv_port_get_index(plugin_, port);
}

Instance LoadedBundle::instantiate(double sampleRate) const {
    return Instance(plugin_ ? lilv_plugin_instantiate(plugin_, sampleRate, nullptr) : nullptr);
}

std::string LoadedBundle::binaryPath() const {
    if (!plugin_) return "";
    char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_library_uri(plugin_)), nullptr);
    std::string copy = path ? path : "";
    // The parsed path is allocated by lilv, so it goes back through lilv_free once it is copied.
    lilv_free(path);
    return copy;
}

PluginFacts readPluginFacts(std::string* warnings, const std::string& bundle) {
    LoadedBundle loaded(bundle);
    PluginFacts facts = loaded.facts();
    // Read after facts(), which adds to the warnings. Both results are copies, so they survive the
    // bundle's release on return.
    if (warnings) *warnings = loaded.warnings();
    return facts;
}

}  // namespace lv2test
