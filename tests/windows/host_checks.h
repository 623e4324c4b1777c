#pragma once
// The host-level checks of the loaded DLL, by subject: the same cases the
// Linux tests run against Quellane.so.

#include <cstdint>
#include <vector>

#include "audio_cases.h"
#include "check_runner.h"

namespace testhost {

std::vector<checks::Check> recordChecks();
std::vector<checks::Check> textChecks();
std::vector<checks::Check> chunkChecks();
// Each scenario runs on a fresh thread that first takes the given control word.
std::vector<checks::Check> audioChecks(const std::vector<audiocases::Scenario>& scenarios,
                                       uint16_t controlWord);

}  // namespace testhost
