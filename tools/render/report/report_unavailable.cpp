// The report's entry points in a build without libebur128 or cairo: the
// options are still known, and refused with one line saying why.

#include "render_error.h"
#include "report/stereo_report.h"

namespace render {

namespace {

[[noreturn]] void unavailable() {
    throw RenderError(
        "this quellane-render was built without the report (--report, --analyze), "
        "which needs libebur128 and cairo");
}

}  // namespace

int analyzeFile(const Options&) { unavailable(); }

struct RenderReport::State {};

RenderReport::RenderReport(const Options&, int) { unavailable(); }
RenderReport::~RenderReport() = default;
void RenderReport::describe(const PluginInstance&, bool) {}
void RenderReport::block(RenderSide, const float*, const float*, int64_t) {}
void RenderReport::block(RenderSide, const double*, const double*, int64_t) {}
void RenderReport::writePicture() {}
ReplacementFile& RenderReport::pictureFile() { unavailable(); }
void RenderReport::printTable(std::ostream&) {}

}  // namespace render
