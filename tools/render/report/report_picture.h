#pragma once
// The report as a picture (PNG, drawn with cairo): each file's goniometer
// side by side on one scale, the short-window correlation of all of them
// over time on one plot, and the table's figures with the settings used.

#include <string>
#include <vector>

#include "report/stereo_analysis.h"

namespace render {

constexpr int kPictureWidth = 1200;
constexpr int kPictureHeight = 700;
constexpr int kGoniometerPixels = 320;  // one raster pixel to one picture pixel

struct PictureFile {
    std::string role;  // "input", "output", or empty for a file measured alone
    std::string name;
    const StereoAnalysis* analysis;
    StereoFigures figures;
};

struct PictureContent {
    std::string settings;  // what made the output, or how the file was measured
    std::vector<PictureFile> files;  // one or two
};

// Where the goniometer of the file-th file lies: its top-left pixel and size.
struct PixelBox {
    int x, y, size;
};
PixelBox goniometerBox(int file);

// Where the correlation plot lies, inside its frame.
struct PixelRectangle {
    int x, y, width, height;
};
PixelRectangle correlationPlotBox();

// Writes the PNG to an open descriptor; throws RenderError naming `name`.
void writeReportPicture(const PictureContent& content, int descriptor, const std::string& name);

}  // namespace render
