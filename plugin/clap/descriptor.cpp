// The one plug-in the factory lists, every text taken from the effect's facts.

#include <cstddef>
#include <iterator>

#include "effect/facts.h"
#include "instance.h"

namespace quellane::clap_shell {

namespace {

constexpr std::size_t kFeatureCount = std::size(ids::kClapFeatures);

// The features as the interface wants them: ended by a null pointer.
struct FeatureList {
    const char* items[kFeatureCount + 1];
};

constexpr FeatureList listFeatures() {
    FeatureList list{};
    for (std::size_t i = 0; i < kFeatureCount; ++i) list.items[i] = ids::kClapFeatures[i];
    list.items[kFeatureCount] = nullptr;
    return list;
}

constexpr FeatureList kFeatures = listFeatures();

constexpr clap::PluginDescriptor kDescriptor = {
    clap::kVersion,
    ids::kClapId,
    kEffectName,
    kVendor,
    "",  // url
    "",  // manual
    "",  // support
    kVersion,
    kDescription,
    kFeatures.items,
};

}  // namespace

const clap::PluginDescriptor& descriptor() { return kDescriptor; }

}  // namespace quellane::clap_shell
