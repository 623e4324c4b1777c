#include "progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace render {

namespace {
constexpr int64_t kLongFileSeconds = 10;
constexpr int kBarWidth = 40;
}  // namespace

ProgressBar::ProgressBar(int64_t totalFrames, int sampleRate, const char* activity)
    : totalFrames_(totalFrames),
      activity_(activity),
      shown_(isatty(STDERR_FILENO) == 1 && sampleRate > 0 &&
             totalFrames > kLongFileSeconds * sampleRate) {}

ProgressBar::~ProgressBar() {
    if (shown_ && lastPercent_ >= 0) {
        // Clears the bar, leaving the line for whatever comes next.
        std::fprintf(stderr, "\r%*s\r", lineLength_, "");
        std::fflush(stderr);
    }
}

void ProgressBar::update(int64_t framesDone) {
    if (!shown_) {
        return;
    }
    // libsndfile's frame count is a header's claim; the bar never runs past it.
    const int percent = static_cast<int>(std::clamp<int64_t>(framesDone * 100 / totalFrames_, 0, 100));
    if (percent == lastPercent_) {
        return;
    }
    lastPercent_ = percent;
    const int filled = percent * kBarWidth / 100;
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '-');
    lineLength_ = std::fprintf(stderr, "\r%s [%s] %3d%%", activity_, bar.c_str(), percent) - 1;
    std::fflush(stderr);
}

}  // namespace render
