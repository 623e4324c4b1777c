// The host-level checks of Quellane.dll, as a console program for Windows:
// loads the DLL as a host does and checks its record, dispatcher, texts,
// chunk and audio, the audio against the native build's expected output.
// Usage: windows_host_checks PLUGIN.dll AUDIO_CASES [--x87-control-word WORD]
// The control word, if given, is set before the DLL is loaded and taken by
// every audio thread; without it they all keep the program's default.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio_cases.h"
#include "check_runner.h"
#include "host_checks.h"
#include "load_plugin_windows.h"
#include "x87_control_word.h"

namespace {

using checks::Check;
using checks::Findings;

bool parseWord(const char* text, uint16_t& word) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    word = static_cast<uint16_t>(value);
    return end && *end == '\0' && end != text && value <= 0xFFFF;
}

void append(std::vector<Check>& to, const std::vector<Check>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

int main(int argc, char** argv) {
    const bool withWord = argc == 5 && std::strcmp(argv[3], "--x87-control-word") == 0;
    uint16_t controlWord = testhost::x87ControlWord();
    if (!(argc == 3 || withWord) || (withWord && !parseWord(argv[4], controlWord))) {
        std::fprintf(stderr, "usage: %s PLUGIN.dll AUDIO_CASES [--x87-control-word WORD]\n",
                     argv[0]);
        return 2;
    }
    if (withWord) testhost::setX87ControlWord(controlWord);
    std::printf("x87 control word 0x%04X\n", testhost::x87ControlWord());

    const std::string loadError = testhost::loadPlugin(argv[1]);
    std::vector<audiocases::Scenario> scenarios;
    FILE* file = std::fopen(argv[2], "rb");
    const bool casesRead = file && audiocases::read(file, scenarios);
    if (file) std::fclose(file);

    std::vector<Check> all = {
        {"loads_the_dll", [&](Findings& f) { f.expect(loadError.empty(), loadError); }},
        {"reads_the_audio_cases",
         [&](Findings& f) { f.expect(casesRead && !scenarios.empty(), "cannot read " + std::string(argv[2])); }},
    };
    append(all, testhost::recordChecks());
    append(all, testhost::textChecks());
    append(all, testhost::chunkChecks());
    append(all, testhost::audioChecks(scenarios, controlWord));
    return checks::runAll(all);
}
