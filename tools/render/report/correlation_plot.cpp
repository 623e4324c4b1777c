#include "report/correlation_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/picture_drawing.h"

namespace render {

namespace {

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

}  // namespace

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

}  // namespace render
