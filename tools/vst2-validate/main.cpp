// vst2-validate: loads any VST 2.4 library given on the command line and
// puts it through what hosts do to plug-ins, check by check.
//
//   vst2-validate [--only CHECK]... LIBRARY.so
//
// Prints one line per check and a summary; exits 1 when any check fails or
// could not be run. The record's entries are checked first, and always.

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <string>

#include "checks.h"
#include "child_process.h"
#include "crash_report.h"
#include "loaded_plugin.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: vst2-validate [--only CHECK]... LIBRARY.so\nchecks:");
    for (const auto& check : validation::allChecks()) std::fprintf(stderr, " %s", check.name);
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::set<std::string> only;
    const char* library = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only.insert(argv[++i]);
        } else if (!library && argv[i][0] != '-') {
            library = argv[i];
        } else {
            return usage();
        }
    }
    if (!library) return usage();
    for (const std::string& name : only) {
        bool known = false;
        for (const auto& check : validation::allChecks()) known = known || name == check.name;
        if (!known) return usage();
    }

    validation::reportCrashesDuring("load");
    std::unique_ptr<validation::LoadedPlugin> plugin;
    try {
        plugin = std::make_unique<validation::LoadedPlugin>(library);
    } catch (const std::exception& e) {
        std::printf("FAIL load: %s\n", e.what());
        return 1;
    }
    // Each check in a child process of its own: a crash or an exit there
    // fails that check only, and the summary always comes.
    int passed = 0, failed = 0, notRun = 0;
    bool recordUsable = true;
    for (const auto& check : validation::allChecks()) {
        if (!only.empty() && !only.count(check.name) && std::strcmp(check.name, "record") != 0) continue;
        validation::Outcome outcome = validation::Outcome::notRun("the record is not usable (see record)");
        if (recordUsable) {
            const validation::ChildResult result = validation::runInChild([&] {
                const validation::Outcome o = check.run(*plugin);
                return std::string(o.ran ? (o.passed ? "P" : "F") : "N") + o.detail;
            });
            if (!result.completed) {
                const std::string answer = result.output.empty() ? "" : result.output.substr(1) + "; ";
                outcome = {false, answer + result.failure};
            } else {
                outcome = {result.output[0] == 'P', result.output.substr(1), result.output[0] != 'N'};
            }
        }
        if (std::strcmp(check.name, "record") == 0) recordUsable = outcome.passed;
        std::printf("%s %s: %s\n", !outcome.ran ? "NOT RUN" : outcome.passed ? "PASS" : "FAIL",
                    check.name, outcome.detail.c_str());
        std::fflush(stdout);
        (!outcome.ran ? notRun : outcome.passed ? passed : failed) += 1;
    }
    std::printf("%s: %d of %d checks passed", library, passed, passed + failed + notRun);
    if (notRun) std::printf(", %d not run", notRun);
    std::printf("\n");
    return failed || notRun ? 1 : 0;
}
