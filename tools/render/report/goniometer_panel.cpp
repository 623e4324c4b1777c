#include "report/goniometer_panel.h"

#include <cmath>
#include <cstdint>

#include "report/picture_drawing.h"
#include "report/report_table.h"

namespace render {

namespace {

std::string fileHeading(const PictureFile& file) {
    return file.role.empty() ? file.name : file.role + ": " + file.name;
}

// The counts of one file at the shared zoom, as opaque dots shaded by the
// logarithm of their count against the densest pixel of all files.
Surface dotsOf(const GoniometerRaster& raster, int zoom, double densest, const FileColours& colours) {
    const int size = raster.pixels();
    Surface dots(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
    cairo_surface_flush(dots.get());
    unsigned char* data = cairo_image_surface_get_data(dots.get());
    const int stride = cairo_image_surface_get_stride(dots.get());
    for (int row = 0; row < size; ++row) {
        auto* pixel = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
        for (int column = 0; column < size; ++column) {
            const uint32_t count = raster.count(zoom, row, column);
            if (count == 0) {
                pixel[column] = 0;
                continue;
            }
            const double t = densest > 1.0 ? std::log1p(count) / std::log1p(densest) : 1.0;
            const Colour c = mix(colours.fewDots, colours.manyDots, t);
            const auto channel = [](double v) { return static_cast<uint32_t>(std::lround(v * 255.0)); };
            pixel[column] = 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
        }
    }
    cairo_surface_mark_dirty(dots.get());
    return dots;
}

}  // namespace

void drawGoniometer(cairo_t* cr, const PictureFile& file, int index, int zoom, double densest) {
    const PixelBox box = goniometerBox(index);
    const double x0 = box.x, y0 = box.y, size = box.size;
    const double cx = x0 + size / 2, cy = y0 + size / 2;
    const FileColours& colours = kFileColours[index];

    font(cr, 15, true);
    setColour(cr, colours.line);
    text(cr, x0, y0 - 12, fitted(cr, fileHeading(file), size));

    // Guides: the axes, and the diagonals where one channel plays alone.
    cairo_set_line_width(cr, 1);
    setColour(cr, kGuide);
    line(cr, cx + 0.5, y0, cx + 0.5, y0 + size);
    line(cr, x0, cy + 0.5, x0 + size, cy + 0.5);
    const double dashes[] = {4, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    line(cr, x0, y0, x0 + size, y0 + size);
    line(cr, x0 + size, y0, x0, y0 + size);
    cairo_set_dash(cr, nullptr, 0, 0);

    // The dots go above the guides, so that a trace along an axis shows.
    const StereoFigures& f = file.figures;
    if (f.silent()) {
        font(cr, 18, true);
        setColour(cr, colours.line);
        text(cr, cx, cy - 12, "silent", Align::Centre);
    } else {
        const Surface dots = dotsOf(file.analysis->goniometer(), zoom, densest, colours);
        cairo_set_source_surface(cr, dots.get(), x0, y0);
        cairo_paint(cr);
    }

    setColour(cr, kFrame);
    cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, size - 1, size - 1);
    cairo_stroke(cr);

    font(cr, 13, true);
    setColour(cr, kQuietText);
    text(cr, x0 + 8, y0 + 20, "L");
    text(cr, x0 + size - 8, y0 + 20, "R", Align::Right);

    // Scales: the same on both axes, in sample values; across, (R-L)/2
    // grows to the right, where the right channel lies.
    const double range = GoniometerRaster::range(zoom);
    font(cr, 11);
    setColour(cr, kQuietText);
    text(cr, x0 - 5, y0 + 9, number("+%.3g", range), Align::Right);
    text(cr, x0 - 5, cy + 4, "0", Align::Right);
    text(cr, x0 - 5, y0 + size, number("-%.3g", range), Align::Right);
    text(cr, x0, y0 + size + 15, number("-%.3g", range), Align::Left);
    text(cr, cx, y0 + size + 15, "0", Align::Centre);
    text(cr, x0 + size, y0 + size + 15, number("+%.3g", range), Align::Right);
    font(cr, 12);
    setColour(cr, kText);
    verticalText(cr, x0 - 40, cy, "mid (L+R)/2");
    text(cr, cx, y0 + size + 32, "\u2190 left      side (R\u2212L)/2      right \u2192", Align::Centre);

    font(cr, 13);
    // As the table rounds it; a figure without a value drops its unit, so
    // that its "-" cannot read as a sign.
    const auto figure = [&f](const char* label, Figure which, const char* unit) {
        const std::string value = shownFigure(f, which);
        return std::string(label) + " " + (value == "-" ? value : withMinusSigns(value) + unit);
    };
    text(cr, x0, y0 + size + 56,
         figure("correlation", Figure::Correlation, "") + "    " + figure("side-to-mid", Figure::SideToMid, " dB"));
    text(cr, x0, y0 + size + 74,
         figure("mono fold", Figure::MonoFold, " dB") + "    " + figure("loudness", Figure::Loudness, " LUFS"));
}

}  // namespace render
