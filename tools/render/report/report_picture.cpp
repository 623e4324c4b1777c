#include "report/report_picture.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "render_error.h"
#include "report/report_table.h"

namespace render {

namespace {

struct Colour {
    double r, g, b;
};

// Each file keeps one hue everywhere: its dots, its line and its heading.
// The dots run from light (few frames) to dark (many); the guides and text
// stay grey, so that the dots are the only coloured pixels in a goniometer.
struct FileColours {
    Colour line, fewDots, manyDots;
};
const FileColours kFileColours[] = {
    {{0.13, 0.35, 0.75}, {0.60, 0.72, 0.96}, {0.03, 0.13, 0.45}},
    {{0.86, 0.40, 0.04}, {0.99, 0.76, 0.52}, {0.55, 0.17, 0.00}},
};
constexpr Colour kText{0.10, 0.10, 0.10};
constexpr Colour kQuietText{0.40, 0.40, 0.40};
constexpr Colour kFrame{0.55, 0.55, 0.55};
constexpr Colour kGuide{0.84, 0.84, 0.84};
constexpr Colour kZeroLine{0.45, 0.45, 0.45};

constexpr const char* kFont = "DejaVu Sans";
constexpr int kLeft = 80;        // room for the vertical axes' labels
constexpr int kRight = 1170;
constexpr int kPanelTop = 100;
constexpr int kPanelGap = 70;
constexpr int kTableLeft = 2 * kGoniometerPixels + kPanelGap + kLeft + 40;
constexpr int kPlotTop = 540;
constexpr int kPlotBottom = 650;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void setColour(cairo_t* cr, const Colour& c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

Colour mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Typographic minus signs read better than hyphens in a picture.
std::string withMinusSigns(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool minus = text[i] == '-' && i + 1 < text.size() &&
                           (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == 'i');
        result += minus ? "\u2212" : std::string(1, text[i]);
    }
    return result;
}

enum class Align { Left, Centre, Right };

void font(cairo_t* cr, double size, bool bold = false) {
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// Shortens a text with an ellipsis until it fits the width.
std::string fitted(cairo_t* cr, std::string text, double width) {
    if (textWidth(cr, text) <= width) {
        return text;
    }
    while (!text.empty() && textWidth(cr, text + "\u2026") > width) {
        text.pop_back();
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
            text.pop_back();  // never half a UTF-8 character
        }
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) {
            text.pop_back();
        }
    }
    return text + "\u2026";
}

void text(cairo_t* cr, double x, double y, const std::string& s, Align align = Align::Left) {
    const double width = textWidth(cr, s);
    const double shift = align == Align::Left ? 0.0 : align == Align::Centre ? width / 2 : width;
    cairo_move_to(cr, x - shift, y);
    cairo_show_text(cr, s.c_str());
}

void verticalText(cairo_t* cr, double x, double y, const std::string& s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -M_PI / 2);
    text(cr, 0, 0, s, Align::Centre);
    cairo_restore(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

std::string number(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return withMinusSigns(buffer);
}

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

    const Surface dots = dotsOf(file.analysis->goniometer(), zoom, densest, colours);
    cairo_set_source_surface(cr, dots.get(), x0, y0);
    cairo_paint(cr);

    setColour(cr, kFrame);
    cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, size - 1, size - 1);
    cairo_stroke(cr);

    font(cr, 13, true);
    setColour(cr, kQuietText);
    text(cr, x0 + 8, y0 + 20, "L");
    text(cr, x0 + size - 8, y0 + 20, "R", Align::Right);

    // Scales: the same on both axes, in sample values.
    const double range = GoniometerRaster::range(zoom);
    font(cr, 11);
    setColour(cr, kQuietText);
    text(cr, x0 - 5, y0 + 9, number("+%.3g", range), Align::Right);
    text(cr, x0 - 5, cy + 4, "0", Align::Right);
    text(cr, x0 - 5, y0 + size, number("-%.3g", range), Align::Right);
    text(cr, x0, y0 + size + 15, number("%.3g", range), Align::Left);
    text(cr, cx, y0 + size + 15, "0", Align::Centre);
    text(cr, x0 + size, y0 + size + 15, number("%.3g", range), Align::Right);
    font(cr, 12);
    setColour(cr, kText);
    verticalText(cr, x0 - 40, cy, "mid (L+R)/2");
    text(cr, cx, y0 + size + 32, "\u2190 left        side        right \u2192", Align::Centre);

    const StereoFigures& f = file.figures;
    font(cr, 13);
    const auto figure = [](double value, int decimals) { return withMinusSigns(figureText(value, decimals)); };
    text(cr, x0, y0 + size + 56,
         "correlation " + figure(f.correlation, 3) + "    side-to-mid " + figure(f.sideToMid, 1) + " dB");
    text(cr, x0, y0 + size + 74,
         "mono fold " + figure(f.monoFold, 2) + " dB    loudness " + figure(f.loudness, 1) + " LUFS");
}

// Tick spacing in seconds that gives at most about a dozen ticks.
double tickSpacing(double seconds) {
    const double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600};
    for (double step : steps) {
        if (seconds / step <= 12) {
            return step;
        }
    }
    return 3600 * std::ceil(seconds / 3600 / 12);
}

std::string timeLabel(double seconds, bool minutes) {
    if (minutes) {
        const long whole = std::lround(seconds);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld", whole / 60, whole % 60);
        return buffer;
    }
    return number("%g", seconds);
}

