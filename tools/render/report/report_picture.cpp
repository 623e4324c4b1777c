/*
 * Lays out the whole picture on an image surface in memory, then streams it as PNG to a
 * descriptor. The zoom and the densest pixel count are found over all files before the first
 * goniometer is drawn, since every panel must use the same ones. The table takes that zoom too,
 * for its note on the scale. Write failures travel from the stream callback through a small sink
 * to the final error message.
 */
#include "report/report_picture.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "render_error.h"
#include "report/correlation_plot.h"
#include "report/goniometer_panel.h"
#include "report/picture_drawing.h"
#include "report/report_table.h"

namespace render {

namespace {

void drawFigureTable(cairo_t* cr, const PictureContent& content, int zoom) {
    std::vector<StereoFigures> figures;
    for (const PictureFile& file : content.files) {
        figures.push_back(file.figures);
    }
    const std::vector<FigureRow> rows = figureRows(figures);
    std::vector<std::string> headings;
    for (const PictureFile& file : content.files) {
        headings.push_back(file.role.empty() ? "value" : file.role);
    }
    if (content.files.size() == 2) {
        headings.push_back("change");
    }
    // The largest size at which labels and columns fit beside the goniometers.
    const double available = kRight - kTableLeft;
    // Tries sizes from 14 down in half steps, measuring all labels, values and headings afresh at
    // each. With labels 150 wide and three columns of 70, the 360 needed exceeds the 340
    // available, so it goes on shrinking; at 9 it stops whether or not the table fits.
    double size = 14;
    double labelWidth = 0, columnWidth = 0;
    for (;; size -= 0.5) {
        font(cr, size);
        labelWidth = 0;
        columnWidth = 0;
        for (const FigureRow& row : rows) {
            labelWidth = std::max(labelWidth, textWidth(cr, row.label));
            for (const std::string& value : row.values) {
                columnWidth = std::max(columnWidth, textWidth(cr, withMinusSigns(value)));
            }
        }
        for (const std::string& heading : headings) {
            columnWidth = std::max(columnWidth, textWidth(cr, heading));
        }
        // One font size of space keeps neighbouring columns apart.
        columnWidth += size;
        if (labelWidth + columnWidth * headings.size() <= available || size <= 9) {
            break;
        }
    }
    const double rowHeight = size * 1.6;
    double y = kPanelTop + size;
    font(cr, size, true);
    setColour(cr, kText);
    for (size_t c = 0; c < headings.size(); ++c) {
        if (c < content.files.size()) {
            setColour(cr, kFileColours[c].line);
        } else {
            setColour(cr, kText);
        }
        // Columns are placed by their right edges, counted back from the last one at kRight: of
        // three, the first ends two column widths to its left.
        text(cr, kRight - columnWidth * (headings.size() - 1 - c), y, headings[c], Align::Right);
    }
    font(cr, size);
    for (size_t r = 0; r < rows.size(); ++r) {
        y += rowHeight;
        if (r % 2 == 0) {
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
            cairo_rectangle(cr, kTableLeft - 6, y - size - 2, available + 6 + 4, rowHeight);
            cairo_fill(cr);
        }
        setColour(cr, kText);
        text(cr, kTableLeft, y - 2, rows[r].label);
        for (size_t c = 0; c < rows[r].values.size(); ++c) {
            text(cr, kRight - columnWidth * (rows[r].values.size() - 1 - c), y - 2,
                 withMinusSigns(rows[r].values[c]), Align::Right);
        }
    }
    y += rowHeight * 1.5;
    font(cr, 12);
    setColour(cr, kQuietText);
    const char* const notes[] = {
        "Goniometer: mid (L+R)/2 up, side across;",
        "a sound in one channel alone lies on its",
        "diagonal. Darker dots: more frames there.",
        "All goniometers share one scale:",
    };
    for (const char* note : notes) {
        text(cr, kTableLeft, y, note);
        y += 17;
    }
    // At zoom 1 the range is 0.5, which reads as ±0.5 of full scale and −6 dBFS.
    const double range = GoniometerRaster::range(zoom);
    text(cr, kTableLeft, y, number("\u00b1%.3g", range) + " of full scale, " + number("%.0f dBFS", 20 * std::log10(range)) + ".");
}

// Keeps the errno of a failed write, which cairo's status cannot carry; 0 means that no write
// failed.
struct PngSink {
    int descriptor;
    int error = 0;
};

cairo_status_t writeToDescriptor(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<PngSink*>(closure);
    // A write may take only part of the data, so the loop goes on from where it stopped, and one
    // interrupted by a signal is tried again.
    while (length > 0) {
        const ssize_t written = write(sink->descriptor, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that returns 0 sets no errno, so it is reported as EIO rather than repeated
            // forever.
            sink->error = written < 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The second box starts at 80 + 390 = 470 and ends at 790, which leaves 40 pixels before the table
// at 830.
PixelBox goniometerBox(int file) {
    return {kLeft + file * (kGoniometerPixels + kPanelGap), kPanelTop, kGoniometerPixels};
}

// One pixel in from the frame on each side: x 81 to 1169 and y 541 to 649, the ends excluded.
PixelRectangle correlationPlotBox() { return {kLeft + 1, kPlotTop + 1, kRight - kLeft - 2, kPlotBottom - kPlotTop - 2}; }

namespace {

Surface drawReportPicture(const PictureContent& content) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPictureWidth, kPictureHeight),
                    cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    // Grey antialiasing keeps text grey: only the dots carry colour.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    // A new ARGB32 surface is transparent, so the page has to be painted white first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    std::string heading = "Stereo image of ";
    for (size_t i = 0; i < content.files.size(); ++i) {
        heading += (i > 0 ? " \u2192 " : "") + content.files[i].name;
    }
    font(cr, 20, true);
    setColour(cr, kText);
    text(cr, kLeft - 50, 34, fitted(cr, heading, kRight - kLeft + 50));
    font(cr, 14);
    setColour(cr, kQuietText);
    text(cr, kLeft - 50, 58, fitted(cr, content.settings, kRight - kLeft + 50));

    // The loudest file decides the zoom for all: a largest value of 0.3 fits within 0.5 but not
    // 0.25, so zoom 1 is used. Only then can the densest pixel be sought, as the counts differ
    // from zoom to zoom.
    double largest = 0;
    for (const PictureFile& file : content.files) {
        largest = std::max(largest, file.analysis->goniometer().largestMidOrSide());
    }
    const int zoom = GoniometerRaster::zoomFor(largest);
    double densest = 0;
    for (const PictureFile& file : content.files) {
        densest = std::max<double>(densest, file.analysis->goniometer().largestCount(zoom));
    }
    for (size_t i = 0; i < content.files.size(); ++i) {
        drawGoniometer(cr, content.files[i], static_cast<int>(i), zoom, densest);
    }
    drawFigureTable(cr, content, zoom);
    drawCorrelationPlot(cr, content);
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace

void writeReportPicture(const PictureContent& content, int descriptor, const std::string& name) {
    PngSink sink{descriptor};
    cairo_status_t status;
    {
        const Surface surface = drawReportPicture(content);
        status = cairo_surface_write_to_png_stream(surface.get(), writeToDescriptor, &sink);
    }
    // The tool draws one picture: cairo's font caches and fontconfig's
    // configuration are released after it, as a leak checker expects.
    cairo_debug_reset_static_data();
    FcFini();
    // Checked after the release, so that a failed write frees the caches too. The system's reason
    // is preferred; without one, as when cairo itself fails, its status text is used.
    if (status != CAIRO_STATUS_SUCCESS) {
        throw RenderError("cannot write " + name + ": " +
                          (sink.error != 0 ? std::strerror(sink.error) : cairo_status_to_string(status)));
    }
}

}  // namespace render
