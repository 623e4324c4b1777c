// quellane-render: renders audio files through a VST 2.4 plug-in, as a DAW
// would, and answers questions about the plug-in.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <vector>

#include "command_line.h"
#include "host/default_plugin.h"
#include "host/effect_info.h"
#include "abi/vst2/opcodes.h"
#include "host/parameter_setting.h"
#include "host/plugin_instance.h"
#include "files/program_file.h"
#include "host/render_audio.h"
#include "render_error.h"
#include "files/replacement_file.h"
#include "files/sound_file.h"
#include "report/stereo_report.h"
#include "warning.h"

namespace {

using namespace render;

constexpr float kSampleRateWithoutInput = 44100.0f;

// What the tool prints is its result: a stream that took none of it (a full
// disk, a closed descriptor) fails the run.
void finishStandardOutput() {
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0) {
        throw RenderError(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
}

// A descriptor 0, 1 or 2 that the caller closed would go to the first file
// opened, and --info would land in the audio. Each gets /dev/null, read
// only, so that writing to it still fails.
void reserveStandardDescriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) < 0) {
            const int placeholder = open("/dev/null", O_RDONLY);
            if (placeholder >= 0 && placeholder != descriptor) {
                dup2(placeholder, descriptor);
                close(placeholder);
            }
        }
    }
}

int run(const Options& options) {
    if (options.help || options.version) {
        std::cout << (options.help ? kUsage : kVersionLine);
        finishStandardOutput();
        return 0;
    }
    if (options.analyzes()) {
        return analyzeFile(options);
    }
    // The files come first: nothing is loaded for a run that cannot read its
    // input or write its outputs. Each output is written beside its target
    // (or straight into a stream), and all take their names together once
    // every one is complete.
    PendingOutputs outputs;
    std::optional<SoundReader> input;
    std::optional<ReplacementFile> audio;
    int format = 0;
    if (options.renders()) {
        input.emplace(options.input);
        if (!input->shortfall().empty()) {
            warn(input->shortfall());
        }
        checkWritableTarget(options.output, options.input);
        format = outputFormat(options.output, input->info(), options.sampleFormat,
                              options.doublePrecision);
        audio.emplace(options.output, seekingNeed(format));
        outputs.add(*audio);
    }
    std::optional<RenderReport> report;
    if (!options.reportPicture.empty()) {
        report.emplace(options, input->info().samplerate);
        outputs.add(report->pictureFile());
    }
    std::optional<ReplacementFile> preset;
    if (!options.savePreset.empty()) {
        checkWritableTarget(options.savePreset, options.input);
        if (options.renders() && sameFile(options.savePreset, options.output)) {
            throw UsageError("the preset and the rendered audio cannot both go to " +
                             options.output);
        }
        preset.emplace(options.savePreset);
        outputs.add(*preset);
    }

    PluginInstance plugin(options.plugin.empty() ? defaultPluginPath() : options.plugin);
    if (options.renders()) {
        checkRenderable(plugin, options.doublePrecision);
    }
    if (preset) {
        requireChunks(plugin);
    }
    plugin.prepare(input ? static_cast<float>(input->info().samplerate) : kSampleRateWithoutInput,
                   options.blockSize);
    if (!options.loadPreset.empty()) {
        loadPreset(plugin, options.loadPreset);
    }
    for (const ParameterSetting& setting : options.parameters) {
        plugin.setParameter(resolveParameter(plugin, setting.key), setting.value);
    }
    if (report) {
        report->describe(plugin, options.doublePrecision);
    }
    if (options.info) {
        printEffectInfo(plugin, std::cout);
        finishStandardOutput();
    }
    std::vector<std::string> warnings;
    if (input) {
        const int rate = input->info().samplerate;
        SoundWriter writer(audio->descriptor(), options.output, format, rate);
        const RenderedNonFinite nonFinite = renderAudio(plugin, *input, writer, options.blockSize,
                                                        options.doublePrecision, report ? &*report : nullptr);
        const std::string leftOut = report ? ", left out of the report" : "";
        if (nonFinite.input.count() > 0) {
            warnings.push_back("warning: " + nonFinite.input.summary(options.input, rate) +
                               "; rendered as they come" + leftOut);
        }
        if (nonFinite.output.count() > 0) {
            const char* written = writer.integer() ? "; written with NaN as 0 and infinities at full scale"
                                                   : "; written as they are";
            warnings.push_back("warning: " + nonFinite.output.summary("the plug-in's output", rate) + written +
                               leftOut);
        }
        writer.finish(!audio->isStream());
        if (report) {
            report->writePicture();
        }
    }
    if (preset) {
        savePreset(plugin, *preset);
    }
    for (const std::string& warning : outputs.commitAll()) {
        warnings.push_back(warning);
    }
    for (const std::string& warning : warnings) {
        warn(warning);
    }
    if (report) {
        report->printTable(std::cout);
        finishStandardOutput();
    }
    return 0;
}

int runAndReport(int argc, char** argv) {
    try {
        return run(parseCommandLine(argc, argv));
    } catch (const UsageError& e) {
        warn(e.what());
        return 2;
    } catch (const std::exception& e) {
        warn(e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    reserveStandardDescriptors();
    guardTemporaryFiles();
    const int status = runAndReport(argc, argv);
    allowExit();
    return status;
}
