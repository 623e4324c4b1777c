/*
 * Turns a fatal signal into a FAIL line naming the check in progress, then ends the process.
 * reportCrashesDuring stores the name and, on its first call, installs one handler for five
 * signals. The handler reads the stored pointer back, so the text must stay alive.
 */
#include "crash_report.h"

#include <signal.h>
#include <initializer_list>
#include <string.h>
#include <unistd.h>

namespace validation {

namespace {

const char* volatile currentCheck = "load";

void write(const char* text) {
    ssize_t ignored = ::write(STDOUT_FILENO, text, strlen(text));
    (void)ignored;
}

// Only async-signal-safe calls from here on.
void onFatalSignal(int signal) {
    write("FAIL ");
    write(currentCheck);
    write(": the plug-in crashed (");
    write(signal == SIGSEGV ? "SIGSEGV"
          : signal == SIGBUS ? "SIGBUS"
          : signal == SIGFPE ? "SIGFPE"
          : signal == SIGILL ? "SIGILL"
                             : "SIGABRT");
    write(")\n");
    // Unlike exit, this runs no atexit handlers and flushes no stdio buffers, neither of which is
    // async-signal-safe.
    _exit(1);
}

}  // namespace

void reportCrashesDuring(const char* check) {
    currentCheck = check;
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

}  // namespace validation
