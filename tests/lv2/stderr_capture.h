#pragma once
// Collects what the process writes on stderr (file descriptor 2) while it
// lives, such as the warnings lilv prints, and gives it back as text.

#include <string>

namespace lv2test {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture (once) and answers what was written meanwhile.
    std::string finish();

private:
    int saved_ = -1;
    int file_ = -1;
};

}  // namespace lv2test
