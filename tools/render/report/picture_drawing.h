#pragma once
// What every panel of the report's picture draws with: the colours, the
// layout, and text and lines through cairo.

#include <cairo.h>

#include <memory>
#include <string>

#include "report/report_picture.h"

namespace render {

struct Colour {
    double r, g, b;
};

// Each file keeps one hue everywhere: its dots, its line and its heading.
// The dots run from light (few frames) to dark (many); the guides and text
// stay grey, so that the dots are the only coloured pixels in a goniometer.
struct FileColours {
    Colour line, fewDots, manyDots;
};
extern const FileColours kFileColours[2];
constexpr Colour kText{0.10, 0.10, 0.10};
constexpr Colour kQuietText{0.40, 0.40, 0.40};
constexpr Colour kFrame{0.55, 0.55, 0.55};
constexpr Colour kGuide{0.84, 0.84, 0.84};
constexpr Colour kZeroLine{0.45, 0.45, 0.45};

constexpr int kLeft = 80;        // room for the vertical axes' labels
constexpr int kRight = 1170;
constexpr int kPanelTop = 100;
constexpr int kPanelGap = 70;
constexpr int kTableLeft = 2 * kGoniometerPixels + kPanelGap + kLeft + 40;
constexpr int kPlotTop = 540;
constexpr int kPlotBottom = 650;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void setColour(cairo_t* cr, const Colour& c, double alpha = 1.0);
Colour mix(const Colour& a, const Colour& b, double t);

// Typographic minus signs read better than hyphens in a picture.
std::string withMinusSigns(const std::string& text);

enum class Align { Left, Centre, Right };

void font(cairo_t* cr, double size, bool bold = false);
double textWidth(cairo_t* cr, const std::string& text);
// Shortens a text with an ellipsis until it fits the width.
std::string fitted(cairo_t* cr, std::string text, double width);
void text(cairo_t* cr, double x, double y, const std::string& s, Align align = Align::Left);
void verticalText(cairo_t* cr, double x, double y, const std::string& s);
void line(cairo_t* cr, double x0, double y0, double x1, double y1);
// printf's text of one number, with minus signs.
std::string number(const char* format, double value);

}  // namespace render
