#pragma once
// The figures of a report as a table for the terminal: one column for a
// measured file, or input, output and the change between them.

#include <ostream>
#include <string>
#include <vector>

#include "report/stereo_analysis.h"

namespace render {

struct FigureRow {
    std::string label;  // with its unit, e.g. "correlation" or "loudness (LUFS)"
    std::vector<std::string> values;  // one per file, then the change if two
};

// The figures in the table's order.
enum class Figure {
    SamplePeakLeft, SamplePeakRight, TruePeakLeft, TruePeakRight, Loudness, LoudnessRange,
    Correlation, SideToMid, MonoFold, LowestWindowCorrelation, WindowsBelowZero,
};

// A file's figure as the table shows it, for the picture to show it alike.
std::string shownFigure(const StereoFigures& figures, Figure figure);

// One figure with its decimals: "-inf"/"inf", "-" for NaN, and no sign on a
// value that rounds to zero; a change always carries its sign otherwise.
std::string figureText(double value, int decimals, bool signedChange = false);

// The rows, formatted: "-inf"/"inf" for infinities, "-" where there is no value.
std::vector<FigureRow> figureRows(const std::vector<StereoFigures>& files);

void printFigureTable(const std::vector<StereoFigures>& files, std::ostream& out);

}  // namespace render
