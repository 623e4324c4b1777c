#pragma once
// quellane-render's report: the stereo image of what it reads and writes,
// as a table on stdout and, with --report, a picture. Built only when
// libebur128 and cairo are found; without them every entry here throws
// RenderError saying so.

#include <memory>
#include <ostream>

#include "host/render_tap.h"

namespace render {

struct Options;
class PluginInstance;
class ReplacementFile;

// "--analyze FILE [--report PICTURE.png]": measures one file, renders nothing.
int analyzeFile(const Options& options);

// "--report PICTURE.png INPUT OUTPUT": watches the render as its tap, so it
// measures the output as the effect gives it, before the file's sample format.
class RenderReport : public RenderTap {
public:
    // Checks the picture's path against the run's other files and opens its
    // temporary file, before anything is rendered.
    RenderReport(const Options& options, int sampleRate);
    ~RenderReport() override;

    // The effect and its settings, for the picture's caption.
    void describe(const PluginInstance& plugin, bool doublePrecision);

    void block(RenderSide side, const float* left, const float* right, int64_t frames) override;
    void block(RenderSide side, const double* left, const double* right, int64_t frames) override;

    // After the last block: the complete picture, under its temporary name.
    void writePicture();
    // The picture's file, which takes its name with the run's other outputs.
    ReplacementFile& pictureFile();
    void printTable(std::ostream& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace render
