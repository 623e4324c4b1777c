// The faults scripts/checks/50-validation's memcheck must fail, one a run,
// named by the argument: "leak" loses a block, "overread" reads past one,
// "uninitialised" branches on a value never written; "none" has no fault.
// Each fault sits in a function of its own that the optimiser cannot see
// through, so that a release build keeps it.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int* newBlock() {
    int* volatile block = static_cast<int*>(std::malloc(4 * sizeof(int)));
    return block;
}

[[gnu::noinline]] void loseBlock() {
    int* block = newBlock();
    block[0] = 1;
}

[[gnu::noinline]] int readPast() {
    int* block = newBlock();
    std::memset(block, 0, 4 * sizeof(int));
    const int value = static_cast<volatile int*>(block)[4];
    std::free(block);
    return value;
}

[[gnu::noinline]] int branchOnUnwritten() {
    int* block = newBlock();
    const int value = static_cast<volatile int*>(block)[0] > 0 ? 1 : 2;
    std::free(block);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    const char* fault = argc > 1 ? argv[1] : "none";
    int result = 0;
    if (std::strcmp(fault, "leak") == 0) loseBlock();
    if (std::strcmp(fault, "overread") == 0) result = readPast();
    if (std::strcmp(fault, "uninitialised") == 0) result = branchOnUnwritten();
    if (result == 1) std::puts("one");
    return 0;
}
