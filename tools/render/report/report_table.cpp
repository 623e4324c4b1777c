/*
 * Turns measured stereo figures into text and lays them out as an aligned table. One array of
 * labels, getters, decimals and scales drives both the full table and the single figure given by
 * shownFigure, so both show a value alike. figureRows walks that array and formats each file's
 * value through figureText, adding a change when there are exactly two files; printFigureTable
 * then pads the finished strings into columns. Nothing is kept between calls.
 */
#include "report/report_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iterator>

namespace render {

namespace {

// One row of the table: value picks the figure out of StereoFigures, and scale multiplies it
// before it is rounded to decimals. A share of 0.125 with scale 100 and one decimal shows as 12.5.
struct Measure {
    const char* label;
    double (*value)(const StereoFigures&);
    int decimals;
    double scale;  // 100 for shares shown in per cent
};

// In the order of Figure.
const Measure kMeasures[] = {
    {"sample peak L (dBFS)", [](const StereoFigures& f) { return f.samplePeak[0]; }, 2, 1},
    {"sample peak R (dBFS)", [](const StereoFigures& f) { return f.samplePeak[1]; }, 2, 1},
    {"true peak L (dBTP)", [](const StereoFigures& f) { return f.truePeak[0]; }, 2, 1},
    {"true peak R (dBTP)", [](const StereoFigures& f) { return f.truePeak[1]; }, 2, 1},
    {"loudness (LUFS)", [](const StereoFigures& f) { return f.loudness; }, 1, 1},
    {"loudness range (LU)", [](const StereoFigures& f) { return f.loudnessRange; }, 1, 1},
    {"correlation", [](const StereoFigures& f) { return f.correlation; }, 3, 1},
    {"side-to-mid (dB)", [](const StereoFigures& f) { return f.sideToMid; }, 2, 1},
    {"mono fold (dB)", [](const StereoFigures& f) { return f.monoFold; }, 2, 1},
    {"lowest 100 ms correlation", [](const StereoFigures& f) { return f.lowestWindowCorrelation; }, 3, 1},
    {"100 ms windows below 0 (%)", [](const StereoFigures& f) { return f.windowsBelowZero; }, 1, 100},
};

// Catches a row or an enumerator added on one side alone, as long as WindowsBelowZero stays last.
// It compares counts only, 11 rows against 10 + 1, so two swapped rows would compile and put the
// wrong figure under a name.
static_assert(std::size(kMeasures) == static_cast<size_t>(Figure::WindowsBelowZero) + 1);

const Measure& measureOf(Figure figure) { return kMeasures[static_cast<int>(figure)]; }

}  // namespace

std::string shownFigure(const StereoFigures& figures, Figure figure) {
    const Measure& m = measureOf(figure);
    return figureText(m.scale * m.value(figures), m.decimals);
}

std::string figureText(double value, int decimals, bool signedChange) {
    // NaN and the infinities are handled before snprintf, which would print NaN as a word and give
    // a positive infinity a plus sign in a change.
    if (std::isnan(value)) {
        return "-";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    char text[64];
    std::snprintf(text, sizeof text, signedChange ? "%+.*f" : "%.*f", decimals, value);
    // A change or value that rounds to zero shows without a sign.
    std::string result = text;
    // No digit but 0 is left: -0.004 at two decimals prints as -0.00 and becomes 0.00. Testing the
    // text instead of the value takes the rounding into account.
    if (result.find_first_not_of("+-0.") == std::string::npos) {
        result.erase(0, result.find_first_not_of("+-"));
    }
    return result;
}

std::vector<FigureRow> figureRows(const std::vector<StereoFigures>& files) {
    std::vector<FigureRow> rows;
    for (const Measure& m : kMeasures) {
        FigureRow row{m.label, {}};
        for (const StereoFigures& f : files) {
            row.values.push_back(figureText(m.scale * m.value(f), m.decimals, false));
        }
        if (files.size() == 2) {
            // The change between the figures as shown, so that the row adds up.
            const double step = std::pow(10.0, m.decimals);
            const auto shown = [&](double v) { return std::round(m.scale * v * step) / step; };
            // With one decimal, -14.04 and -12.96 show as -14.0 and -13.0, so the change is +1.0,
            // where the raw difference of 1.08 would print as +1.1. Two equal infinities, such as
            // the peaks of two silent files, subtract to NaN and show as "-".
            const double change = shown(m.value(files[1])) - shown(m.value(files[0]));
            row.values.push_back(figureText(change, m.decimals, true));
        }
        rows.push_back(row);
    }
    return rows;
}

void printFigureTable(const std::vector<StereoFigures>& files, std::ostream& out) {
    const std::vector<FigureRow> rows = figureRows(files);
    std::vector<std::string> headings;
    if (files.size() == 2) {
        headings = {"input", "output", "change"};
    } else {
        headings = {"value"};
    }
    size_t labelWidth = 0;
    for (const FigureRow& row : rows) {
        labelWidth = std::max(labelWidth, row.label.size());
    }
    constexpr int kColumnWidth = 10;
    // setw holds for the next item only, so the empty string fills the label column and every
    // later item sets its width again.
    out << std::left << std::setw(static_cast<int>(labelWidth)) << "" << std::right;
    for (const std::string& heading : headings) {
        out << std::setw(kColumnWidth) << heading;
    }
    out << "\n";
    for (const FigureRow& row : rows) {
        out << std::left << std::setw(static_cast<int>(labelWidth)) << row.label << std::right;
        for (const std::string& value : row.values) {
            out << std::setw(kColumnWidth) << value;
        }
        out << "\n";
    }
}

}  // namespace render
