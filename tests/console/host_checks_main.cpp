// The host-level checks of a cross-built plug-in, as a console program for
// a target without GoogleTest (Windows under Wine, 64-bit ARM under qemu):
// loads the library as a host does and runs the record, dispatcher, text,
// chunk and audio checks that the native build runs under GoogleTest, the
// audio against the native build's expected output.
// Usage: host_checks PLUGIN AUDIO_CASES [--x87-control-word WORD]
// The x87 control word (x86 only), if given, is set before the library is
// loaded and taken by every audio thread; without it they all keep the
// program's default.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio_cases.h"
#include "fresh_thread.h"
#include "play_scenario.h"
#include "plugin_loader.h"
#include "tests/hosts/console/check.h"

#if defined(__i386__) || defined(__x86_64__)
#include "x87_control_word.h"
#define QUELLANE_HAS_X87 1
#endif

namespace {

bool parseWord(const char* text, uint16_t& word) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    word = static_cast<uint16_t>(value);
    return end && *end == '\0' && end != text && value <= 0xFFFF;
}

}  // namespace

int main(int argc, char** argv) {
    const bool withWord = argc == 5 && std::strcmp(argv[3], "--x87-control-word") == 0;
    uint16_t controlWord = 0;
    if (!(argc == 3 || withWord) || (withWord && !parseWord(argv[4], controlWord))) {
        std::fprintf(stderr, "usage: %s PLUGIN AUDIO_CASES [--x87-control-word WORD]\n", argv[0]);
        return 2;
    }
#if QUELLANE_HAS_X87
    if (withWord) {
        testhost::setX87ControlWord(controlWord);
    } else {
        controlWord = testhost::x87ControlWord();
    }
    std::printf("x87 control word 0x%04X\n", testhost::x87ControlWord());
#else
    if (withWord) {
        std::fprintf(stderr, "%s: this CPU has no x87 control word\n", argv[0]);
        return 2;
    }
#endif

    const std::string loadError = testhost::loadPlugin(argv[1]);
    std::vector<audiocases::Scenario> scenarios;
    FILE* file = std::fopen(argv[2], "rb");
    const bool casesRead = file && audiocases::read(file, scenarios);
    if (file) std::fclose(file);

    if (!loadError.empty() || !casesRead || scenarios.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0],
                     !loadError.empty() ? loadError.c_str() : "cannot read the audio cases");
        return 1;
    }
    for (const audiocases::Scenario& scenario : scenarios) {
        const audiocases::Scenario* s = &scenario;
        checks::add("Audio/PlaysAsTheKernelComputes/" + checks::identifier(scenario.name), [=] {
            testhost::onFreshThread([=] {
#if QUELLANE_HAS_X87
                testhost::setX87ControlWord(controlWord);
#endif
                testhost::playScenario(*s);
#if QUELLANE_HAS_X87
                CHECK_EQ(testhost::x87ControlWord(), controlWord)
                    << "x87 control word after the blocks";
#endif
            });
        });
    }
    return checks::runAll();
}
