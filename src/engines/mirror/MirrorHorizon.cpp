// The horizon line of the reflection dial with its two end marks, and the
// marks themselves (the sun symbol and the half disc).
#include "engines/mirror/Mirror.h"
#include "engines/mirror/MirrorGeometry.h"

#include "common/Colors.h"
#include "plot/Plot.h"

#include <algorithm>

using namespace mirror;

void DrawSunSymbol(double x, double y, double r, double colorIndex) {
    const int16_t index = CInt(colorIndex);
    if (index < 0 || index > 15) fail(FailKind::InvalidCall, "colour index out of range");
    const int32_t colour = Palette16(index);
    const double k = dial().gPi / 180, ri = 0.6 * r;
    struct P {
        double x, y;
    };
    auto O = [&](double a) { return P{x + r * std::cos(a * k), y + r * std::sin(a * k)}; };
    auto I = [&](double b) { return P{x + ri * std::cos(b * k), y + ri * std::sin(b * k)}; };
    const P segs[20][2] = {
        {O(36), I(54)},   {I(54), O(72)},   {O(72), I(90)},   {I(90), O(108)},  {O(108), I(126)},
        {I(126), O(144)}, {O(144), I(162)}, {I(162), O(180)}, {O(180), I(198)}, {O(216), I(198)},
        {O(216), I(234)}, {O(252), I(234)}, {O(252), I(270)}, {O(288), I(270)}, {O(288), I(306)},
        {O(324), I(306)}, {O(324), I(342)}, {O(360), I(342)}, {I(18), O(360)},  {I(18), O(36)},
    };
    daZire& z = plot();
    for (const auto& s : segs) z.xLine(s[0].x, -s[0].y, s[1].x, -s[1].y, colour);
    z.xCircle(x, -y, ri, Palette16(14), Palette16(12), -1);
}

void DrawHalfDisc(double x, double y, double r, double colorIndex, int mode) {
    const double pi = dial().gPi;
    const int32_t fill = Palette16(CInt(colorIndex));
    // Negative ends draw the radii too: a closed sector. Mode 1 is the half
    // facing +x; any other mode the half facing -x.
    const double start = mode == 1 ? -3 * pi / 2 : -pi / 2, end = mode == 1 ? -pi / 2 : -3 * pi / 2;
    plot().xCircle(x, -y, r, Palette16(12), fill, 1, start, end);
}

namespace {

// The line a x + b y = c clipped to the frame: false when it misses it. The
// ends come out left first.
bool clipLine(double a, double b, double c, const DialFrame& f, double& xa, double& ya, double& xb, double& yb) {
    const double n2 = a * a + b * b;
    if (!(n2 > 0) || !std::isfinite(n2) || !std::isfinite(c)) return false;
    const double px = a * c / n2, py = b * c / n2, dx = b, dy = -a;
    double t0 = -INFINITY, t1 = INFINITY;
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return true;
    };
    if (!clip(-dx, px - f.x1) || !clip(dx, f.x2 - px) || !clip(-dy, py - f.y2) || !clip(dy, f.y1 - py)) return false;
    if (!(t0 < t1)) return false;
    xa = px + t0 * dx, ya = py + t0 * dy, xb = px + t1 * dx, yb = py + t1 * dy;
    if (xb < xa) std::swap(xa, xb), std::swap(ya, yb);
    return true;
}

} // namespace

void DrawMirrorHorizon() {
    DialState& g = dial();
    const MirrorSetup S = MirrorSetup::read(TimeInputs::None);
    const DialFrame& f = S.frame;
    const double pi = g.gPi;
    LightSpot ls(S);
    // The sun due south and due west on the horizon.
    g.gHourAngle = 0;
    ls.atHourAngle(g.gLatRad - pi / 2, SunForm::Equatorial);
    const double xS = ls.xg, yS = ls.yg;
    const bool lostS = ls.lost;
    g.gHourAngle = 90 * pi / 180;
    ls.atHourAngle(0, SunForm::Equatorial);
    const double xW = ls.xg, yW = ls.yg;
    // A ray reflected parallel to the plane has its spot at infinity: the
    // line through the other spot and a kept stale one would be no horizon.
    const bool lost = lostS || ls.lost;

    double xL = 0, yL = 0, xR = 0, yR = 0;
    bool sound = xS == xW || lost;
    if (!sound) {
        auto yAt = [&](double x) { return yS + (x - xS) * cdiv(yW - yS, xW - xS); };
        auto xAt = [&](double y) { return xS + (y - yS) * cdiv(xW - xS, yW - yS); };
        auto end = [&](double x0, double& x, double& y) {
            x = x0;
            let(y, [&] { return fin(yAt(x0)); });
            if (y > f.y1) y = f.y1, let(x, [&] { return fin(xAt(f.y1)); });
            if (y < f.y2) y = f.y2, let(x, [&] { return fin(xAt(f.y2)); });
        };
        end(f.x1, xL, yL);
        end(f.x2, xR, yR);
        // A level line outside the frame has no crossing with its edges.
        sound = yS == yW && !(f.y2 < yS && yS < f.y1);
    }
    if (sound) {
        // The reflected horizon plane meets the dial plane in this line.
        const Vec3 up{0, 1, 0};
        const double c = dot(S.n, up);
        const Vec3 zr{2 * c * S.n.x, 2 * c * S.n.y - 1, 2 * c * S.n.z};
        const Vec3 u{S.cosD, 0, S.sinD};
        const Vec3 v = S.reclinationDeg == 90 ? Vec3{0, 0, 1}
                                              : Vec3{std::sin(g.gReclinationRad) * S.sinD, S.cosR,
                                                     -std::sin(g.gReclinationRad) * S.cosD};
        if (!clipLine(dot(u, zr), dot(v, zr), dot(S.M, zr), f, xL, yL, xR, yR)) return;
    }
    skipStep([&] { DrawHalfDisc(xL, yL, g.gStyle / 25, 14, 1); });
    skipStep([&] { DrawSunSymbol(xR, yR, g.gStyle / 25, 14); });
    if (panelCheck("ck_Orizzonte") == 1)
        skipStep([&] { plot().xLine(xL, -yL, xR, -yR, Palette16(15), 1, true, "Horizon"); });
}
