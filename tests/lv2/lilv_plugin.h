#pragma once
// The built bundle as an LV2 host reads it, through lilv: a world that has
// loaded the LV2 core's description and the bundle, the plug-in found there,
// its instances, and everything a host shows of it. Any test that compares
// what the formats report can read the LV2 side from here.

#include <lilv/lilv.h>

#include "effect/facts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lv2test {

// Where this build put the bundle, and the LV2 core's own bundle (lv2-dev),
// which names the plug-in classes.
inline const std::string kBundle = QUELLANE_LV2_BUNDLE "/";
inline const std::string kCoreBundle = LV2_CORE_BUNDLE "/";

struct PortFacts {
    uint32_t index = 0;
    std::string symbol, name;
    bool input = false, output = false, audio = false, control = false;
    float minimum, maximum, defaultValue;  // NaN where the port gives none
};

struct PluginFacts {
    std::string uri, name, author, classUri, classLabel;
    std::vector<std::string> requiredFeatures, optionalFeatures;
    std::vector<PortFacts> ports;
    bool verified = false;  // lilv's own check of the description
};

struct InstanceFree {
    void operator()(LilvInstance* instance) const { lilv_instance_free(instance); }
};
using Instance = std::unique_ptr<LilvInstance, InstanceFree>;

class LoadedBundle {
public:
    // Loads the bundle, then looks for the plug-in of that URI in it.
    explicit LoadedBundle(const std::string& bundle = kBundle,
                          const std::string& uri = quellane::ids::kLv2Uri);
    ~LoadedBundle();
    LoadedBundle(const LoadedBundle&) = delete;
    LoadedBundle& operator=(const LoadedBundle&) = delete;

    // Null when the bundle has no such plug-in.
    const LilvPlugin* plugin() const { return plugin_; }
    // What lilv printed (on stderr) while loading and finding: hosts show it as warnings.
    const std::string& warnings() const { return warnings_; }

    // Reads what a host shows; what lilv prints meanwhile is added to warnings().
    PluginFacts facts();
    uint32_t portIndex(const std::string& symbol) const;
    // Made on the calling thread, as hosts do; null when the plug-in refuses.
    Instance instantiate(double sampleRate = 48000.0) const;
    // The binary's path, for tests that call its entry point themselves.
    std::string binaryPath() const;

private:
    LilvWorld* world_;
    const LilvPlugin* plugin_ = nullptr;
    std::string warnings_;
};

// Loads the bundle, reads its plug-in's facts and the warnings, and lets go.
PluginFacts readPluginFacts(std::string* warnings = nullptr, const std::string& bundle = kBundle);

}  // namespace lv2test
