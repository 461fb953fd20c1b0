#pragma once
// Pieces shared by the driver and the dial-plane step of the diagram.
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "engines/common/EngineKit.h"

#include <cmath>

namespace stereo {

using engine::panelCheck;
using engine::panelValue;

// The solstices of the diagram (not the obliquity of date).
using engine::kSolstice;

// What the dial-plane step leaves for the data panel; values of one Run,
// 0 until set.
struct PlaneData {
    double P = 0, latP = 0, hours = 0, minutes = 0, seconds = 0;
    double pk = 0, pz = 0, pm = 0, xc = 0, rp = 0;
    double y1 = 0, y2 = 0, arc1 = 0, arc2 = 0;
    double xg = 0, xd = 0, xtd = 0, xts = 0, y0u = 0, y0d = 0;
    // The crossings with the horizon as listed, and the centre's ordinate
    // (infinite ones where the circle is a line through the pole).
    double x1 = 0, x2 = 0, yc = 0;
    // The plane holds the polar axis on the equator: its circle is a line
    // through the pole, its radius and centre at infinity.
    bool throughPole = false;
};

// The dial-plane step. Returns false on the road of a wall facing due east
// or west, which skips the listing.
bool DialPlaneStep(PlaneData& pd);
// The listing of the plane and its equivalent horizontal dial.
void DataPanel(const PlaneData& pd, double Rw, double Rs);

// Angle of (u, v) in [0, 2 pi) the way the diagram computes it: 0 when v is 0
// (whatever the sign of u); a failure when u is 0. Its quadrants are added in
// half turns of pi.
double FullCircleAngle(double u, double v, double pi);

} // namespace stereo
