// The VST 3 module through its factory (tests/hosts/vst3).

#include <stdexcept>
#include <string>
#include <thread>

#include "format_views.h"
#include "tests/hosts/vst3/module.h"
#include "tests/hosts/vst3/parameter_changes.h"
#include "tests/hosts/vst3/plugin_instance.h"
#include "tests/hosts/vst3/stereo_process.h"
#include "abi/vst3/utf16.h"

namespace formats {
namespace {

// Opens the VST 3 module once and plays the host to it: facts come from the factory, parameters
// and texts from the controller, and audio goes through the processor. Each callback that needs a
// plug-in makes its own Instance, which reaches the shared module through module(). A failure to
// open either one becomes an exception.
vst3host::LoadedModule& module() {
    static vst3host::LoadedModule loaded;
    // The error text is kept as well, so after a failed open each later call throws the same
    // message without trying again.
    static const std::string error = loaded.open(QUELLANE_VST3_PATH);
    if (!error.empty()) throw std::runtime_error(error);
    return loaded;
}

// The module's one audio class, made as hosts make it.
struct Instance : vst3host::PluginInstance {
    Instance() {
        vst3::PClassInfo info{};
        // Class 0 is the one opened here, and reported() takes the plug-in's name from the same
        // entry.
        module().factory->getClassInfo(0, &info);
        const std::string error = open(*module().factory, info.cid);
        if (!error.empty()) throw std::runtime_error(error);
    }
};

std::string ascii(const vst3::char16* text) {
    // Room for 128 characters and a closing NUL.
    char out[129] = {};
    return vst3::utf16ToAscii(text, 128, out, sizeof out) ? out : "(not ASCII)";
}

Reported reported() {
    vst3::PFactoryInfo factory{};
    module().factory->getFactoryInfo(&factory);
    vst3::PClassInfo info{};
    module().factory->getClassInfo(0, &info);
    // The name belongs to the class but the vendor to the factory, hence the two queries.
    Reported r{info.name, factory.vendor, {}};
    Instance instance;
    for (int32_t i = 0; i < instance.controller->getParameterCount(); ++i) {
        vst3::ParameterInfo parameter{};
        instance.controller->getParameterInfo(i, &parameter);
        r.parameters.push_back({ascii(parameter.title), static_cast<float>(parameter.defaultNormalizedValue)});
    }
    return r;
}

std::vector<std::string> texts(const std::vector<float>& values) {
    Instance instance;
    std::vector<std::string> shown;
    for (int32_t i = 0; i < instance.controller->getParameterCount(); ++i) {
        vst3::ParameterInfo parameter{};
        instance.controller->getParameterInfo(i, &parameter);
        for (float value : values) {
            vst3::String128 text = {};
            // Parameters are listed by index but asked about by id, so the id comes from the info
            // just read.
            instance.controller->getParamStringByValue(parameter.id, value, text);
            shown.push_back(ascii(text));
        }
    }
    return shown;
}

// getParamValueByString answers the normalised value; the host then sends it.
std::string readText(const char* text) {
    Instance instance;
    // Widens byte by byte, which is right for ASCII text such as the tests use. The string is also
    // the writable, NUL-terminated buffer that the call takes.
    std::u16string wide(text, text + std::char_traits<char>::length(text));
    // No normalised value can equal this, so finding it unchanged means the controller wrote
    // nothing.
    constexpr double kUntouched = -9.0;
    vst3::ParamValue value = kUntouched;
    const bool accepted = instance.controller->getParamValueByString(1, &wide[0], &value) == vst3::kResultOk;
    return textAnswer(accepted, value, value == kUntouched);
}

Rendered render(const Block& in, const std::vector<Settings>& calls) {
    Rendered r{{std::vector<float>(in.left.size()), std::vector<float>(in.right.size())}, {}};
    std::thread([&] {
        Instance instance;
        const size_t frames = in.left.size();
        vst3host::startProcessing(*instance.component, *instance.processor, vst3::kSample32,
                                  static_cast<int32_t>(frames));
        for (size_t i = 0; i < calls.size(); ++i) {
            const size_t start = callStart(i, calls.size(), frames);
            vst3host::ParameterChanges changes;
            // The parameter comes first here and the frame offset second, the reverse of CLAP's
            // paramValue.
            changes.add(0, 0, calls[i].soar).add(1, 0, calls[i].unWide);
            vst3host::StereoProcess<float> block(
                const_cast<float*>(in.left.data()) + start, const_cast<float*>(in.right.data()) + start,
                r.out.left.data() + start, r.out.right.data() + start,
                static_cast<int32_t>(callStart(i + 1, calls.size(), frames) - start), &changes);
            // The block holds a pointer to changes and addresses within the caller's vectors, so
            // all of them must outlive this run.
            block.run(*instance.processor);
        }
        // Processing stops before the instance is destroyed at the end of the lambda.
        vst3host::stopProcessing(*instance.component, *instance.processor);
        // These come from the controller, although the settings went to the processor with each
        // block.
        r.values = {static_cast<float>(instance.controller->getParamNormalized(0)),
                    static_cast<float>(instance.controller->getParamNormalized(1))};
    }).join();
    return r;
}

}  // namespace

FormatView vst3View() { return {"VST 3", reported, texts, readText, render}; }

}  // namespace formats
