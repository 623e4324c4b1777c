// The VST 2.4 library through its AEffect record (tests/hosts/vst2).

#include <thread>

#include "format_views.h"
#include "host_requests.h"

namespace formats {
namespace {

// A text request's bytes up to the first NUL: the record pads with them.
std::string askText(const testhost::Effect& effect, int32_t opcode, int32_t index = 0) {
    return testhost::ask(effect, opcode, index).c_str();
}

Reported reported() {
    testhost::Effect effect;
    Reported r{askText(effect, effGetEffectName), askText(effect, effGetVendorString), {}};
    for (int32_t i = 0; i < effect->numParams; ++i) {
        r.parameters.push_back({askText(effect, effGetParamName, i), testhost::parameter(effect, i)});
    }
    return r;
}

std::vector<std::string> texts(const std::vector<float>& values) {
    testhost::Effect effect;
    std::vector<std::string> shown;
    for (int32_t i = 0; i < effect->numParams; ++i) {
        for (float value : values) {
            effect->setParameter(effect.record(), i, value);
            shown.push_back(askText(effect, effGetParamDisplay, i));
        }
    }
    return shown;
}

Block render(const Block& in, Settings settings) {
    Block out{std::vector<float>(in.left.size()), std::vector<float>(in.right.size())};
    std::thread([&] {
        testhost::Effect effect;
        effect->setParameter(effect.record(), 0, settings.soar);
        effect->setParameter(effect.record(), 1, settings.unWide);
        float* inputs[] = {const_cast<float*>(in.left.data()), const_cast<float*>(in.right.data())};
        float* outputs[] = {out.left.data(), out.right.data()};
        effect->processReplacing(effect.record(), inputs, outputs, static_cast<int32_t>(in.left.size()));
    }).join();
    return out;
}

}  // namespace

FormatView vst2View() { return {"VST 2.4", reported, texts, render}; }

}  // namespace formats
