// The VST 2.4 library through VSTPluginMain, with the shared test host
// (tests/hosts/vst2). Changes are setParameter calls between blocks; the
// state is the chunk.

#include <cstring>
#include <stdexcept>

#include "plugin_host.h"
#include "plugin_loader.h"
#include "host_requests.h"
#include "soak_plugin.h"

namespace soak {
namespace {

// Each call goes straight to the effect without a lock, so callers must keep blocks and restores
// apart, as the soak does with its audio mutex.
class Vst2Plugin final : public Plugin {
public:
    Vst2Plugin() {
        effect.dispatch(effOpen);
        effect.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
        // Set while the mains are still off; no scheduled block exceeds kMostFrames.
        effect.dispatch(effSetBlockSize, 0, kMostFrames);
        effect.dispatch(effMainsChanged, 0, 1);
    }
    // Runs before the effect member is destroyed, so processing is switched off first.
    ~Vst2Plugin() override { effect.dispatch(effMainsChanged, 0, 0); }

    bool process(const BlockCall& block, const Channels& c) override {
        AEffect* record = effect.record();
        // Offsets are ignored, being 0 for this format. Order matters: if one parameter changes
        // twice, the last value wins, as in runBlock's inForce.
        for (uint32_t i = 0; i < block.changeCount; ++i) {
            record->setParameter(record, static_cast<int32_t>(block.changes[i].param),
                                 static_cast<float>(block.changes[i].value));
        }
        const auto frames = static_cast<int32_t>(block.frames);
        if (block.wide) {
            double* in[2] = {c.in64[0], c.in64[1]};
            double* out[2] = {c.out64[0], c.out64[1]};
            record->processDoubleReplacing(record, in, out, frames);
        } else {
            float* in[2] = {c.in32[0], c.in32[1]};
            float* out[2] = {c.out32[0], c.out32[1]};
            record->processReplacing(record, in, out, frames);
        }
        return true;
    }

    bool save(StateBytes& bytes) override {
        const std::vector<unsigned char> chunk = testhost::saveChunk(effect);
        // Checked before the copy, which would otherwise read past the end of a shorter chunk.
        if (chunk.size() != bytes.size()) return false;
        std::memcpy(bytes.data(), chunk.data(), bytes.size());
        return true;
    }

    bool restore(const StateBytes& bytes) override {
        testhost::restore(effect, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        return true;
    }

private:
    testhost::Effect effect;
};

}  // namespace

Format vst2Format(const std::string& library) {
    const std::string error = testhost::loadPlugin(library.c_str());
    if (!error.empty()) throw std::runtime_error(error);
    // In order: 64-bit path, sample size free to switch between blocks, changes only between
    // blocks (one or two, at offset 0), saves allowed during processing, and restores that may
    // carry NaN or out-of-range values.
    return {"VST 2.4", true, false, false, true, false, [] { return std::make_unique<Vst2Plugin>(); }};
}

}  // namespace soak
