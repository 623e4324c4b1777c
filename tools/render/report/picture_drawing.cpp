/*
 * Wraps cairo's calls for colour, text and lines, and prepares strings for display. The helpers
 * work through the state of the cairo context: colour and font stay set until changed, so a caller
 * picks the font before it measures, shortens or draws text. Measuring and drawing then agree on
 * the width.
 */
#include "report/picture_drawing.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace render {

// Indexed by a file's place in the picture, so there are colours for two files at most.
const FileColours kFileColours[2] = {
    {{0.13, 0.35, 0.75}, {0.60, 0.72, 0.96}, {0.03, 0.13, 0.45}},
    {{0.86, 0.40, 0.04}, {0.99, 0.76, 0.52}, {0.55, 0.17, 0.00}},
};

namespace {

constexpr const char* kFont = "DejaVu Sans";

}  // namespace

void setColour(cairo_t* cr, const Colour& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Linear in each channel and not clamped: t = 0 gives a, t = 1 gives b.
Colour mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A hyphen changes only before a digit or an "i", so "-3.5" and "-inf" get a minus sign while a
// lone "-" and "side-to-mid" stay as they are.
std::string withMinusSigns(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool minus = text[i] == '-' && i + 1 < text.size() &&
                           (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == 'i');
        result += minus ? "\u2212" : std::string(1, text[i]);
    }
    return result;
}

void font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// Measures again after each cut with the ellipsis included; if nothing fits, the ellipsis alone is
// returned.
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

void text(cairo_t* cr, double x, double y, const std::string& s, Align align) {
    const double width = textWidth(cr, s);
    const double shift = align == Align::Left ? 0.0 : align == Align::Centre ? width / 2 : width;
    cairo_move_to(cr, x - shift, y);
    cairo_show_text(cr, s.c_str());
}

// A quarter turn anticlockwise about (x, y), so the text reads upwards, centred on y; the restore
// undoes the turn for later drawing.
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

}  // namespace render
