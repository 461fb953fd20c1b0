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
    // N: where the meridian line through the tip meets the circle first on the
    // way of the noon shadow. Inside a niche the shadow runs north to the
    // crossing +sqrt(R^2 - X^2) whatever the declination; outside a column it
    // stops at the crossing on the tip's own side (a noon sun north of the
    // zenith throws it there on a wall facing north).
    g.noonExists = std::fabs(g.tip.x) < R;
    if (g.noonExists) {
        const double side = g.concave ? 1 : -Sgn(cosD);
        g.noonY = side * std::sqrt(R * R - g.tip.x * g.tip.x);
    }
    return g;
}

std::optional<double> noonGeneratorAngle() {
    const DialState& d = dial();
    const double R = d.gRadius, D = d.gDeclRad, s = d.gCylSign, pi = d.gPi;
    const double tipDistance = R + s * d.gStyle;
    const double X = tipDistance * std::sin(D), Y = tipDistance * std::cos(D);
    // Only where the meridian line through the tip meets the section circle.
    if (!(R * R - X * X > 0)) return std::nullopt;
    const double Q = std::sqrt(R * R - X * X);
    const double beta = std::atan(X / Q);
    // Where the angle lies within a quarter turn of the foot, the principal
    // arcsine of its sine gives it.
    const double dist = -s * (Q - Y);
    auto principal = [&](double a) {
        const double sine = -dist * std::sin(D) / R;
        if (!(std::fabs(a) < pi / 2) || !(std::fabs(sine) < 1)) return a;
        double v = a;
        let(v, [&] { return ArcSin(sine); });
        return v;
    };
    // Inside a niche the shadow reaches the crossing +Q at every declination.
    if (s != 1) return std::fabs(D) < pi / 2 ? principal(beta - D) : beta - D;
    // Outside a column: the crossing +Q while the wall faces the noon sun's
    // side; from a declination of 90 on, the crossing -Q on the tip's side.
    if (std::fabs(d.gDecl) < 90) return principal(D - beta);
    return D + beta - Sgn(d.gDecl) * pi;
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
    const std::optional<double> angle = noonGeneratorAngle();
    if (!angle) return;
    const double X = d.gPointX, Y = d.gPointY;
    const double Q = std::sqrt(R * R - X * X);
    // Outside a column facing away from the sun's noon side, the tip stands
    // north of the axis and its shadow meets the crossing -Q.
    d.gTipNoonDistance = s == 1 && !(std::fabs(d.gDecl) < 90) ? -Y - Q : -s * (Q - Y);
    d.gNoonGenAngle = *angle;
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
        // The noon generator's own line; the angle is kept with the opposite
        // sign here.
        if (const std::optional<double> angle = noonGeneratorAngle()) {
            d.gNoonGenAngle = -*angle;
            d.gCentreX = -R * d.gNoonGenAngle;
        }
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
