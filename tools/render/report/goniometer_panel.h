#pragma once
// The picture's goniometer of one file: its dots on the shared zoom, the
// guides and scales, and its main figures beneath.

#include <cairo.h>

#include "report/report_picture.h"

namespace render {

// `densest` is the largest count of any file's pixel at `zoom`.
void drawGoniometer(cairo_t* cr, const PictureFile& file, int index, int zoom, double densest);

}  // namespace render
