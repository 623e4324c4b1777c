#pragma once
// What the CLAP test host needs from the system, the one part that differs
// between Linux and Windows: loading the library, and running code on a
// thread of its own (whose seed sequence starts afresh).

#include <functional>
#include <string>

#include "clap/entry.h"

namespace claphost {

// Loads the library for the whole run and answers its clap_entry, or null
// with the reason in error.
const clap::PluginEntry* loadEntry(const char* path, std::string& error);

// Runs work on a new thread and waits for it.
void onFreshThread(const std::function<void()>& work);

// Runs other on a new thread while work runs on this one, and waits for both.
void alongside(const std::function<void()>& other, const std::function<void()>& work);

}  // namespace claphost
