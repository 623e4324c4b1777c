// The kernel identity checks and the golden blocks, as a console program for
// a target without GoogleTest (Windows under Wine, 64-bit ARM under qemu):
// every kernel the build has against the plain form, bit for bit, and the
// plain form against the independent model.

#include <cstdio>

#include "dsp/vector/width_kernels.h"
#include "tests/hosts/console/console_runner.h"

int main() {
    std::printf("processWidth runs the %s kernel\n", dsp::activeWidthKernel().name);
    return checks::runAll();
}
