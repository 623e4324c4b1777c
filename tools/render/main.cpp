// quellane-render: renders audio files through a VST 2.4 plug-in, as a DAW
// would, and answers questions about the plug-in.

#include <cstdio>
#include <iostream>
#include <optional>

#include "command_line.h"
#include "default_plugin.h"
#include "effect_info.h"
#include "vst2/opcodes.h"
#include "parameter_setting.h"
#include "plugin_instance.h"
#include "program_file.h"
#include "render_audio.h"
#include "render_error.h"
#include "replacement_file.h"
#include "sound_file.h"
#include "stereo_report.h"

namespace {

using namespace render;

constexpr float kSampleRateWithoutInput = 44100.0f;

int run(const Options& options) {
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    if (options.analyzes()) {
        return analyzeFile(options);
    }
    // The files come first: nothing is loaded for a run that cannot read its
    // input or write its output, and each output is written beside its
    // target until the run has succeeded.
    std::optional<SoundReader> input;
    std::optional<ReplacementFile> output;
    int format = 0;
    if (options.renders()) {
        input.emplace(options.input);
        checkWritableTarget(options.output, options.input);
        format = outputFormat(options.output, input->info(), options.sampleFormat,
                              options.doublePrecision);
        output.emplace(options.output);
    }
    std::optional<RenderReport> report;
    if (!options.reportPicture.empty()) {
        report.emplace(options, input->info().samplerate);
    }
    std::optional<ReplacementFile> preset;
    if (!options.savePreset.empty()) {
        checkWritableTarget(options.savePreset, options.input);
        if (options.renders() && sameFile(options.savePreset, options.output)) {
            throw UsageError("the preset and the rendered audio cannot both go to " +
                             options.output);
        }
        preset.emplace(options.savePreset);
    }

    PluginInstance plugin(options.plugin.empty() ? defaultPluginPath() : options.plugin);
    if (options.renders()) {
        checkRenderable(plugin, options.doublePrecision);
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
        std::cout.flush();
    }
    if (input) {
        SoundWriter writer(output->descriptor(), options.output, format, input->info().samplerate);
        renderAudio(plugin, *input, writer, options.blockSize, options.doublePrecision,
                    report ? &*report : nullptr);
        writer.finish();
        // The picture is complete before the audio takes its name.
        if (report) {
            report->writePicture();
        }
        output->commit();
        if (report) {
            report->commit();
        }
    }
    if (preset) {
        savePreset(plugin, *preset);
    }
    if (report) {
        report->printTable(std::cout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    removeTemporaryFilesWhenInterrupted();
    try {
        return run(parseCommandLine(argc, argv));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "quellane-render: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quellane-render: %s\n", e.what());
        return 1;
    }
}
