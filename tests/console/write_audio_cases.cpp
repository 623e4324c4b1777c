// Writes the audio cases for the test hosts of the cross builds: the
// kernel's output for the test blocks, with the parameters of each block and
// the noise seeds that a fresh thread's instances take, one after the other.
// Usage: write_audio_cases FILE

#include <cstdio>
#include <vector>

#include "audio_cases.h"
#include "audio_plans.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const std::vector<audiocases::Scenario> scenarios = testhost::computeScenarios();
    FILE* file = std::fopen(argv[1], "wb");
    const bool written = file && audiocases::write(file, scenarios);
    if (!file || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
