#pragma once
// The process's resident memory, as the kernel reports it.

#include <cstdint>
#include <fstream>
#include <string>

namespace soak {

// VmRSS in KiB, or -1 where /proc/self/status has none.
inline int64_t residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    }
    return -1;
}

}  // namespace soak
