/*
 * Collects checks in a list and runs them one at a time, turning what each reports into a printed
 * line and a total. runAll points running at a fresh record for each check, and Failure and Skip
 * write into that record while the check executes. Outside a check the pointer is null and their
 * reports are dropped.
 */
#include "console_runner.h"

#include <cstdio>
#include <exception>

namespace checks {

namespace {

struct Added {
    std::string name;
    std::function<void()> run;
};

// The list is built on first use, so add works from another source file's static initializers,
// whatever order those run in.
std::vector<Added>& added() {
    static std::vector<Added> list;
    return list;
}

// What the running check found; the runner runs one at a time, and a check
// that starts a thread waits for it.
struct Running {
    std::vector<std::string> failures;
    bool fatal = false;
    bool skipped = false;
    std::string skipReason;
};
Running* running = nullptr;

}  // namespace

bool add(const std::string& name, std::function<void()> run) {
    added().push_back({name, std::move(run)});
    return true;
}

bool hasFatalFailure() { return running && running->fatal; }

void Failure::operator=(const Message& message) const {
    if (!running) return;
    std::string text = std::string(file_) + ":" + std::to_string(line_) + ": " + what_;
    const std::string more = message.str();
    if (!more.empty()) text += " (" + more + ")";
    running->failures.push_back(text);
    running->fatal = running->fatal || fatal_;
}

void Skip::operator=(const Message& message) const {
    if (!running) return;
    running->skipped = true;
    running->skipReason = message.str();
}

int runAll() {
    int passed = 0, failed = 0, skipped = 0;
    for (const Added& check : added()) {
        Running findings;
        running = &findings;
        try {
            check.run();
        } catch (const std::exception& e) {
            // An exception counts as a failure of this check alone, and the loop goes on to the
            // next.
            findings.failures.push_back(std::string("threw: ") + e.what());
        }
        running = nullptr;
        // A failure outranks a skip: a check that records one and then skips counts as failed.
        if (!findings.failures.empty()) {
            ++failed;
            std::printf("FAIL %s\n", check.name.c_str());
            for (const std::string& f : findings.failures) std::printf("     %s\n", f.c_str());
        } else if (findings.skipped) {
            ++skipped;
            std::printf("skip %s: %s\n", check.name.c_str(), findings.skipReason.c_str());
        } else {
            ++passed;
            std::printf("ok   %s\n", check.name.c_str());
        }
        std::fflush(stdout);  // a check that hangs shows where
    }
    std::printf("%d passed, %d failed, %d skipped\n", passed, failed, skipped);
    std::fflush(stdout);
    // At least one check must pass: 0 passed, 0 failed, 3 skipped exits with 1.
    return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace checks
