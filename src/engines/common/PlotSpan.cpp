/*
 * Spans the plot area using its origin shifts, and gives a run-out length past the area's every
 * point.
 */
#include "engines/common/PlotSpan.h"

#include "plot/Plot.h"

#include <cmath>

namespace engine {

void LineAcrossWidth(double plotY, int32_t colour, int32_t width, const LayerArg& layer) {
    daZire& z = plot();
    const double half = z.ShiftX();
    z.xLine(-half, plotY, half, plotY, colour, width, true, layer);
}

void LineAcrossHeight(double plotX, int32_t colour, int32_t width, const LayerArg& layer) {
    daZire& z = plot();
    const double half = z.ShiftY();
    z.xLine(plotX, -half, plotX, half, colour, width, true, layer);
}

double BeyondDrawing() {
    const daZire& z = plot();
    // Summing the magnitudes of both shifts with both extents keeps the bound past the area,
    // wherever the origin is shifted.
    return std::fabs(z.ShiftX()) + std::fabs(z.ShiftY()) + z.QuadranteL() + z.QuadranteH();
}

} // namespace engine
