#pragma once
// The picture's plot of the correlation in short windows over time, for
// every file on one time axis.

#include <cairo.h>

#include "report/report_picture.h"

namespace render {

void drawCorrelationPlot(cairo_t* cr, const PictureContent& content);

}  // namespace render
