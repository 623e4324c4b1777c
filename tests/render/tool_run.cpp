/*
 * Forks and executes a program, then returns its exit code and output as a ToolRun. runToolWith
 * captures output in temporary files, so the parent can wait first and read afterwards, however
 * much the child prints. runToolOnTerminal must read before it waits, since a terminal buffers
 * little and a child blocked on a full one would never end.
 */
#include "tool_run.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rendertest {

namespace {

// The array borrows the strings' storage, so program and args must outlive its use, and execv
// needs the closing null. Program "t" with the argument "-v" gives "t", "-v", null.
std::vector<char*> argumentVector(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

int waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal maps to 128 plus its number, as shells report it: SIGPIPE, 13, gives 141.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string readAll(int descriptor) {
    std::string text;
    char buffer[4096];
    // The child's duplicated descriptor shares this file offset, which its writes moved to the
    // end; without rewinding, nothing would be read.
    lseek(descriptor, 0, SEEK_SET);
    for (;;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count <= 0) {
            return text;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
}

int anonymousFile() {
    char name[] = "/tmp/tool_run.XXXXXX";
    const int descriptor = mkstemp(name);
    if (descriptor < 0) {
        throw std::runtime_error("cannot make a capture file");
    }
    // The nameless file lives on until its last descriptor closes, so there is nothing to delete
    // after a run.
    unlink(name);
    return descriptor;
}

}  // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const Environment& environment) {
    return runToolWith(program, args, RunSetup{environment});
}

ToolRun runToolWith(const std::string& program, const std::vector<std::string>& args,
                    const RunSetup& setup) {
    const int outFile = anonymousFile();
    const int errFile = anonymousFile();
    int closedPipe[2] = {-1, -1};
    if (setup.output == Stdout::ClosedPipe && pipe(closedPipe) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    std::vector<char*> argv = argumentVector(program, args);
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        switch (setup.output) {
        case Stdout::Captured: dup2(outFile, STDOUT_FILENO); break;
        case Stdout::FullDevice: dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); break;
        case Stdout::Closed: close(STDOUT_FILENO); break;
        case Stdout::ClosedPipe:
            // A write raises SIGPIPE only when no reading end is left open, so the child drops its
            // copy here and the parent drops its own after the fork.
            close(closedPipe[0]);
            dup2(closedPipe[1], STDOUT_FILENO);
            break;
        }
        dup2(errFile, STDERR_FILENO);
        for (const auto& [name, value] : setup.environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        if (setup.fileSizeLimit > 0) {
            // Files only: this covers the capture files too, but not a pipe.
            const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit),
                               static_cast<rlim_t>(setup.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // A test runner may ignore SIGPIPE; the tool must meet the default.
        signal(SIGPIPE, SIG_DFL);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. Unlike exit, _exit runs no exit handlers and flushes no
        // stdio buffers copied from the parent.
        _exit(127);
    }
    if (closedPipe[0] >= 0) {
        close(closedPipe[0]);
        close(closedPipe[1]);
    }
    ToolRun run;
    run.exitCode = waitFor(child);
    run.out = readAll(outFile);
    run.err = readAll(errFile);
    close(outFile);
    close(errFile);
    return run;
}

ToolRun runToolOnTerminal(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv = argumentVector(program, args);
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) {
        throw std::runtime_error("cannot open a pseudo-terminal");
    }
    if (child == 0) {
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ToolRun run;
    char buffer[4096];
    for (;;) {
        // Reading fails with EIO once the child has closed its side.
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        if (count > 0) {
            run.err.append(buffer, static_cast<size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(terminal);
    run.exitCode = waitFor(child);
    return run;
}

int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    // An unfinished last line adds one: "a\nb" gives 1 + 1, "a\n" gives 1 and an empty text 0.
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

}  // namespace rendertest
