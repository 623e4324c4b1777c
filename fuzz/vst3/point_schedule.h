#pragma once
// The values a VST 3 block's parameter changes put in force, as the plug-in
// must read them. The first queues naming a parameter (null ones and other
// ids skipped) are followed point by point: each point getPoint gives falls
// at its offset limited to the block, or where its queue's point before it
// fell if that is later; at each such frame the points falling there take
// effect queue by queue in the host's order. Queues beyond those take
// effect at the end with their last point. A NaN changes nothing; other
// values are limited to 0..1. A block that processes no audio takes every
// point at once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/reference_oracle.h"
#include "hostile_changes.h"
#include "plugin/vst3/parameter_points.h"

namespace fuzz {

class PointSchedule {
public:
    PointSchedule(const HostileChanges* changes, int32_t frames_) : frames(frames_ > 0 ? frames_ : 0) {
        if (!changes) return;
        int followed = 0;
        bool following = true;
        for (const HostileQueue& q : changes->queues) {
            if (q.missing || q.id >= 2) continue;
            if (followed == quellane::vst3shell::ParameterPoints::kMostFollowedQueues) following = false;
            if (following) {
                ++followed;
                follow(q);
            } else if (!q.points.empty() && !q.points.back().refused) {
                lastOnes.push_back({frames, static_cast<int>(q.id), q.points.back().value});
            }
        }
        // Stable: at one frame, the host's order of queues and of points.
        std::stable_sort(timed.begin(), timed.end(),
                         [](const Change& a, const Change& b) { return a.frame < b.frame; });
        timed.insert(timed.end(), lastOnes.begin(), lastOnes.end());
    }

    // For a block that processes nothing: every change, at once.
    void applyAll(float (&values)[2]) const {
        for (const Change& c : timed) apply(c, values);
    }

    // The pieces of a processed block between the frames where changes
    // fall; values end as they are in force after it.
    std::vector<Piece> pieces(float (&values)[2]) const {
        std::vector<Piece> result;
        size_t next = 0;
        for (int32_t start = 0; start < frames;) {
            while (next < timed.size() && timed[next].frame <= start) apply(timed[next++], values);
            const int32_t end = next < timed.size() && timed[next].frame < frames ? timed[next].frame : frames;
            result.push_back({static_cast<size_t>(start), static_cast<size_t>(end), values[0], values[1]});
            start = end;
        }
        while (next < timed.size()) apply(timed[next++], values);
        return result;
    }

private:
    struct Change {
        int32_t frame;
        int index;
        double value;
    };

    void follow(const HostileQueue& q) {
        int32_t previous = 0;
        for (const OfferedPoint& p : q.points) {
            if (p.refused) continue;
            const int32_t at = p.offset < 0 ? 0 : p.offset > frames ? frames : p.offset;
            previous = at < previous ? previous : at;
            timed.push_back({previous, static_cast<int>(q.id), p.value});
        }
    }

    static void apply(const Change& c, float (&values)[2]) { takeLimited(values[c.index], c.value); }

    int32_t frames;
    std::vector<Change> timed, lastOnes;
};

}  // namespace fuzz
