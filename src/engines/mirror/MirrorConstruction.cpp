// The construction that places the mirror: the trace of the mirror's plane on
// the dial plane, the scale bars, the mirror's pole with the folded triangle
// mirror centre - G - pole, the mirror ordinate and their listing.
#include "engines/mirror/Mirror.h"
#include "engines/mirror/MirrorFamily.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Numbers.h"
#include "plot/Plot.h"

#include <algorithm>

using namespace mirror;

namespace {
constexpr double kDotStep = 0.001; // one dot a millimetre along a dotted side
constexpr double kTraceStep = 0.0001; // the limit line's step
// Beyond this many metres of abscissa per metre of Z the limit line is
// stepped along its abscissa (a step of Z would move it over a millimetre).
constexpr double kTraceStretch = 10;
}

void MirrorTriangle() {
    DrawMirrorConstruction();
    dial().gCounter = 0;
}

void DrawMirrorConstruction() {
    DialState& g = dial();
    const double pi = g.gPi, k = pi / 180;
    MirrorSetup S;
    S.readFrame();
    const DialFrame& f = S.frame;
    let(g.gStyle, [] { return panelValue("TxtStilo"); });
    let(g.gDecl, [] { return engine::panelDeclination(); });
    let(g.gDeclRad, [&] { return fin(g.gDecl * k); });
    S.readMirrorAngles();
    // Read with the rest of the panel, though the construction does not use them.
    let(g.gHourAngle, [&] { return fin(panelValue("txtAO") * k); });
    let(g.gSunDecl, [] { return panelValue("txtDelta"); });
    let(g.gLatDeg, [] { return panelValue("txtLAT"); });
    let(g.gLatRad, [&] { return fin(g.latitudeRad(&DialState::gLatDeg, DialState::Scale::ByFactor)); });
    S.placeMirror();
    S.capture();
    const double L = g.gStyle, D = g.gDeclRad, r = g.gReclinationRad, d = S.d * k, i = S.i * k;
    const double sinD = std::sin(D), cosD = std::cos(D), sind = std::sin(d), cosd = std::cos(d);
    double tanR = 0, tanI = 0;
    let(tanR, [&] { return ctan(r); });
    let(tanI, [&] { return ctan(i); });
    const Vec3 M = S.M;
    let(g.gConstK, [&] { return fin(sind * M.x - tanI * M.y - cosd * M.z); });
    const double kk = g.gConstK;
    const double q = tanR * sind - tanI * sinD;
    // A mirror declined as the plane (sin d = sin D; a mirror and a wall both
    // facing due south the commonest) has its construction as every mirror
    // beside it: the same declination puts its trace level on the plane, and
    // a mirror parallel to the plane has its trace at infinity.
    daZire& z = plot();
    auto inside = [&](double x, double y) { return f.contains(x, y); };

    // An upright mirror on an upright plane meets it in a vertical line,
    // which neither Z nor X can step: it is drawn up the frame at its one
    // abscissa, with the bars, and the construction stops there as on every
    // upright plane.
    const bool uprightTrace = q == 0 && r == 0 && tanI == 0;
    // With q exactly 0 otherwise the trace keeps one Z (a wall facing due
    // south, whatever the mirror, or an upright mirror typed facing due south
    // in front of a reclined plane): Z cannot step it, but it crosses the
    // plane all the same, and the values a hair either side draw it with its
    // bars (and on a wall stop there).
    const bool levelTrace = q == 0 && !uprightTrace;
    { // the limit line and the bars, on every plane
        // The mirror plane's trace, stepped along the space coordinate Z
        // over the Z it takes to cross the frame. Where the trace runs nearly
        // level with a plane of constant Z (a plane or a mirror facing nearly
        // south or north), a step of Z moves it far along the plane (58 m a step at a
        // declination 1e-4 from 180, 3e5 m at a mirror typed 180 on a plane
        // facing east): the few spots left in the frame would draw it broken
        // off, and differently for every such value. There the trace is
        // stepped along whichever dial coordinate it moves in most, across
        // the frame in steps of the same size (an accumulated Z step of
        // 1e-13 would lose digits on every pass), and its space point is found
        // from X wherever it moves more in X than in Z: Z from X is then a
        // small correction, where X from Z divides a difference of nearly
        // equal metres by a small q (millimetres off at q 1e-15, the trace
        // drawn broken). Level with a plane of constant Z (q exactly 0) only
        // X can step it.
        const double tanA = cosd * tanR - cosD * tanI;
        double X = 0, Y = 0, u = 0, v = 0;
        // The trace's space point at parameter p (Z, or X when byX) and its
        // dial coordinates, as drawn; false where a coordinate cannot be
        // computed (the step places no point).
        auto at = [&](double p, bool byX) {
            double zz = p;
            bool placed = true;
            if (byX) {
                X = p;
                placed = skipStep([&] { zz = cdiv(q * p - kk * tanR, tanA); });
            } else {
                placed = skipStep([&] { X = cdiv(zz * tanA + kk * tanR, q); });
            }
            placed &= skipStep(
                [&] { Y = cdiv(X * (sinD * cosd - sind * cosD) + kk * cosD, tanR * cosd - tanI * cosD); });
            let(g.gScratchAngle, [&] { return std::atan(cdiv(zz, X)); });
            // The dial coordinates the spots take (on a floor the southward one).
            placed &= skipStep([&] { u = fin(dialAbscissa(X, zz, S.sinD, S.cosD)); });
            placed &= skipStep([&] { v = dialOrdinate(Y, zz, S.cosR, S.reclinationDeg); });
            return placed;
        };
        // One line of points, joined as the spots' lines are: with no
        // distance limit, each step to the one before.
        Joiner trace(f, kNoJoinLimit, 1);
        auto step = [&](bool placed) {
            if (!placed) return trace.gap();
            if (trace.continues(u, v))
                skipStep([&] { z.xLine(u, -v, trace.xp, -trace.yp, Palette16(14), 1, true, "limite"); });
            trace.moveTo(u, v);
        };
        // The parameter as a linear function of the dial coordinate stepped: (c - c0) / dc.
        double c0 = 0, dc = 0, cFrom = 0, cTo = 0;
        // The range of Z when Z steps the trace.
        double zFrom = f.x1, zTo = f.x2;
        const bool byX = std::fabs(tanA) >= std::fabs(q);
        skipStep([&] {
            auto dialAt = [&](double p, bool alongX) {
                const double zz = alongX ? cdiv(q * p - kk * tanR, tanA) : p;
                const double x = alongX ? p : cdiv(zz * tanA + kk * tanR, q);
                const double y = cdiv(x * (sinD * cosd - sind * cosD) + kk * cosD, tanR * cosd - tanI * cosD);
                return std::pair{dialAbscissa(x, zz, S.sinD, S.cosD), dialOrdinate(y, zz, S.cosR, S.reclinationDeg)};
            };
            if (!levelTrace) {
                const auto [u0, v0] = dialAt(0, false);
                const auto [u1, v1] = dialAt(1, false);
                const double du = u1 - u0, dv = v1 - v0;
                if (!std::isfinite(du) || !std::isfinite(dv)) return;
                if (std::max(std::fabs(du), std::fabs(dv)) <= kTraceStretch) {
                    // Stepped along Z: over the frame's abscissas, and on
                    // over the Z the trace takes to cross the rest of the
                    // frame (a dial metre takes at most a metre of Z).
                    double lo = -INFINITY, hi = INFINITY;
                    auto within = [&](double c0v, double dcv, double from, double to) {
                        if (dcv == 0) return;
                        const double a = (from - c0v) / dcv, b = (to - c0v) / dcv;
                        lo = std::max(lo, std::min(a, b)), hi = std::min(hi, std::max(a, b));
                    };
                    within(u0, du, f.x1, f.x2);
                    within(v0, dv, f.y2, f.y1);
                    if (lo < hi && std::isfinite(lo) && std::isfinite(hi))
                        zFrom = std::min(zFrom, lo), zTo = std::max(zTo, hi);
                    return;
                }
            }
            const auto [u0, v0] = dialAt(0, byX);
            const auto [u1, v1] = dialAt(1, byX);
            const double du = u1 - u0, dv = v1 - v0;
            if (!std::isfinite(du) || !std::isfinite(dv)) return;
            const bool alongV = std::fabs(dv) > std::fabs(du);
            c0 = alongV ? v0 : u0, dc = alongV ? dv : du;
            cFrom = alongV ? std::min(f.y1, f.y2) : std::min(f.x1, f.x2);
            cTo = alongV ? std::max(f.y1, f.y2) : std::max(f.x1, f.x2);
        });
        if (uprightTrace) {
            skipStep([&] {
                // Where both planes meet: sin d X - cos d Z = K on the mirror,
                // sin D X - cos D Z = 0 on the dial plane.
                const double det = sinD * cosd - sind * cosD;
                // A mirror parallel to the plane meets it at infinity.
                if (det == 0) return;
                double X0 = 0, Z0 = 0, u0 = 0;
                let(X0, [&] { return cdiv(-kk * cosD, det); });
                let(Z0, [&] { return cdiv(-kk * sinD, det); });
                let(u0, [&] { return fin(dialAbscissa(X0, Z0, S.sinD, S.cosD)); });
                let(g.gScratchAngle, [&] { return std::atan(cdiv(Z0, X0)); });
                loop(std::min(f.y1, f.y2), std::max(f.y1, f.y2), kTraceStep, [&](double& h) {
                    u = u0;
                    step(skipStep([&] { v = dialOrdinate(h, Z0, S.cosR, S.reclinationDeg); }));
                });
            });
        } else if (dc != 0) {
            skipStep([&] {
                loop(cFrom, cTo, kTraceStep, [&](double& c) { step(at((c - c0) / dc, byX)); });
            });
        } else if (!levelTrace) {
            skipStep([&] {
                loop(zFrom, zTo, kTraceStep, [&](double& zz) { step(at(zz, false)); });
            });
        }
        skipStep([&] { z.xLine(L, -(f.y2 * 7 / 6), 0, -(f.y2 * 7 / 6), Colore(13), 1, true, "ortostilo"); });
        skipStep([&] { z.xLine(0.1, -(f.y2 * 8 / 6), 0, -(f.y2 * 8 / 6), Colore(13), 1, true, "10cm"); });
        if (r == 0) return;
    }

    const Vec3 n = S.n;
    double t = 0;
    let(t, [&] { return -cdiv(sinD * M.x - tanR * M.y - cosD * M.z, sinD * n.x - tanR * n.y - cosD * n.z); });
    const Vec3 P{M.x + t * n.x, M.y + t * n.y, M.z + t * n.z};
    double up = 0, vp = 0, dp = 0, a = 0;
    let(up, [&] { return fin(dialAbscissa(P.x, P.z, S.sinD, S.cosD)); });
    let(vp, [&] { return dialOrdinate(P.y, P.z, S.cosR, S.reclinationDeg); });
    let(dp, [&] { return csqrt((P.x - M.x) * (P.x - M.x) + (P.y - M.y) * (P.y - M.y) + (P.z - M.z) * (P.z - M.z)); });
    let(a, [&] { return Atan2(vp, up); });
    if (inside(up, vp)) {
        skipStep([&] { z.xCircle(up, -vp, L / 20, Colore(11)); });
        skipStep([&] { z.xCircle(up, -vp, L / 40, Colore(11)); });
    }
    const double Fx = L * std::sin(a), Fy = -L * std::cos(a);
    // A dotted side from the pole to (xb, yb): a dot every millimetre of
    // abscissa. A side standing upright within one step would keep a single
    // dot (at G on one side of upright, at the pole on the other): it is
    // dotted every millimetre of ordinate instead.
    auto dottedSide = [&](double xb, double yb) {
        skipStep([&] {
            double y = 0;
            if (std::fabs(xb - up) < kDotStep && !(std::fabs(yb - vp) < kDotStep)) {
                loop(std::min(vp, yb), std::max(vp, yb), kDotStep, [&](double& h) {
                    const double x = (h - vp) / (yb - vp) * (xb - up) + up;
                    if (inside(x, h)) z.xPset(x, -h, Palette16(12));
                });
                return;
            }
            loop(std::min(up, xb), std::max(up, xb), kDotStep, [&](double& w) {
                let(y, [&] { return cdiv(w - up, xb - up) * (yb - vp) + vp; });
                if (inside(w, y)) z.xPset(w, -y, Palette16(12));
            });
        });
    };
    // Side F - pole, dotted.
    dottedSide(Fx, Fy);
    skipStep([&] { z.xCircle(Fx, -Fy, L / 40, Colore(12)); });
    skipStep([&] { z.xCircle(Fx, -Fy, L / 20, Colore(12)); });
    skipStep([&] { z.xLine(Fx, -Fy, 0, 0, Colore(13), 1, true, "ortostilo"); });
    // Side G - pole, dotted.
    dottedSide(0, 0);
    double yo = 0;
    let(yo, [&] { return fin(L * tanR); });
    const double yoR = Round(yo, 5);
    const std::string T = (yoR >= 0 ? " " : "") + LocaleNumber(yoR);
    g.gHorizonY = yo;
    skipStep([&] { z.xLine(f.x1, -g.gHorizonY, f.x2, -g.gHorizonY, Colore(2), 1, true, "mirrorordinate"); });

    double e = 0;
    let(e, [&] { return ArcSin(-cdiv(P.y - M.y, dp)) * 180 / pi; });
    auto line = [&](auto&& text) { skipStep([&] { z.Dati(text()); }); };
    z.ForeColor(Palette16(14));
    skipStep([&] { z.Dati(" ", -0.979, 0.421); });
    line([] { return std::string(); });
    line([&] { return Traduci("Distance between G and Pole ") + R5(std::sqrt(up * up + vp * vp)); });
    z.ForeColor(Palette16(11));
    line([&] { return Traduci("Distance between Mirror and Pole ") + R5(dp); });
    z.ForeColor(Palette16(13));
    line([&] { return Traduci("Distance between Mirror and G ") + R5(L); });
    z.ForeColor(Palette16(7));
    line([&] { return Traduci("Mirror Pole 3D coo x,y,z ") + R5(P.x) + " : " + R5(P.y) + " : " + R5(P.z); });
    line([&] { return Traduci("Mirror Pole 2D coo x,y ") + R5(up) + " : " + R5(vp); });
    line([&] { return Traduci("Mirror inclination ") + R5(e) + "\u00b0 "; });
    line([&] { return Traduci("Mirror declination ") + R5(S.d) + "\u00b0 "; });
    z.ForeColor(Palette16(2));
    line([&] { return Traduci("Mirror ordinate ") + R5(yo); });
    skipStep([&] { z.Dati(T, f.x1, -yo); });
    z.ForeColor(Palette16(7));
}
