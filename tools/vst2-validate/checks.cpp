/*
 * Pairs each check's command-line name with its function in one table, built on the first call,
 * that main walks in order for its usage text, its --only names and the run itself.
 */
#include "checks.h"

namespace validation {

const std::vector<Check>& allChecks() {
    static const std::vector<Check> checks = {
        {"record", recordEntries},
        {"open-close", openCloseCycles},
        {"zero-frames-first", zeroFramesFirst},
        {"rates-and-block-sizes", ratesAndBlockSizes},
        {"automation", automation},
        {"aliased-buffers", aliasedBuffers},
        {"state-restore", stateRestore},
        {"foreign-chunk", foreignChunk},
        {"texts-within-buffers", textsWithinBuffers},
        {"no-heap-in-audio", noHeapInAudio},
    };
    return checks;
}

}  // namespace validation
