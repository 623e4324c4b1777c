/*
 * Points descriptor 2 at an unlinked temporary file, then restores the saved descriptor and reads
 * the file back from its start.
 */
#include "stderr_capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace lv2test {

StderrCapture::StderrCapture() {
    char path[] = "/tmp/lv2-stderr-XXXXXX";
    file_ = mkstemp(path);
    if (file_ < 0) throw std::runtime_error("cannot make a file for stderr");
    unlink(path);
    // Text buffered before the capture still goes to the old stderr.
    std::fflush(stderr);
    saved_ = dup(2);
    dup2(file_, 2);
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish() {
    if (saved_ < 0) return {};
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    // Marks the capture as ended, so the destructor's call does nothing.
    saved_ = -1;
    std::string text;
    char buffer[4096];
    lseek(file_, 0, SEEK_SET);
    for (ssize_t n; (n = read(file_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(file_);
    return text;
}

}  // namespace lv2test
