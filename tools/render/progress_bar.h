#pragma once
// A progress bar on stderr, drawn only when stderr is a terminal and the
// file is long enough for a wait to be noticed; elsewhere it stays silent.

#include <cstdint>

namespace render {

class ProgressBar {
public:
    // `activity` names the work on the bar: "rendering", "analyzing".
    ProgressBar(int64_t totalFrames, int sampleRate, const char* activity = "rendering");
    ~ProgressBar();

    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void update(int64_t framesDone);

private:
    int64_t totalFrames_;
    const char* activity_;
    bool shown_;
    int lastPercent_ = -1;
    int lineLength_ = 0;  // of the bar as last drawn
};

}  // namespace render
