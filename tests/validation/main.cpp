// vst2-validate: loads any VST 2.4 library given on the command line and
// puts it through what hosts do to plug-ins, check by check.
//
//   vst2-validate [--only CHECK]... LIBRARY.so
//
// Prints one line per check and a summary; exits 1 when any check fails.

#include <cstdio>
#include <cstring>
#include <exception>
#include <set>
#include <string>

#include "checks.h"
#include "crash_report.h"
#include "loaded_plugin.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: vst2-validate [--only CHECK]... LIBRARY.so\nchecks:");
    for (const auto& check : validation::allChecks()) std::fprintf(stderr, " %s", check.name);
    std::fprintf(stderr, "\n");
    // Status 2 keeps a wrong command line apart from a failed check, which gives 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::set<std::string> only;
    const char* library = nullptr;
    for (int i = 1; i < argc; ++i) {
        // A trailing --only has no name after it and falls through to usage, as do a second
        // library and unknown options.
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only.insert(argv[++i]);
        } else if (!library && argv[i][0] != '-') {
            library = argv[i];
        } else {
            return usage();
        }
    }
    if (!library) return usage();
    // Names are checked before the library loads. A misspelled one would otherwise match no check
    // and end as "0 of 0" with status 0.
    for (const std::string& name : only) {
        bool known = false;
        for (const auto& check : validation::allChecks()) known = known || name == check.name;
        if (!known) return usage();
    }

    // Set before the constructor, so that a crash while loading is reported under "load".
    validation::reportCrashesDuring("load");
    try {
        const validation::LoadedPlugin plugin(library);
        int passed = 0, failed = 0;
        for (const auto& check : validation::allChecks()) {
            if (!only.empty() && !only.count(check.name)) continue;
            validation::Outcome outcome;
            validation::reportCrashesDuring(check.name);
            // An exception fails this check alone and the loop goes on; the outer catch reports a
            // library that cannot be loaded.
            try {
                outcome = check.run(plugin);
            } catch (const std::exception& e) {
                outcome = {false, e.what()};
            }
            std::printf("%s %s: %s\n", outcome.passed ? "PASS" : "FAIL", check.name,
                        outcome.detail.c_str());
            // The crash handler writes straight to the descriptor and leaves through _exit, so
            // lines still in the stdio buffer would be lost.
            std::fflush(stdout);
            (outcome.passed ? passed : failed) += 1;
        }
        std::printf("%s: %d of %d checks passed\n", library, passed, passed + failed);
        return failed ? 1 : 0;
    } catch (const std::exception& e) {
        std::printf("FAIL load: %s\n", e.what());
        return 1;
    }
}
