#pragma once
// The checks the validation host makes, each on fresh instances of one
// loaded library, in the order they run.

#include <string>
#include <vector>

#include "loaded_plugin.h"

namespace validation {

struct Outcome {
    bool passed;
    std::string detail;
    bool ran = true;  // false: the check could not exercise anything, which fails the run too

    static Outcome notRun(std::string why) { return {false, std::move(why), false}; }
};

struct Check {
    const char* name;
    Outcome (*run)(const LoadedPlugin& plugin);
};

// The first check is of the record itself; when it fails, the others are not run.
const std::vector<Check>& allChecks();

Outcome recordEntries(const LoadedPlugin& plugin);
Outcome openCloseCycles(const LoadedPlugin& plugin);
Outcome zeroFramesFirst(const LoadedPlugin& plugin);
Outcome ratesAndBlockSizes(const LoadedPlugin& plugin);
Outcome automation(const LoadedPlugin& plugin);
Outcome aliasedBuffers(const LoadedPlugin& plugin);
Outcome stateRestore(const LoadedPlugin& plugin);
Outcome foreignChunk(const LoadedPlugin& plugin);
Outcome textsWithinBuffers(const LoadedPlugin& plugin);
Outcome noHeapInAudio(const LoadedPlugin& plugin);

}  // namespace validation
