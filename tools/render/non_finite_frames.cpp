/*
 * Words the frames counted by NonFiniteFrames as one phrase for a warning.
 */
#include "non_finite_frames.h"

#include <cstdio>

namespace render {

std::string NonFiniteFrames::summary(const std::string& name, int sampleRate) const {
    if (count_ == 0) {
        return "";
    }
    char first[64];
    // Frame 11025 at 44100 Hz gives "0.250 s"; a rate of zero gives "0.000 s" instead of a
    // division by zero.
    std::snprintf(first, sizeof first, "%.3f s", sampleRate > 0 ? static_cast<double>(first_) / sampleRate : 0.0);
    return name + " holds " + std::to_string(count_) + (count_ == 1 ? " frame" : " frames") +
           " with NaN or infinite samples, the first at " + first;
}

}  // namespace render
