// Construction lines of the flat dial: substyle, horizon and style triangle.
#include "engines/inclined/Inclined.h"
#include "engines/inclined/InclinedInternal.h"

#include "common/Angles.h"
#include "engines/common/PlotSpan.h"
#include "engines/common/StyleTriangle.h"

using namespace inclined;

// The line of the plane under the polar style, y = -x / m through the foot G,
// across the frame. Sampled every 5 mm along x (at the default gnomon),
// consecutive points joined without a length limit, while the line lies
// within 45 degrees of the horizontal; a steeper one is cut to the frame
// whole (a step along x would carry it farther than the step, up to across
// the whole frame near upright).
void InclinedSubstyle() {
    const DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const double phi = d.gLatRad, D = d.gDeclRad, i = d.gReclinationRad;
    // Facing due south or north the substyle is the vertical through G:
    // sin D is taken as exactly 0 there, as typed (through the stored pi
    // sin D of 180 is not, and divided by a denominator near 0, on the
    // equator, it would turn the line). On the equator an upright plane, or
    // one turned a half turn, so facing holds the style square to it: the
    // denominator is 0 but for the stored pi's sine of the tilt, and takes
    // the sign the latitudes a hair north give it, that of tan(phi) cos i.
    const bool meridian = D == 0 || d.gDeclDeg == 180;
    double den = std::tan(phi) * std::cos(i) + std::cos(D) * std::sin(i);
    if (meridian && styleSquareOnEquator(phi, d.gDeclDeg, d.gReclination)) den = std::cos(i);
    // Where m cannot be formed the substyle is the horizontal through the
    // foot, sampled with y kept at 0. A plate facing due south or north
    // square to the polar axis (the equatorial plate) has 0 over 0 here: the
    // plates a hair either side keep the vertical.
    double m = 0;
    const bool formed = (meridian && den == 0) || skipStep([&] { m = cdiv(meridian ? 0.0 : std::sin(D), den); });
    if (formed && std::abs(m) < 1) {
        if (!(f.x1 < f.x2 && f.y2 < f.y1)) return;
        double xb = -m * f.y2, yb = f.y2, xt = -m * f.y1, yt = f.y1;
        if (clipToFrame(f, xb, yb, xt, yt)) skipStep([&] { plot().xLine(xt, -yt, xb, -yb, Palette16(15)); });
        return;
    }
    // Samples from the left edge to the right one: the loop keeps x within
    // the frame, and a last sample on the right edge itself still draws. The
    // step along x is a length: it grows with the dial, as the drawing does.
    DialFrame band = f;
    band.x2 = HUGE_VAL;
    Joiner chain(band, HUGE_VAL, 1);
    loop(f.x1, f.x2, 0.005 * engine::gnomonScale(), [&](double x) {
        // m not formed: the line at an infinite m, y = 0.
        const double y = formed ? -x / m : 0.0;
        if (chain.continues(x, y)) skipStep([&] { plot().xLine(x, -y, chain.xp, -chain.yp, Palette16(15)); });
        chain.moveTo(x, y);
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
