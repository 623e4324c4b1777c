/*
 * Turns a fatal signal in this process into a FAIL line on standard output. reportCrashesDuring
 * stores the stage and installs the handler, which writes the line piece by piece and exits.
 * stopReportingCrashes puts the default actions back, so that a forked child dies by the signal
 * itself and its parent can read it from the wait status.
 */
#include "crash_report.h"

#include <signal.h>
#include <initializer_list>
#include <string.h>
#include <unistd.h>

namespace validation {

namespace {

const char* volatile currentStage = "load";
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void write(const char* text) {
    ssize_t ignored = ::write(STDOUT_FILENO, text, strlen(text));
    (void)ignored;
}

// Only async-signal-safe calls from here on.
void onFatalSignal(int signal) {
    write("FAIL ");
    write(currentStage);
    write(": the plug-in crashed (");
    write(fatalSignalName(signal));
    write(")\n");
    _exit(1);
}

void handleFatalSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals) {
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

const char* fatalSignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGKILL: return "SIGKILL";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
    }
}

void reportCrashesDuring(const char* stage) {
    // Stored before the handlers go in, so that a signal arriving at once already finds the right
    // name.
    currentStage = stage;
    handleFatalSignals(onFatalSignal);
}

void stopReportingCrashes() { handleFatalSignals(SIG_DFL); }

}  // namespace validation
