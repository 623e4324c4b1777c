/*
 * Collects what each check finds wrong as lines of text and turns the collection into a report and
 * an exit code. runAll gives every check a fresh Findings, so one check's failures cannot leak
 * into the next, and a check passes exactly when its list stays empty.
 */
#include "check_runner.h"

#include <cstdio>
#include <exception>

namespace checks {

void Findings::expect(bool ok, const std::string& what) {
    if (!ok) found.push_back(what);
}

void Findings::expectEqual(long long actual, long long wanted, const std::string& what) {
    if (actual != wanted) {
        found.push_back(what + ": " + std::to_string(actual) + ", wanted " + std::to_string(wanted));
    }
}

void Findings::expectEqual(const std::string& actual, const std::string& wanted,
                           const std::string& what) {
    if (actual != wanted) {
        found.push_back(what + ": \"" + escaped(actual) + "\", wanted \"" + escaped(wanted) + "\"");
    }
}

void Findings::expectEqualFloat(float actual, float wanted, const std::string& what) {
    if (!(actual == wanted)) {
        char text[96];
        // Nine significant digits tell any two different finite floats apart, so unequal values do
        // not print alike.
        std::snprintf(text, sizeof text, ": %.9g, wanted %.9g", static_cast<double>(actual),
                      static_cast<double>(wanted));
        found.push_back(what + text);
    }
}

int runAll(const std::vector<Check>& checks) {
    int passed = 0, failed = 0;
    for (const Check& check : checks) {
        Findings findings;
        try {
            check.run(findings);
        } catch (const std::exception& e) {
            // An exception derived from std::exception becomes a finding beside those already
            // collected, and the remaining checks still run.
            findings.expect(false, std::string("threw: ") + e.what());
        }
        if (findings.failures().empty()) {
            ++passed;
            std::printf("ok   %s\n", check.name.c_str());
        } else {
            ++failed;
            std::printf("FAIL %s\n", check.name.c_str());
            for (const std::string& f : findings.failures()) std::printf("     %s\n", f.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}

}  // namespace checks
