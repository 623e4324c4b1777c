#pragma once
// A plug-in that crashes ends the validation host too; before it goes, the
// host says which check it was running, as the check's own FAIL line.

namespace validation {

// Reports a fatal signal during `check` (a name that outlives the check) as
// "FAIL check: ..." and exits with status 1.
void reportCrashesDuring(const char* check);

}  // namespace validation
