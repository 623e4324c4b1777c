// quellane-soak: every format's library through its own entry point, many
// instances on many threads for a while, then each replayed and compared.
//
//   quellane-soak [--seconds S] [--instances N] [--threads T] [--state-threads K]
//                 [--seed N] [--growth-kib KIB]
//                 [--vst2 LIB] [--vst3 LIB] [--clap LIB] [--lv2 LIB]
//
// At least one library; the instances are shared among the formats given.
// Exits 0 when every replay matched bit for bit, every state check held and
// resident memory stayed within the bound after warm-up.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "soak_run.h"

namespace {

int usage(const std::string& why) {
    std::cerr << "quellane-soak: " << why
              << "\nusage: quellane-soak [--seconds S] [--instances N] [--threads T] [--state-threads K] [--seed N]"
                 " [--growth-kib KIB] [--vst2 LIB] [--vst3 LIB] [--clap LIB] [--lv2 LIB]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    soak::Settings settings;
    std::vector<soak::Format> formats;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--help") {
                usage("every format's library through its own entry point, replayed");
                return 0;
            }
            if (i + 1 >= argc) return usage(option + " needs a value");
            const std::string value = argv[++i];
            if (option == "--seconds") {
                settings.seconds = std::stod(value);
            } else if (option == "--instances") {
                settings.instances = std::stoi(value);
            } else if (option == "--threads") {
                settings.threads = std::stoi(value);
            } else if (option == "--state-threads") {
                settings.stateThreads = std::stoi(value);
            } else if (option == "--seed") {
                settings.seed = std::stoull(value);
            } else if (option == "--growth-kib") {
                settings.growthKiB = std::stoll(value);
            } else if (option == "--vst2") {
                formats.push_back(soak::vst2Format(value));
            } else if (option == "--vst3") {
                formats.push_back(soak::vst3Format(value));
            } else if (option == "--clap") {
                formats.push_back(soak::clapFormat(value));
            } else if (option == "--lv2") {
                formats.push_back(soak::lv2Format(value));
            } else {
                return usage("unknown option " + option);
            }
        }
    } catch (const std::exception& e) {
        return usage(e.what());
    }
    if (formats.empty()) return usage("no library given");
    if (settings.seconds <= 0 || settings.threads < 1 || settings.stateThreads < 0 ||
        settings.instances < settings.threads) {
        return usage("needs seconds > 0, at least one thread and at least one instance a thread");
    }
    std::cout << "soak: " << settings.seconds << " s, " << settings.instances << " instances in "
              << settings.threads << " threads, " << settings.stateThreads << " state threads, seed "
              << settings.seed << std::endl;
    try {
        return soak::runSoak(formats, settings, std::cout) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& e) {
        std::cerr << "quellane-soak: " << e.what() << "\n";
        return EXIT_FAILURE;
    }
}
