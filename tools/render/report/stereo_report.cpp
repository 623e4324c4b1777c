/*
 * Measures audio and hands the figures to the picture and the table. RenderReport receives the
 * blocks of a render and feeds each side to its own StereoAnalysis, while analyzeFile reads one
 * file itself and runs a single analysis. RenderReport needs describe and every block before
 * writePicture, and writePicture before printTable, which prints the figures stored there. It
 * leaves committing the picture to the user of pictureFile, whereas analyzeFile commits its own.
 */
#include "report/stereo_report.h"

#include <iostream>
#include <optional>
#include <vector>

#include "command_line.h"
#include "host/code_text.h"
#include "progress_bar.h"
#include "render_error.h"
#include "files/replacement_file.h"
#include "report/report_picture.h"
#include "report/report_table.h"
#include "report/settings_caption.h"
#include "files/sound_file.h"
#include "report/stereo_analysis.h"
#include "warning.h"

namespace render {

namespace {

// Frames read at a time by analyzeFile. The figures do not depend on where blocks are cut, so this
// sets only buffer size and how often progress is shown.
constexpr int64_t kAnalysisBlock = 4096;

// A file's name as the picture shows it.
std::string shownName(const std::string& path) { return printable(nameOf(path)); }

void checkPicturePath(const std::string& picture, const std::string& measured) {
    checkWritableTarget(picture, measured);
}

}  // namespace

// What one render's report holds from construction to the table. The two analyses must stay in
// place while the picture is drawn, since its content points at them.
struct RenderReport::State {
    State(const Options& options, int sampleRate)
        : inputName(shownName(options.input)),
          outputName(shownName(options.output)),
          picture(options.reportPicture),
          input(sampleRate, kGoniometerPixels),
          output(sampleRate, kGoniometerPixels) {}

    std::string inputName, outputName, settings;
    ReplacementFile picture;
    StereoAnalysis input, output;
    // Input first, then output, the order in which the table takes its columns and its change.
    // Empty until writePicture fills it.
    std::vector<StereoFigures> figures;
};

RenderReport::RenderReport(const Options& options, int sampleRate) {
    // All path checks come before State is made, because State opens the picture's file. A clash
    // between paths thus ends the run before the picture touches anything.
    checkPicturePath(options.reportPicture, options.input);
    if (sameFile(options.reportPicture, options.output)) {
        throw UsageError("the picture and the rendered audio cannot both go to " + options.output);
    }
    if (!options.savePreset.empty() && sameFile(options.reportPicture, options.savePreset)) {
        throw UsageError("the picture and the preset cannot both go to " + options.savePreset);
    }
    state_ = std::make_unique<State>(options, sampleRate);
}

// Defined here because unique_ptr needs the complete State to delete it.
RenderReport::~RenderReport() = default;

void RenderReport::describe(const PluginInstance& plugin, bool doublePrecision) {
    state_->settings = settingsCaption(plugin, doublePrecision);
}

void RenderReport::block(RenderSide side, const float* left, const float* right, int64_t frames) {
    (side == RenderSide::Input ? state_->input : state_->output).add(left, right, frames);
}

void RenderReport::block(RenderSide side, const double* left, const double* right, int64_t frames) {
    (side == RenderSide::Input ? state_->input : state_->output).add(left, right, frames);
}

void RenderReport::writePicture() {
    State& s = *state_;
    // Taken once and kept, so that the picture and the later table show the same figures.
    s.figures = {s.input.figures(), s.output.figures()};
    const PictureContent content{s.settings,
                                 {{"input", s.inputName, &s.input, s.figures[0]},
                                  {"output", s.outputName, &s.output, s.figures[1]}}};
    writeReportPicture(content, s.picture.descriptor(), s.picture.target());
}

ReplacementFile& RenderReport::pictureFile() { return state_->picture; }

void RenderReport::printTable(std::ostream& out) { printFigureTable(state_->figures, out); }

int analyzeFile(const Options& options) {
    // The sound file is opened before the picture, so a file that cannot be opened ends the call
    // before any picture file is made.
    SoundReader file(options.analyze, ReadPurpose::Analyze);
    std::optional<ReplacementFile> picture;
    // Without a picture path the optional stays empty, and only the table is produced.
    if (!options.reportPicture.empty()) {
        checkPicturePath(options.reportPicture, options.analyze);
        picture.emplace(options.reportPicture);
    }
    if (!file.shortfall().empty()) {
        warn(file.shortfall());
    }
    StereoAnalysis analysis(file.info().samplerate, kGoniometerPixels);
    // Sized for all of the file's channels: a stereo file needs 4096 * 2 = 8192 values.
    // splitStereo then fills left and right, which hold one channel each.
    std::vector<double> interleaved(static_cast<size_t>(kAnalysisBlock) * file.channels());
    std::vector<double> left(kAnalysisBlock), right(kAnalysisBlock);
    ProgressBar progress(file.info().frames, file.info().samplerate, "analyzing");
    int64_t done = 0;
    for (;;) {
        const int64_t frames = file.read(interleaved.data(), kAnalysisBlock);
        if (frames <= 0) {
            break;
        }
        file.splitStereo(interleaved.data(), frames, left.data(), right.data());
        analysis.add(left.data(), right.data(), frames);
        done += frames;
        progress.update(done);
    }
    // Only now is the last window closed, so the track drawn in the picture below depends on this
    // call coming first.
    const StereoFigures figures = analysis.figures();
    if (analysis.nonFiniteFrames().count() > 0) {
        warn("warning: " + analysis.nonFiniteFrames().summary(options.analyze, file.info().samplerate) +
             "; measured without them");
    }
    if (picture) {
        const PictureContent content{"measured as it is, without rendering",
                                     {{"", shownName(options.analyze), &analysis, figures}}};
        writeReportPicture(content, picture->descriptor(), picture->target());
        // The picture takes its final name only after it has been written in full; an exception
        // before this point skips the commit.
        picture->commit();
    }
    printFigureTable({figures}, std::cout);
    return 0;
}

}  // namespace render
