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
        // Nothing has been set on this new effect, so its current value is taken as the default.
        r.parameters.push_back({askText(effect, effGetParamName, i), testhost::parameter(effect, i)});
    }
    return r;
}

std::vector<std::string> texts(const std::vector<float>& values) {
    testhost::Effect effect;
    std::vector<std::string> shown;
    for (int32_t i = 0; i < effect->numParams; ++i) {
        for (float value : values) {
            // The display request carries no value and shows the parameter's present one, so each
            // value has to be set before its text is asked for.
            effect->setParameter(effect.record(), i, value);
            shown.push_back(askText(effect, effGetParamDisplay, i));
        }
    }
    return shown;
}

// The format's request for it is effString2Parameter.
std::string readText(const char* text) {
    testhost::Effect effect;
    // The dispatcher takes a pointer to writable memory, so the text goes in as a copy.
    std::string copy = text;
    // The request has no place for a resulting number, so the value is read before and after. An
    // unchanged value counts as untouched, which matters only when the effect answers 0: "refused"
    // if nothing moved, "refused, yet wrote" and the number if it did.
    const float before = testhost::parameter(effect, 1);
    const intptr_t answer = effect.dispatch(effString2Parameter, 1, 0, &copy[0]);
    const float after = testhost::parameter(effect, 1);
    return textAnswer(answer != 0, after, after == before);
}

Rendered render(const Block& in, const std::vector<Settings>& calls) {
    Rendered r{{std::vector<float>(in.left.size()), std::vector<float>(in.right.size())}, {}};
    std::thread([&] {
        testhost::Effect effect;
        const size_t frames = in.left.size();
        for (size_t i = 0; i < calls.size(); ++i) {
            const size_t start = callStart(i, calls.size(), frames);
            // setParameter has no frame offset, so both values are set before the call whose slice
            // they belong to.
            effect->setParameter(effect.record(), 0, calls[i].soar);
            effect->setParameter(effect.record(), 1, calls[i].unWide);
            float* inputs[] = {const_cast<float*>(in.left.data()) + start, const_cast<float*>(in.right.data()) + start};
            float* outputs[] = {r.out.left.data() + start, r.out.right.data() + start};
            // The length is the distance to the next start: 1024 frames in two calls give 0 and
            // 512, each 512 long; in three they give 0, 341 and 682, with lengths 341, 341 and
            // 342.
            effect->processReplacing(effect.record(), inputs, outputs,
                                     static_cast<int32_t>(callStart(i + 1, calls.size(), frames) - start));
        }
        // Read inside the thread, while the effect still exists.
        r.values = {testhost::parameter(effect, 0), testhost::parameter(effect, 1)};
    }).join();
    return r;
}

}  // namespace

FormatView vst2View() { return {"VST 2.4", reported, texts, readText, render}; }

}  // namespace formats
