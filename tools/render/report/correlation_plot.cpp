#include "report/correlation_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "report/picture_drawing.h"

namespace render {

namespace {

// Windows that lost frames to NaN or infinity are shaded in this colour.
constexpr Colour kLeftOut{0.85, 0.12, 0.12};
// The shortest time axis: a file of no frames still gets one.
constexpr double kShortestAxis = 0.001;

// Tick spacing in seconds that gives at most about a dozen ticks.
double tickSpacing(double seconds) {
    const double steps[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10,
                            15, 30, 60, 120, 300, 600, 900, 1800, 3600};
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

// Where a bin lies in time: a file's last window may be cut short by its end.
struct BinSpan {
    double start, end;
    double middle() const { return (start + end) / 2; }
};

BinSpan spanOf(const CorrelationTrack& track, size_t bin, double fileSeconds) {
    const double binSeconds = track.windowsPerBin() * StereoAnalysis::kWindowSeconds;
    const double start = bin * binSeconds;
    const double end = start + track.bins()[bin].windows * StereoAnalysis::kWindowSeconds;
    return {start, std::max(start, std::min(end, fileSeconds))};
}

bool valued(const CorrelationTrack& track, size_t bin) {
    return bin < track.bins().size() && track.bins()[bin].valued > 0;
}

// What the plot says in words in place of a line: a file too short for a
// window, a silent one, or one without a window that has a correlation (a
// channel silent throughout, or every frame left out).
std::string noteFor(const PictureContent& content) {
    bool anyWindow = false;
    std::vector<std::string> silent, unvalued;
    for (const PictureFile& file : content.files) {
        const bool windows = file.analysis->correlationTrack().windows() > 0;
        anyWindow = anyWindow || windows;
        if (file.figures.silent()) {
            silent.push_back(file.role);
        } else if (windows && std::isnan(file.figures.lowestWindowCorrelation)) {
            unvalued.push_back(file.role);
        }
    }
    if (!anyWindow) {
        return "under 50 ms: no window to plot";
    }
    const bool alone = content.files.size() == 1;
    std::string note;
    if (silent.size() == content.files.size()) {
        note = alone ? "silent" : "input and output silent";
    } else if (!silent.empty()) {
        note = silent[0] + " silent";
    }
    for (const std::string& role : unvalued) {
        note += (note.empty() ? "" : "; ") + (alone ? "" : role + ": ") + "no window with a correlation";
    }
    return note;
}

}  // namespace

void drawCorrelationPlot(cairo_t* cr, const PictureContent& content) {
    const double x0 = kLeft, x1 = kRight, top = kPlotTop, bottom = kPlotBottom;
    double seconds = 0;
    for (const PictureFile& file : content.files) {
        seconds = std::max(seconds, file.figures.seconds);
    }
    const double axis = std::max(seconds, kShortestAxis);
    const auto xOf = [&](double t) { return x0 + (x1 - x0) * t / axis; };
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
    const bool minutes = axis >= 120;
    const double step = tickSpacing(axis);
    for (int i = 0; i * step <= axis * (1 + 1e-9); ++i) {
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
    bool anyLeftOut = false;
    for (size_t index = 0; index < content.files.size(); ++index) {
        const PictureFile& file = content.files[index];
        const CorrelationTrack& track = file.analysis->correlationTrack();
        const double fileSeconds = file.figures.seconds;
        const auto& bins = track.bins();
        setColour(cr, kLeftOut, 0.3);
        for (size_t i = 0; i < bins.size(); ++i) {
            if (bins[i].marked) {
                const BinSpan span = spanOf(track, i, fileSeconds);
                cairo_rectangle(cr, xOf(span.start), top, std::max(xOf(span.end) - xOf(span.start), 2.0),
                                bottom - top);
                anyLeftOut = true;
            }
        }
        cairo_fill(cr);
        const Colour& colour = kFileColours[index].line;
        // Where a bin spans many windows, their spread shows as a band.
        setColour(cr, colour, 0.25);
        for (size_t i = 0; track.windowsPerBin() > 1 && i < bins.size(); ++i) {
            if (valued(track, i)) {
                const BinSpan span = spanOf(track, i, fileSeconds);
                cairo_rectangle(cr, xOf(span.start), yOf(bins[i].highest),
                                std::max(xOf(span.end) - xOf(span.start), 1.0),
                                std::max(yOf(bins[i].lowest) - yOf(bins[i].highest), 1.0));
            }
        }
        cairo_fill(cr);
        // The line breaks where windows have no value; a bin alone is a dot.
        // The first file's line is wider, so that it shows where the lines meet.
        setColour(cr, colour);
        const double width = index == 0 && content.files.size() > 1 ? 4.0 : 1.6;
        cairo_set_line_width(cr, width);
        for (size_t i = 0; i < bins.size(); ++i) {
            if (!valued(track, i)) {
                continue;
            }
            const double x = xOf(spanOf(track, i, fileSeconds).middle());
            const double y = yOf(bins[i].mean());
            const bool joinsBefore = i > 0 && valued(track, i - 1);
            if (!joinsBefore && !valued(track, i + 1)) {
                cairo_stroke(cr);  // the line so far, before the dot's own fill
                cairo_arc(cr, x, y, width + 1.5, 0, 2 * M_PI);
                cairo_fill(cr);
            } else if (joinsBefore) {
                cairo_line_to(cr, x, y);
            } else {
                cairo_move_to(cr, x, y);
            }
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    const std::string note = noteFor(content);
    if (!note.empty()) {
        font(cr, 18, true);
        setColour(cr, kQuietText);
        text(cr, (x0 + x1) / 2, (top + bottom) / 2 - 10, note, Align::Centre);
    }

    // The legend, above the plot's right end.
    font(cr, 12);
    double x = x1;
    const auto legend = [&](const std::string& label, const Colour& colour, double thickness) {
        x -= textWidth(cr, label);
        setColour(cr, kText);
        text(cr, x, top - 12, label);
        setColour(cr, colour, thickness > 3 ? 0.3 : 1.0);
        cairo_set_line_width(cr, thickness);
        line(cr, x - 26, top - 16, x - 6, top - 16);
        x -= 46;
    };
    if (anyLeftOut) {
        legend("frames with NaN or inf left out", kLeftOut, 10);
    }
    for (size_t index = content.files.size(); index-- > 0;) {
        const PictureFile& file = content.files[index];
        legend(file.role.empty() ? file.name : file.role, kFileColours[index].line, 3);
    }
}

}  // namespace render
