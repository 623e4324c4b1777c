#pragma once
// The CLAP test host's checks, by subject, each run against the library that
// main loaded, through clap_entry alone.

#include <vector>

#include "check_runner.h"

namespace claphost {

std::vector<checks::Check> entryChecks();
std::vector<checks::Check> extensionChecks();
std::vector<checks::Check> parameterChecks();
std::vector<checks::Check> stateChecks();
std::vector<checks::Check> audioChecks();
std::vector<checks::Check> concurrencyChecks();

}  // namespace claphost
