#pragma once
// A plug-in that crashes while it is being loaded ends the validation host
// too; before it goes, the host says so as the load's FAIL line. The checks
// themselves run in child processes (child_process.h).

namespace validation {

// Reports a fatal signal during `stage` (a name that outlives it) as
// "FAIL stage: ..." and exits with status 1.
void reportCrashesDuring(const char* stage);

// Back to the signals' default actions, in a child whose end its parent reports.
void stopReportingCrashes();

// "SIGSEGV" and the like, for the signals a crash raises.
const char* fatalSignalName(int signal);

}  // namespace validation
