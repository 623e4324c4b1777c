/*
 * Forks a child to run the work and carries its answer back over a pipe as one framed message. The
 * parent reads to the end of the pipe, then collects the exit status, and judges the two together.
 * A short message counts as unfinished work, a whole one with a bad status as a process that
 * failed afterwards, and the tag tells an answer from an exception's text.
 */
#include "child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>

#include "crash_report.h"

namespace validation {

namespace {

// The child's answer: a tag byte, its length, then its bytes. A child that
// ends before writing all of it did not complete its work.
constexpr char kAnswered = 'A';
constexpr char kThrew = 'E';

bool writeAll(int descriptor, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t count = write(descriptor, bytes, size);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

std::string readAll(int descriptor) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(count));
    }
}

// Leaves by _exit, so the child runs neither the exit handlers nor the static destructors it
// inherited from the parent.
[[noreturn]] void answer(int descriptor, char tag, const std::string& text) {
    const uint64_t size = text.size();
    const bool written = writeAll(descriptor, &tag, 1) && writeAll(descriptor, &size, sizeof size) &&
                         writeAll(descriptor, text.data(), text.size());
    _exit(written ? 0 : 1);
}

// Used when no whole answer came, so even exit status 0 is a failure here: a plug-in calling
// exit(0) is reported with that status.
std::string howItEnded(int status) {
    if (WIFSIGNALED(status)) {
        return std::string("the plug-in crashed (") + fatalSignalName(WTERMSIG(status)) + ")";
    }
    return "the plug-in ended the process (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
}

}  // namespace

ChildResult runInChild(const std::function<std::string()>& work) {
    ChildResult result;
    int channel[2];
    if (pipe(channel) != 0) {
        result.failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    // Text still buffered here would be copied into the child and printed twice if the plug-in
    // calls exit there.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        result.failure = std::string("cannot fork: ") + std::strerror(errno);
        close(channel[0]);
        close(channel[1]);
        return result;
    }
    if (child == 0) {
        close(channel[0]);
        stopReportingCrashes();  // the parent reports how this child ended
        try {
            answer(channel[1], kAnswered, work());
        } catch (const std::exception& e) {
            answer(channel[1], kThrew, e.what());
        }
    }
    // While the parent holds a write end, readAll would never see the end of the pipe.
    close(channel[1]);
    // Read before waiting: a child whose answer overfills the pipe blocks in write until someone
    // reads, and waitpid would then never return.
    const std::string bytes = readAll(channel[0]);
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    uint64_t size = 0;
    const size_t header = 1 + sizeof size;
    if (bytes.size() >= header) std::memcpy(&size, bytes.data() + 1, sizeof size);
    // The tag and the 8-byte length make a 9-byte header; the answer "Pok" arrives as 12 bytes,
    // and 12 - 9 matches the length 3.
    const bool whole = bytes.size() >= header && bytes.size() - header == size;
    if (!whole) {
        result.failure = howItEnded(status);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // The work was done, but something in the process (valgrind, say)
        // found fault with it on the way out.
        result.output = bytes.substr(header);
        result.failure = "its process then ended with status " +
                         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    } else if (bytes[0] == kThrew) {
        result.failure = bytes.substr(header);
    } else {
        result.completed = true;
        result.output = bytes.substr(header);
    }
    return result;
}

}  // namespace validation
