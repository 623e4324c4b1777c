// The VST 3 test host: loads a module as hosts do (the platform's loader,
// the entry call, GetPluginFactory) and runs the checks through its factory.
// Usage: vst3_host_checks MODULE_BINARY [--audio-cases FILE]   Quellane's checks
//        vst3_host_checks --any MODULE_BINARY                   what any module must answer
// Prints a line a check and "N passed, M failed"; exits non-zero on a failure.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host_checks.h"

namespace vst3checks {

vst3host::LoadedModule& loaded() {
    static vst3host::LoadedModule module;
    return module;
}

std::vector<void*> expectInterfaces(checks::Findings& f, vst3::FUnknown& object,
                                    const std::vector<InterfaceCase>& cases) {
    std::vector<void*> given;
    for (const InterfaceCase& c : cases) {
        void* obj = &f;  // must be overwritten
        const vst3::tresult answer = object.queryInterface(c.id, &obj);
        f.expectEqual(answer, c.answered ? vst3::kResultOk : vst3::kNoInterface,
                      std::string("queryInterface ") + c.name);
        f.expect(c.answered == (obj != nullptr), std::string("the pointer stored for ") + c.name);
        given.push_back(answer == vst3::kResultOk ? obj : nullptr);
        if (answer == vst3::kResultOk && obj) static_cast<vst3::FUnknown*>(obj)->release();
    }
    return given;
}

}  // namespace vst3checks

namespace {

void append(std::vector<checks::Check>& to, const std::vector<checks::Check>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

int main(int argc, char** argv) {
    const bool any = argc == 3 && std::strcmp(argv[1], "--any") == 0;
    const bool withCases = argc == 4 && std::strcmp(argv[2], "--audio-cases") == 0;
    if (!(argc == 2 || any || withCases)) {
        std::fprintf(stderr, "usage: %s MODULE_BINARY [--audio-cases FILE] | --any MODULE_BINARY\n", argv[0]);
        return 2;
    }
    vst3host::LoadedModule& module = vst3checks::loaded();
    const std::string error = module.open(argv[any ? 2 : 1]);

    std::vector<checks::Check> all = {
        {"loads_the_module", [&](checks::Findings& f) { f.expect(error.empty(), error); }},
    };
    if (error.empty()) {
        if (any) {
            append(all, vst3checks::thirdPartyChecks());
        } else {
            append(all, vst3checks::factoryChecks());
            append(all, vst3checks::componentChecks());
            append(all, vst3checks::parameterChecks());
            append(all, vst3checks::stateChecks());
            append(all, vst3checks::audioChecks());
            if (withCases) append(all, vst3checks::audioCaseChecks(argv[3]));
        }
    }
    all.push_back({"unloads_the_module", [&](checks::Findings& f) {
                       const uint32_t left = module.factory.reset();
                       f.expect(left == 0 || any, "the factory's count after the last release: " +
                                                      std::to_string(left));
                       f.expect(module.module.close(), "the module's exit call answered false");
                   }});
    return checks::runAll(all);
}
