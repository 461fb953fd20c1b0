// Construction marks of the cylindrical dial on the unrolled surface: the
// foot of the gnomon, the horizon, the noon generator and the style triangle
// folded flat beside it.
#include "engines/cylinder/Cylinder.h"
#include "engines/cylinder/CylinderInternal.h"

#include "common/Angles.h"
#include "common/Colors.h"
#include "engines/common/PlotSpan.h"

using namespace engine;
using namespace cylinder;

namespace cylinder {

SectionGeometry sectionGeometry() {
    const DialState& d = dial();
    const double R = d.gRadius, L = d.gStyle, D = d.gDeclRad;
    SectionGeometry g;
    g.concave = d.gCylSign < 1;
    const double sinD = std::sin(D), cosD = std::cos(D);
    if (g.concave) {
        g.foot = {R * sinD, R * cosD};
        g.tip = {(R - L) * sinD, (R - L) * cosD};
    } else {
        g.foot = {-R * sinD, -R * cosD};
        g.tip = {-(R + L) * sinD, -(R + L) * cosD};
    }
    // The meridian line through the tip meets the circle on the side of cos D
    // (the far side on a convex cylinder).
    g.noonExists = std::fabs(g.tip.x) < R;
    if (g.noonExists) {
        const double side = g.concave ? Sgn(cosD) : -Sgn(cosD);
        g.noonY = side * std::sqrt(R * R - g.tip.x * g.tip.x);
    }
    return g;
}

} // namespace cylinder

void CylinderFootMark() {
    daZire& p = plot();
    p.xCircle(0, 0, 0.002, Palette16(15), Palette16(12) - 1);
    p.xPset(0, 0, Palette16(12));
    p.Dati("  G", 0, 0, Palette16(12));
}

void CylinderHorizon() {
    skipStep([] { LineAcrossWidth(0, Palette16(2)); });
}

void CylinderNoonGenerator() {
    DialState& d = dial();
    const double R = d.gRadius, D = d.gDeclRad, s = d.gCylSign;
    const double tipDistance = R + s * d.gStyle;
    d.gPointX = tipDistance * std::sin(D);
    d.gPointY = tipDistance * std::cos(D);
    const double X = d.gPointX, Y = d.gPointY;
    // Only where the meridian line through the tip meets the section circle.
    if (!(R * R - X * X > 0)) return;
    const double Q = std::sqrt(R * R - X * X);
    const double beta = std::atan(X / Q);
    const double dist = -s * (Q - Y);
    d.gTipNoonDistance = dist;
    if (std::fabs(D) < d.gPi / 2)
        let(d.gNoonGenAngle, [&] { return ArcSin(cdiv(-dist * std::sin(D), R)); });
    else
        d.gNoonGenAngle = beta - D;
    d.gCentreX = R * d.gNoonGenAngle;
    skipStep([&] { LineAcrossHeight(d.gCentreX, Palette16(12)); });
}

void CylinderStyleTriangle() {
    DialState& d = dial();
    let(d.gStyle, [] { return panelValue("TxtStilo"); });
    const SectionGeometry g = sectionGeometry();
    const double R = d.gRadius, L = d.gStyle, s = d.gCylSign;
    daZire& p = plot();
    if (g.noonExists) {
        const double dist = g.noonY - g.tip.y;
        d.gTipNoonDistance = dist;
        // When ArcSin cannot take it, the noon generator keeps its own angle.
        let(d.gNoonGenAngle, [&] { return ArcSin(cdiv(dist * std::sin(d.gDeclRad), R)); });
        d.gCentreX = -R * d.gNoonGenAngle;
        const double xN = d.gCentreX, xTip = xN - s * dist;
        double h = 0;
        let(h, [&] { return fin(dist * std::tan(d.gLatRad)); });
        skipStep([&] { p.Dati("N", xN, 0); });
        // The polar style, the perpendicular from the tip and the noon
        // generator, folded flat onto the surface.
        skipStep([&] { p.xLine(xN, -h, xTip, 0, Palette16(9)); });
        skipStep([&] { p.xLine(xN, 0, xTip, 0, Palette16(11)); });
        skipStep([&] { LineAcrossHeight(xN, Palette16(11)); });
    }
    // The gnomon laid flat above its foot, with its crossbar.
    skipStep([&] { p.xLine(0, 0, 0, -L, Palette16(13)); });
    skipStep([&] { p.xLine(0.0055, -L, -0.0055, -L, Palette16(15)); });
}
