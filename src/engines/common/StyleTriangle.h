#pragma once
// The style triangle of a plane dial laid flat on the plane: the foot G of
// the gnomon, the centre C where the polar style meets the plane, and the tip
// S turned down about the substyle, with the substyle across the frame; every
// line is drawn on the frame only, and only between its own ends.
#include "plot/daZire.h"

#include <cstdint>

namespace engine {

struct StyleTriangle {
    double q = 0;        // sine of the polar style's elevation above the plane
    double xC = 0, yC = 0;
    double angle = 0;    // substyle angle, radians
    double xS = 0, yS = 0;
    double xA = 0;       // left end of the substyle segment
};

// The plane has the declination and latitude of the dial state and the given
// reclination (degrees, as the Run reduced it). tipSign gives the sign of the tip's x; the leg G-S is
// drawn in legColour with legWidth on legLayer.
StyleTriangle DrawPlaneStyleTriangle(double reclinationDeg, double tipSign, int32_t legColour, int32_t legWidth,
                                     const LayerArg& legLayer);

} // namespace engine
