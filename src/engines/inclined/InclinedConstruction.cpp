// Construction lines of the flat dial: substyle, horizon and style triangle.
#include "engines/inclined/Inclined.h"
#include "engines/inclined/InclinedInternal.h"

#include "common/Angles.h"
#include "engines/common/PlotSpan.h"
#include "engines/common/StyleTriangle.h"

using namespace inclined;

// The line of the plane under the polar style, y = -x / m, across the frame's
// width. Consecutive points are joined without a length limit.
void InclinedSubstyle() {
    const DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const double phi = d.gLatRad, D = d.gDeclRad, i = d.gReclinationRad;
    if (D == 0 || d.gDeclDeg == 180) {
        // Facing due south or north the substyle is the vertical through G.
        // Just east of south (west of north) the sampled line below draws it
        // as one segment, from the sample on x = 0 out to the previous sample,
        // which lies beyond the plot's edge on the side the plane's tilt
        // gives; 0 takes the sign of the declinations just above it and 180
        // that of those just below it (as the style triangle does) and draws
        // that segment, out to the edge. Through the stored pi sin D of 180
        // is not 0: divided by a denominator near 0 (the equator) it would
        // turn the line.
        double den = std::tan(phi) * std::cos(i) + std::cos(D) * std::sin(i);
        // On the equator an upright plane, or one turned a half turn, holds
        // the style square to it: the denominator is 0 but for the stored
        // pi's sine of the tilt, and takes the sign the latitudes a hair
        // north give it, that of tan(phi) cos i.
        if (styleSquareOnEquator(phi, d.gDeclDeg, d.gReclination)) den = std::cos(i);
        if (den == 0 || !(f.y2 < 0 && 0 < f.y1)) return;
        const double far = den > 0 ? -plot().ShiftY() : plot().ShiftY();
        loop(f.x1, f.x2, 0.005, [&](double x) {
            if (x > f.x1 && std::abs(x) < 1e-9) skipStep([&] { plot().xLine(x, 0, x, far, Palette16(15)); });
        });
        return;
    }
    // Where m cannot be formed the substyle is the horizontal through the
    // foot, and y keeps its 0.
    double m = 0;
    let(m, [&] { return cdiv(std::sin(D), std::tan(phi) * std::cos(i) + std::cos(D) * std::sin(i)); });
    if (std::abs(d.gLatD) == 90) {
        // At a pole typed exactly the style stands upright and the line is the
        // vertical through G, where the sample on x = 0 lies off G by the
        // sampling's rounding over m: drawn from G out to the edge on the
        // side of the sample before it, as the latitudes a hair off the pole
        // draw it.
        if (m == 0 || !(f.y2 < 0 && 0 < f.y1)) return;
        const double far = m > 0 ? -plot().ShiftY() : plot().ShiftY();
        loop(f.x1, f.x2, 0.005, [&](double x) {
            if (x > f.x1 && std::abs(x) < 1e-9) skipStep([&] { plot().xLine(x, 0, x, far, Palette16(15)); });
        });
        return;
    }
    double y = 0, xp = 0, yp = 0;
    loop(f.x1, f.x2, 0.005, [&](double x) {
        let(y, [&] { return cdiv(-x, m); });
        if (x > f.x1 && f.y2 < y && y < f.y1) skipStep([&] { plot().xLine(x, -y, xp, -yp, Palette16(15)); });
        xp = x, yp = y;
    });
}

void InclinedHorizon() {
    DialState& d = dial();
    let(d.gHorizonY, [&] {
        const double h = fin(d.gStyle * std::tan(d.gReclinationRad));
        return d.gHemisphere == 1 ? h : -h;
    });
    skipStep([&] { LineAcrossWidth(-d.gHorizonY, Colore(2)); });
}

void InclinedStyleTriangle() {
    DialState& d = dial();
    const StyleTriangle t = DrawPlaneStyleTriangle(d.gReclination, 1, Palette16(10), 0, "Line");
    let(d.gStyleElevation, [&] { return ArcSin(t.q); });
    d.gSubstyleAngle = t.angle;
    d.gProjNum = t.q;
    // The substyle's left end is kept where the frame's left edge was.
    d.gFrameX1 = t.xA;
}
