#pragma once
// Runs a built program as a user would from a shell, and collects what it
// printed and how it ended.

#include <string>
#include <utility>
#include <vector>

namespace rendertest {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;  // on a terminal run: everything the terminal showed
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Where the program's standard output goes.
enum class Stdout {
    Captured,    // a file, read back into ToolRun::out
    FullDevice,  // /dev/full: every write fails with ENOSPC
    Closed,      // no descriptor 1 at all
    ClosedPipe,  // a pipe whose reading end is closed: writes raise SIGPIPE
};

struct RunSetup {
    Environment environment;
    Stdout output = Stdout::Captured;
    long fileSizeLimit = 0;  // RLIMIT_FSIZE in bytes, when not 0
};

// stdout and stderr go to files, as in a script.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const Environment& environment = {});
ToolRun runToolWith(const std::string& program, const std::vector<std::string>& args,
                    const RunSetup& setup);

// stdout and stderr on a pseudo-terminal, as in an interactive shell.
ToolRun runToolOnTerminal(const std::string& program, const std::vector<std::string>& args);

// The number of lines in a text, counting a last line without its newline.
int lineCount(const std::string& text);

}  // namespace rendertest
