// The LV2 binary through lv2_descriptor, loaded with dlopen as a host loads
// it. The plug-in has no state interface: its controls are ports, whose
// values the host keeps and saves itself, so saving and restoring are the
// host's reads and writes of the control ports between runs. Changes too
// are control values written between runs; there is only a 32-bit path.

#include <dlfcn.h>
#include <lv2/core/lv2.h>

#include <cstring>
#include <stdexcept>

#include "plugin/lv2/ports.h"
#include "soak_plugin.h"

namespace soak {
namespace {

const LV2_Descriptor* descriptor = nullptr;
std::string bundle;

class Lv2Plugin final : public Plugin {
public:
    Lv2Plugin() {
        const LV2_Feature* const features[] = {nullptr};
        handle = descriptor->instantiate(descriptor, 48000.0, bundle.c_str(), features);
        if (!handle) throw std::runtime_error("instantiate answered null");
        for (int p = 0; p < kParameters; ++p) {
            controls[p] = quellane::kParameters[p].defaultValue;
            descriptor->connect_port(handle, quellane::lv2::kFirstControl + p, &controls[p]);
        }
        descriptor->activate(handle);
    }
    ~Lv2Plugin() override {
        descriptor->deactivate(handle);
        descriptor->cleanup(handle);
    }

    bool process(const BlockCall& block, const Channels& c) override {
        if (block.wide) return false;
        for (uint32_t i = 0; i < block.changeCount; ++i) {
            controls[block.changes[i].param] = static_cast<float>(block.changes[i].value);
        }
        for (int ch = 0; ch < 2; ++ch) {
            descriptor->connect_port(handle, quellane::lv2::kFirstAudioInput + ch, c.in32[ch]);
            descriptor->connect_port(handle, quellane::lv2::kFirstAudioOutput + ch, c.out32[ch]);
        }
        descriptor->run(handle, block.frames);
        return true;
    }

    bool save(StateBytes& bytes) override {
        std::memcpy(bytes.data(), controls, bytes.size());
        return true;
    }

    bool restore(const StateBytes& bytes) override {
        std::memcpy(controls, bytes.data(), bytes.size());
        return true;
    }

private:
    LV2_Handle handle = nullptr;
    float controls[kParameters];
};

}  // namespace

Format lv2Format(const std::string& library) {
    void* binary = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!binary) throw std::runtime_error(std::string("dlopen failed: ") + dlerror());
    const auto entry = reinterpret_cast<LV2_Descriptor_Function>(dlsym(binary, "lv2_descriptor"));
    descriptor = entry ? entry(0) : nullptr;
    if (!descriptor) throw std::runtime_error("no descriptor at index 0");
    const std::size_t slash = library.find_last_of('/');
    bundle = slash == std::string::npos ? std::string("./") : library.substr(0, slash + 1);
    return {"LV2", false, false, false, false, true, [] { return std::make_unique<Lv2Plugin>(); }};
}

}  // namespace soak
