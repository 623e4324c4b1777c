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
};

struct Check {
    const char* name;
    Outcome (*run)(const LoadedPlugin& plugin);
};

const std::vector<Check>& allChecks();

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
