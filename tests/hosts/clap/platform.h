#pragma once
// What the CLAP test host needs from the system, the one part that differs
// between Linux and Windows: loading the library. Threads of their own come
// from testhost's onFreshThread.

#include <string>

#include "abi/clap/entry.h"
#include "tests/hosts/vst2/fresh_thread.h"

namespace claphost {

// Loads the library for the whole run and answers its clap_entry, or null
// with the reason in error.
const clap::PluginEntry* loadEntry(const char* path, std::string& error);

using testhost::onFreshThread;

}  // namespace claphost
