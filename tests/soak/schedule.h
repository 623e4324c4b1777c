#pragma once
// What an instance is asked to do, block after block, drawn from its seed:
// block sizes from 0 to kMostFrames (short ones and whole ones often, as
// hosts' loop points and buffer sizes make them), the sample size, buffers
// in place or apart, the input's kind, and parameter changes.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "soak_log.h"
#include "soak_plugin.h"
#include "soak_random.h"
#include "soak_signal.h"

namespace soak {

class Schedule {
public:
    Schedule(uint64_t seed, const Format& format_) : r(seed), format(format_) {
        wide = format.wide && r.chance(2);
    }

    // How many blocks the instance lives for.
    uint32_t lifetime() { return 64 + r.below(2048); }

    // The next block; its changes are appended to changes.
    Step nextBlock(std::vector<Change>& changes) {
        Step step;
        const uint32_t pick = r.below(100);
        step.frames = pick < 3 ? 0 : pick < 25 ? 1 + r.below(64) : pick < 30 ? kMostFrames : 1 + r.below(kMostFrames);
        if (format.wide && !format.sampleSizePerInstance && r.chance(32)) wide = !wide;
        step.wide = wide;
        step.inPlace = r.chance(2);
        step.signal = static_cast<uint8_t>(r.below(kSignalKinds));
        step.inputSeed = r.next();
        step.firstChange = static_cast<uint32_t>(changes.size());
        if (r.chance(2)) {
            const uint32_t count = format.changesInBlock ? 1 + r.below(8) : 1 + r.below(2);
            uint32_t offsets[8];
            for (uint32_t i = 0; i < count; ++i) {
                offsets[i] = format.changesInBlock && step.frames > 0 ? r.below(step.frames) : 0;
            }
            std::sort(offsets, offsets + count);
            for (uint32_t i = 0; i < count; ++i) {
                const double value = r.chance(16) ? static_cast<double>(r.below(2)) : r.unit();
                changes.push_back({offsets[i], r.below(kParameters), value});
            }
            step.changeCount = count;
        }
        return step;
    }

private:
    Random r;
    const Format& format;
    bool wide;
};

}  // namespace soak
