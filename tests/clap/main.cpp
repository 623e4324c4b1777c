// The CLAP test host: loads a CLAP library as a host does, through its
// clap_entry alone, and checks the factory, the descriptor, every extension,
// the state through awkward streams and the audio, bit for bit against the
// dsp kernel. Prints a line a check and "N passed, M failed".
// Usage: clap_host_checks PLUGIN.clap

#include <cstdio>
#include <string>
#include <vector>

#include "check_runner.h"
#include "host_checks.h"
#include "platform.h"
#include "test_host.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PLUGIN.clap\n", argv[0]);
        return 2;
    }
    std::string error;
    const clap::PluginEntry* entry = claphost::loadEntry(argv[1], error);
    if (!entry) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    claphost::setEntry(entry);

    std::vector<checks::Check> all;
    for (const auto& more : {claphost::entryChecks(), claphost::extensionChecks(),
                             claphost::parameterChecks(), claphost::stateChecks(),
                             claphost::audioChecks(), claphost::concurrencyChecks()}) {
        all.insert(all.end(), more.begin(), more.end());
    }
    return checks::runAll(all);
}