void drawCorrelationPlot(cairo_t* cr, const PictureContent& content) {
    const double x0 = kLeft, x1 = kRight, top = kPlotTop, bottom = kPlotBottom;
    double seconds = 0;
    for (const PictureFile& file : content.files) {
        seconds = std::max(seconds, file.figures.seconds);
    }
    seconds = std::max(seconds, StereoAnalysis::kWindowSeconds);
    const auto xOf = [&](double t) { return x0 + (x1 - x0) * t / seconds; };
    // A correlation of exactly +1 or -1 stays clear of the frame.
    constexpr double kPad = 6;
    const auto yOf = [&](double r) { return top + kPad + (bottom - top - 2 * kPad) * (1 - r) / 2; };

    font(cr, 15, true);
    setColour(cr, kText);
    text(cr, x0, top - 12, "Correlation in 100 ms windows");

    font(cr, 11);
    cairo_set_line_width(cr, 1);
    for (double r : {1.0, 0.5, 0.0, -0.5, -1.0}) {
        setColour(cr, r == 0.0 ? kZeroLine : kGuide);
        line(cr, x0, std::round(yOf(r)) + 0.5, x1, std::round(yOf(r)) + 0.5);
        setColour(cr, kQuietText);
        text(cr, x0 - 6, yOf(r) + 4, r == 0.0 ? "0" : number("%+g", r), Align::Right);
    }
    const bool minutes = seconds >= 120;
    const double step = tickSpacing(seconds);
    for (int i = 0; i * step <= seconds + 1e-9; ++i) {
        const double x = std::round(xOf(i * step)) + 0.5;
        setColour(cr, kGuide);
        line(cr, x, top, x, bottom);
        setColour(cr, kQuietText);
        text(cr, x, bottom + 15, timeLabel(i * step, minutes), Align::Centre);
    }
    font(cr, 12);
    setColour(cr, kText);
    verticalText(cr, x0 - 40, (top + bottom) / 2, "correlation");
    text(cr, (x0 + x1) / 2, bottom + 32, minutes ? "time (min:s)" : "time (s)", Align::Centre);

    setColour(cr, kFrame);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x0 + 0.5, top + 0.5, x1 - x0 - 1, bottom - top - 1);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
    cairo_clip(cr);
    for (size_t index = 0; index < content.files.size(); ++index) {
        const CorrelationTrack& track = content.files[index].analysis->correlationTrack();
        const Colour& colour = kFileColours[index].line;
        const double binSeconds = track.windowsPerBin() * StereoAnalysis::kWindowSeconds;
        // Where a bin spans many windows, their spread shows as a band.
        setColour(cr, colour, 0.25);
        for (size_t i = 0; track.windowsPerBin() > 1 && i < track.bins().size(); ++i) {
            const CorrelationTrack::Bin& bin = track.bins()[i];
            const double start = xOf(i * binSeconds);
            const double end = xOf(i * binSeconds + bin.windows * StereoAnalysis::kWindowSeconds);
            cairo_rectangle(cr, start, yOf(bin.highest), std::max(end - start, 1.0),
                            std::max(yOf(bin.lowest) - yOf(bin.highest), 1.0));
        }
        cairo_fill(cr);
        // The first file's line is wider, so that it shows where the lines meet.
        setColour(cr, colour);
        cairo_set_line_width(cr, index == 0 && content.files.size() > 1 ? 4.0 : 1.6);
        for (size_t i = 0; i < track.bins().size(); ++i) {
            const CorrelationTrack::Bin& bin = track.bins()[i];
            const double middle = i * binSeconds + bin.windows * StereoAnalysis::kWindowSeconds / 2;
            if (i == 0) {
                cairo_move_to(cr, xOf(middle), yOf(bin.mean()));
            } else {
                cairo_line_to(cr, xOf(middle), yOf(bin.mean()));
            }
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // The legend, above the plot's right end.
    font(cr, 12);
    double x = x1;
    for (size_t index = content.files.size(); index-- > 0;) {
        const std::string label = content.files[index].role.empty() ? content.files[index].name
                                                                     : content.files[index].role;
        x -= textWidth(cr, label);
        setColour(cr, kText);
        text(cr, x, top - 12, label);
        setColour(cr, kFileColours[index].line);
        cairo_set_line_width(cr, 3);
        line(cr, x - 26, top - 16, x - 6, top - 16);
        x -= 46;
    }
}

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
    const double range = GoniometerRaster::range(zoom);
    text(cr, kTableLeft, y, number("\u00b1%.3g", range) + " of full scale, " + number("%.0f dBFS", 20 * std::log10(range)) + ".");
}

struct PngSink {
    int descriptor;
    int error = 0;
};

cairo_status_t writeToDescriptor(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<PngSink*>(closure);
    while (length > 0) {
        const ssize_t written = write(sink->descriptor, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            sink->error = written < 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PixelBox goniometerBox(int file) {
    return {kLeft + file * (kGoniometerPixels + kPanelGap), kPanelTop, kGoniometerPixels};
}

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
    if (status != CAIRO_STATUS_SUCCESS) {
        throw RenderError("cannot write " + name + ": " +
                          (sink.error != 0 ? std::strerror(sink.error) : cairo_status_to_string(status)));
    }
}

}  // namespace render
