#pragma once
// Lines that span the plot's drawing area about the world origin rather than
// the dial's frame: a horizontal line from x = -ShiftX to +ShiftX and a
// vertical one from y = -ShiftY to +ShiftY (plot coordinates, y down).
#include "plot/daZire.h"

#include <cstdint>

namespace engine {

void LineAcrossWidth(double plotY, int32_t colour, int32_t width = 0, const LayerArg& layer = "Line");
void LineAcrossHeight(double plotX, int32_t colour, int32_t width = 0, const LayerArg& layer = "Line");

// A distance from the world origin beyond every point of the drawing area,
// wherever its origin is shifted: a line through the plot run out that far
// either way crosses all of it, as a line to a point at infinity does.
double BeyondDrawing();

} // namespace engine
