#pragma once
// A small check runner for a test program that cannot have GoogleTest: a
// table of named checks, one line each, and a closing "N passed, N failed".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/hosts/console/escaped_text.h"

namespace checks {

// What one check found wrong; empty when it passed.
class Findings {
public:
    void expect(bool ok, const std::string& what);
    void expectEqual(long long actual, long long wanted, const std::string& what);
    void expectEqual(const std::string& actual, const std::string& wanted, const std::string& what);
    // Compared with ==, so 0.0 equals -0.0 and a NaN equals nothing.
    void expectEqualFloat(float actual, float wanted, const std::string& what);

    const std::vector<std::string>& failures() const { return found; }

private:
    std::vector<std::string> found;
};

struct Check {
    std::string name;
    std::function<void(Findings&)> run;
};

// Runs the checks in order and prints one line for each, the findings of a
// failed one, and the closing count. Answers the program's exit code.
int runAll(const std::vector<Check>& checks);

}  // namespace checks
