#include "engines/common/StyleTriangle.h"

#include "common/Colors.h"
#include "common/DialState.h"
#include "engines/common/EngineKit.h"
#include "plot/Plot.h"

#include <algorithm>
#include <cmath>

namespace engine {

StyleTriangle DrawPlaneStyleTriangle(double reclinationDeg, double tipSign, int32_t legColour, int32_t legWidth,
                                     const LayerArg& legLayer) {
    StyleTriangle t;
    const DialState& d = dial();
    const double pi = d.gPi;
    const DialFrame f = DialFrame::read();
    const double phi = d.gLatRad, D = d.gDeclRad, L = d.gStyle, ds = d.gDeclSign, i = reclinationDeg * pi / 180;
    const double sinI = std::sin(i), cosI = std::cos(i);

    // On the equator a tilted plane facing due east or west holds the polar
    // axis: the style is parallel to it and the centre lies at infinity.
    // (A horizontal plate, drawn with D 0, keeps its typed declination in
    // gDeclDeg.)
    const bool axisInPlane = D != 0 && polarAxisInTiltedPlaneOnEquator(phi, d.gDeclDeg, reclinationDeg);
    t.q = axisInPlane ? 0 : std::sin(phi) * sinI - std::cos(phi) * cosI * std::cos(D);
    double& b = t.xC;
    double& c = t.yC;
    if (t.q != 0) {
        let(b, [&] { return cdiv(L * std::cos(phi) * std::sin(D), t.q); });
        let(c, [&] { return cdiv(-L * (std::sin(phi) * cosI + std::cos(phi) * sinI * std::cos(D)), t.q); });
    }

    double& s = t.angle;
    if (styleSquareOnEquator(phi, d.gDeclDeg, reclinationDeg)) {
        s = squareStyleSubstyleAngle(d.gDeclDeg, pi);
    } else if (axisInPlane) {
        s = polarAxisInPlaneSubstyleAngle(d.gDeclDeg, reclinationDeg, pi);
    } else if (phi == 0 && i == 0) {
        s = equatorSubstyleAngle(d.gDeclDeg, t.q, b, pi);
    } else {
        let(s, [&] {
            return catan(cdiv(meridianSine(D, d.gDeclDeg), std::tan(phi) * cosI + std::cos(D) * sinI));
        });
        if (t.q != 0 && c < 0) {
            if (b <= 0)
                s = s + pi;
            else
                s = s - pi;
        }
    }
    if (std::abs(s) > pi) s = -Sgn(s) * std::abs(2 * pi - std::abs(s));

    double& px = t.xS;
    double& py = t.yS;
    let(px, [&] { return -L * std::cos(s) * ds * tipSign; });
    let(py, [&] { return -L * std::sin(s) * ds; });

    daZire& z = plot();
    // A centre at infinity (q 0) has no mark.
    if (t.q != 0 && f.contains(b, c)) skipStep([&] { z.xCircle(b, -c, 0.005, Palette16(12)); });
    skipStep([&] { z.xCircle(px, -py, 0.005, Palette16(12)); });
    // Every line of the triangle is drawn on the frame only, and only between
    // its own ends: the tip's mark above shows P wherever it lies. The ends
    // come as the plot takes them (y down), against the frame turned so.
    const DialFrame onPlot{f.x1, f.x2, -f.y2, -f.y1};
    auto line = [&](double ax, double ay, double bx, double by, int32_t colour, int32_t width, const LayerArg& layer) {
        if (clipToFrame(onPlot, ax, ay, bx, by)) skipStep([&] { z.xLine(ax, ay, bx, by, colour, width, true, layer); });
    };
    line(px, -py, 0, 0, legColour, legWidth, legLayer);

    // The substyle: the line through G along (-sin s, cos s), across the frame.
    double ts = 0;
    let(ts, [&] { return ctan(s); });
    t.xA = f.x1;
    if (ts == 0) {
        if (f.x1 <= 0 && 0 <= f.x2) line(0, -f.y2, 0, -f.y1, Palette16(12), 0, daZire::LineLayer);
    } else {
        double xL = f.x1, yL = 0, xR = f.x2, yR = 0;
        let(yL, [&] { return cdiv(-xL, ts); });
        if (yL > f.y1) yL = f.y1, xL = -yL * ts;
        if (yL < f.y2) yL = f.y2, xL = -yL * ts;
        let(yR, [&] { return cdiv(-xR, ts); });
        if (yR < f.y2) yR = f.y2, xR = -yR * ts;
        if (yR > f.y1) yR = f.y1, xR = -yR * ts;
        t.xA = xL;
        // A substyle that misses the frame leaves these ends beyond it.
        line(xR, -yR, xL, -yL, Palette16(12), 0, daZire::LineLayer);
    }

    // The hypotenuse C-S, started where it enters the frame. With C beside
    // the frame between its bottom edge and the foot there is no crossing to
    // start from, and nothing is drawn.
    double sx = 0, sy = 0;
    auto atY = [&](double Y) {
        let(sx, [&] { return b + cdiv((px - b) * (Y - c), py - c); });
        sy = Y;
    };
    auto atX = [&](double X) {
        sx = X;
        let(sy, [&] { return c + cdiv((py - c) * (X - b), px - b); });
    };
    bool draw = false;
    const bool overFrame = f.x1 < b && b < f.x2;
    // The side of the foot's level the centre lies on. On the equator an
    // upright plane has its centre on that level (c = 0): it takes the side
    // the latitudes a hair north give it, where c is -L phi cos i / q (below
    // the foot on a wall facing north, where beside the frame no hypotenuse
    // is drawn). Facing due east or west the style is parallel to the plane
    // at every latitude (q is the stored pi's residue): the centre lies at
    // infinity along it, and either side starts the hypotenuse at the
    // frame's edge, on the level of the tip.
    int side = c > 0 ? 1 : c < 0 ? -1 : 0;
    if (side == 0 && phi == 0 && t.q != 0 && std::abs(d.gDeclDeg) != 90) side = cosI / t.q > 0 ? -1 : 1;
    if (t.q == 0) {
        // The centre at infinity: the hypotenuse is the line through S
        // parallel to the substyle, from the frame's edges on the centre's
        // side (the nearer of the two it crosses), as a centre far away
        // clips it.
        const double ux = -std::sin(s), uy = std::cos(s);
        double reach = INFINITY;
        if (ux != 0) reach = std::min(reach, ((ux > 0 ? f.x2 : f.x1) - px) / ux);
        if (uy != 0) reach = std::min(reach, ((uy > 0 ? f.y1 : f.y2) - py) / uy);
        if (std::isfinite(reach)) draw = true, sx = px + reach * ux, sy = py + reach * uy;
    } else if (side > 0 && overFrame) {
        draw = true;
        if (c <= f.y1)
            sx = b, sy = c;
        else
            atY(f.y1);
    } else if (side <= 0 && overFrame) {
        draw = true;
        if (c > f.y2)
            sx = b, sy = c;
        else
            atY(f.y2);
    } else if (b < f.x1 && side < 0) {
        if (c < f.y2) {
            draw = true;
            atY(f.y2);
            if (sx < f.x1) atX(f.x1);
        }
    } else if (b < f.x1 && side >= 0) {
        draw = true;
        atX(f.x1);
        if (sy > f.y1) atY(f.y1);
    } else if (b > f.x2 && side < 0) {
        if (c < f.y2) {
            draw = true;
            atY(f.y2);
            if (sx > f.x2) atX(f.x2);
        }
    } else if (b > f.x2 && side >= 0) {
        draw = true;
        atX(f.x2);
        if (sy > f.y1) atY(f.y1);
    }
    // Any other centre (beside the frame, level with its foot or between its
    // bottom edge and the foot): the hypotenuse still starts where C-S
    // enters the frame, if it does.
    if (!draw && t.q != 0) draw = true, sx = b, sy = c;
    // The start lies on the line C-S, on the frame's edge towards C (or at
    // C); the cut keeps the part of it that is on the frame, which is
    // nothing when S lies beyond that edge too.
    if (draw) line(sx, -sy, px, -py, Palette16(15), 0, daZire::LineLayer);
    return t;
}

} // namespace engine
