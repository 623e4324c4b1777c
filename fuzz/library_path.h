#pragma once
// The plug-in library a fuzz target loads: the one built beside it, or the
// one QUELLANE_FUZZ_LIBRARY names (the oracle's fixture, built apart).

#include <cstdlib>

namespace fuzz {

inline const char* libraryPath(const char* built) {
    const char* chosen = std::getenv("QUELLANE_FUZZ_LIBRARY");
    return chosen && *chosen ? chosen : built;
}

}  // namespace fuzz
