// The dial plane on the stereographic diagram: its equivalent horizontal
// dial, the substyle line, the great circle of the plane and its part above
// the horizon; and the listing of those values.
#include "engines/stereo/StereoInternal.h"

#include "engines/common/PlotSpan.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include <algorithm>
#include <numbers>
#include <string>

namespace stereo {
namespace {
void step(auto&& f) { skipStep(f); }

// The circle of a plane holding the polar axis on the equator: the line
// through the pole along (cos s, -sin s), square to the plane's normal. The
// circles of the latitudes a hair north pass through the pole with their
// centres far out along side (sin s, cos s) (side the sign of sin lat'): on
// those, a point t along the line lies at the angle t / side from the point
// nearest the centre, so an arc from the crossing at ta to the one at tb
// runs through the pole when (tb - ta) side > 0 and round the far side
// otherwise. A level plane is the horizon itself and keeps the part its
// neighbours' arc keeps; any other keeps what lies above the horizon, the
// half line from the pole towards the zenith's side.
// Its listing: the circle's radius and centre and its far ends lie at
// infinity. Seen from a centre far out, both crossings of the horizon that
// stay near lie towards the pole; one at infinity (the south pole, where an
// east or west plane's horizontal line meets the horizon) is the circle's far
// end. A crossing is at infinity where the quotient's denominator, cos D, is
// exactly 0 (an east or west plane) and its numerator is not.
void PolarAxisListing(PlaneData& pd, double side) {
    DialState& d = dial();
    const double s = d.gStereoS, R = d.gRadius;
    const bool level = std::fabs(Reduce180(d.gReclination)) == 90;
    const bool eastWest = std::fabs(d.gDeclDeg) == 90;
    const double sd = eastWest ? Sgn(d.gDeclDeg) : std::sin(d.gDeclRad);
    pd.rp = pd.pk = pd.yc = pd.xtd = HUGE_VAL, pd.xts = -HUGE_VAL;
    pd.xc = level ? 0 : HUGE_VAL;
    auto angle = [&](double u, double v) {
        const double a = std::atan2(v, u);
        return a < 0 ? a + 2 * d.gPi : a;
    };
    const double toPole = angle(-side * std::sin(s), -side * std::cos(s));
    const double farEnd = angle(side * std::sin(s), side * std::cos(s));
    auto crossing = [&](double num, double& x, double& y, double& arc, double& xShown) {
        const bool atInfinity = eastWest && num != 0;
        if (atInfinity) x = y = HUGE_VAL;
        if (eastWest && !atInfinity) x = y = 0;
        arc = atInfinity ? farEnd : toPole;
        xShown = x;
    };
    crossing(R * (1 - sd), pd.x1, pd.y1, pd.arc2, pd.xd);
    crossing(R * (-sd - 1), pd.x2, pd.y2, pd.arc1, pd.xg);
}

void PolarAxisLine(const PlaneData& pd, bool forward, double side) {
    DialState& d = dial();
    const double s = d.gStereoS, tx = std::cos(s), ty = -std::sin(s);
    const bool level = std::fabs(Reduce180(d.gReclination)) == 90;
    // Out to beyond the drawing; a crossing farther out is drawn as far.
    const double far = std::fabs(plot().ShiftX()) + std::fabs(plot().ShiftY()) + plot().QuadranteH();
    auto along = [&](double x, double y) { return std::isinf(x) ? far : std::clamp(x * tx + y * ty, -far, far); };
    const double t1 = along(pd.x1, pd.y1), t2 = along(pd.x2, pd.y2);
    const double ta = forward ? t2 : t1, tb = forward ? t1 : t2;
    const bool throughPole = (tb - ta) * side > 0;
    // Whether the point t along the line is kept.
    auto kept = [&](double t) {
        if (!level) return t * Sgn(ty) > 0;
        if (throughPole) return (t - ta) * side >= 0 && (tb - t) * side >= 0;
        return (t - ta) * side >= 0 || (tb - t) * side >= 0;
    };
    // Its dots take the colour of the half of their circle the neighbours
    // draw them on: the lower one when the centre lies above.
    const int colour = side * Sgn(std::cos(s)) > 0 ? 13 : 11;
    step([&] {
        loop(-1, 1, 0.0005, [&](double& x) {
            // The point of the line above x (the line is never upright here:
            // cos s is sin i, or the level plane's normal at the zenith).
            const double y = x * ty / tx;
            if (kept(x * tx + y * ty)) step([&] { plot().xPset(x, -y, Palette16(colour)); });
        });
    });
    // The part kept, on the circles' layer.
    auto draw = [&](double from, double to) {
        step([&] {
            plot().xLine(from * tx, -from * ty, to * tx, -to * ty, Palette16(15), 0, {}, daZire::CircleLayer);
        });
    };
    if (!level)
        draw(0, far * Sgn(ty));
    else if (throughPole)
        draw(ta, tb);
    else {
        draw(ta, ta + far * side);
        draw(tb, tb - far * side);
    }
}
} // namespace

bool DialPlaneStep(PlaneData& pd) {
    DialState& d = dial();
    const double pi = d.gPi;
    const double phi = d.gLatRad, dec = d.gDeclRad, inc = d.gReclinationRad, R = d.gRadius;
    const double sphi = std::sin(phi), cphi = std::cos(phi), sd = std::sin(dec), cd = std::cos(dec);
    // Latitude typed exactly 0: the horizon is the x axis.
    const bool equator = d.gLatD == 0;
    // A plane typed upright or reclined by an exact half turn has sin i = 0
    // exactly; the stored pi would leave a rounding there whose sign picks
    // the side of s1 (on the equator the limit from the north).
    const double tilt = Reduce180(d.gReclination);
    const bool halfTurns = tilt == 0 || std::fabs(tilt) == 180;
    const double si = halfTurns ? 0.0 : std::sin(inc), ci = halfTurns ? (tilt == 0 ? 1.0 : -1.0) : std::cos(inc);

    // On the equator a plane typed level (tilt +-90) or facing due east or
    // west holds the polar axis: sin lat' is exactly 0, where the stored pi
    // leaves a rounding whose sign would pick the side of all that follows.
    // Its circle is a line through the pole. What depends on the side is
    // taken from the latitudes a hair north, where sin lat' grows as
    // sin(latitude) sin i.
    const bool eastWest = std::fabs(d.gDeclDeg) == 90;
    const bool throughPole = equator && !halfTurns && (std::fabs(tilt) == 90 || eastWest);
    const double poleSide = Sgn(si);
    pd.throughPole = throughPole;
    step([&] { pd.P = throughPole ? 0.0 : fin(sphi * si - cphi * ci * cd); });
    step([&] { pd.latP = ArcSin(pd.P); });

    // The substyle is the hour angle of the plane's normal (a horizontal
    // plane, or one leaning forward past the latitude, needs the normal's
    // own components; a tangent quotient puts it half a turn off). Its line
    // is drawn whenever that hour angle exists, a vertical wall on the
    // equator included: there the normal lies in the equator, at +-90.
    step([&] { d.gStereoS = engine::planeSubstyleHourAngle(phi, dec, inc, d.gDeclDeg, tilt, pi); });
    const double s = d.gStereoS;
    step([&] {
        // At s exactly 0 the line is the limit of its neighbours', which
        // cross the whole plot, both ways beyond its edges.
        if (s == 0) {
            const double far = engine::BeyondDrawing();
            plot().xLine(0, -far, 0, far, Palette16(15));
        } else {
            const double cot = cdiv(1, ctan(s));
            plot().xLine(1, -cot, -1, cot, Palette16(15));
        }
    });
    step([&] { pd.hours = DegToDms(12 + s * 12 / pi, pd.minutes, pd.seconds); });

    // On the equator an upright wall has D1 = 0 and Y = 0: both are the
    // vanishing tan and sin of the latitude times cos i, so s1 is the limit
    // from the north (the south is refused), not what an earlier Run left.
    // Through the pole, cos D of an east or west plane is taken exactly 0,
    // as typed; so is sin D of a north-facing one everywhere, whose s1 the
    // stored pi's sine would otherwise turn, ever more towards the equator.
    const double cdExact = throughPole && eastWest ? 0.0 : cd;
    const double sdExact = engine::meridianSine(dec, d.gDeclDeg);
    double D1 = 0;
    step([&] { D1 = fin(std::tan(phi) * ci + cdExact * si); });
    const bool equatorLimit = D1 == 0 && equator && ci != 0;
    if (D1 != 0 || equatorLimit) {
        step([&] { d.gAuxA = 1; });
        step([&] { d.gProjNum = pd.P; });
        step([&] { d.gPointX = fin(cdiv(d.gAuxA, d.gProjNum) * cphi * sd); });
        step([&] { d.gPointY = fin(cdiv(-d.gAuxA, d.gProjNum) * (sphi * ci + cphi * si * cd)); });
        double xSign = d.gPointX, ySign = d.gPointY;
        // Through the pole X and Y grow without bound: their signs are those
        // of the latitudes a hair north.
        if (throughPole) {
            xSign = Sgn(cphi * sdExact) * poleSide;
            ySign = -Sgn(sphi * ci + cphi * si * cdExact) * poleSide;
        }
        if (equatorLimit) {
            step([&] { ySign = -Sgn(ci) * (throughPole ? poleSide : Sgn(d.gProjNum)); });
            d.gStereoS1 = sdExact == 0 ? 0 : std::atan(Sgn(sdExact) * Sgn(ci) * HUGE_VAL);
        } else
            step([&] { d.gStereoS1 = std::atan(cdiv(sdExact, D1)); });
        if (xSign < 0 && ySign < 0) d.gStereoS1 = d.gStereoS1 + pi;
        if (xSign > 0 && ySign < 0) d.gStereoS1 = d.gStereoS1 - pi;
    }
    // A level plane typed facing due east or west has cos i and cos d both
    // exactly 0: D1 and Y vanish at every latitude and the centre lies on the
    // plane's horizontal line, at X = cos(lat) sin d / (sin(lat) sin i) (on
    // the equator the limit from the north). s1 is the quarter turn away from
    // X, which the planes beside it approach along either knob; the stored
    // pi's rounding of cos i would otherwise leave it a hair past the quarter
    // turn on one side and the rotation at the other end of its range.
    if (std::fabs(tilt) == 90 && eastWest) d.gStereoS1 = -Sgn(d.gDeclDeg) * Sgn(tilt) * pi / 2;
    d.gSin2Lambda = d.gStereoS1;
    if (d.gStereoS1 < -pi / 2) d.gSin2Lambda = d.gStereoS1 + pi;
    if (d.gStereoS1 > pi / 2) d.gSin2Lambda = d.gStereoS1 - pi;

    double xc = 0;
    step([&] { pd.pk = cdiv(-R, ctan(pd.latP)); });
    step([&] { pd.pz = fin(R * std::tan(((90 - d.gLat) / 2) * pi / 180)); });
    if (d.gLat != 0) step([&] { pd.pm = cdiv(R, ctan(phi)); });
    step([&] { xc = fin(cdiv(R, ctan(pd.latP)) * std::sin(s)); });
    step([&] { d.gAuxX = fin(cdiv(R, ctan(pd.latP)) * std::cos(s)); });    step([&] { pd.rp = cdiv(-R, std::sin(pd.latP)); });
    pd.xc = xc;
    const double yc = d.gAuxX;

    step([&] { plot().xPset(0, -pd.pz, Palette16(15)); });
    // On the equator the horizon's centre is at infinity: no mark.
    if (!equator) step([&] { plot().xPset(0, -pd.pm, Palette16(11)); });
    // A circle through the pole has its centre at infinity: no mark.
    if (!throughPole) step([&] { plot().xCircle(xc, -yc, 1.0 / 500, Palette16(13)); });

    // Where the plane's horizontal line, through the pole, meets the horizon.
    step([&] { d.gFrameX1 = fin(cdiv(R * (1 - cphi * sd), (ctan(dec) * ctan(dec) * sphi * sphi + 1) * cd)); });
    step([&] { pd.y1 = fin(-sphi * ctan(dec) * d.gFrameX1); });
    step([&] { d.gFrameX2 = fin(cdiv(R * (-cphi * sd - 1), (ctan(dec) * ctan(dec) * sphi * sphi + 1) * cd)); });
    step([&] { pd.y2 = fin(-sphi * ctan(dec) * d.gFrameX2); });
    const double x1 = d.gFrameX1, x2 = d.gFrameX2;
    step([&] { pd.arc1 = FullCircleAngle(x2 - xc, pd.y2 - yc, pi); });
    step([&] { pd.arc2 = FullCircleAngle(x1 - xc, pd.y1 - yc, pi); });
    // The arc drawn ends on the crossings themselves: its angles take the
    // true half turn, where the stored pi would move its ends along the
    // circle by its radius times 8e-10 (a third of a millimetre on the
    // circle of a plane through the pole a hair off the equator).
    double drawArc1 = pd.arc1, drawArc2 = pd.arc2;
    step([&] { drawArc1 = FullCircleAngle(x2 - xc, pd.y2 - yc, std::numbers::pi); });
    step([&] { drawArc2 = FullCircleAngle(x1 - xc, pd.y1 - yc, std::numbers::pi); });
    pd.x1 = x1, pd.x2 = x2;
    if (throughPole) PolarAxisListing(pd, poleSide);
    const double arp = std::fabs(pd.rp);
    if (!throughPole) {
        step([&] { pd.xg = fin(arp * std::cos(pd.arc1) + xc); });
        step([&] { pd.xd = fin(arp * std::cos(pd.arc2) + xc); });
        step([&] { pd.xtd = fin(xc + std::fabs(cdiv(R, std::sin(pd.latP)))); });
        step([&] { pd.xts = fin(xc - std::fabs(cdiv(R, std::sin(pd.latP)))); });
    }
    if (d.gLatD != 0) {
        step([&] { pd.y0u = fin(cdiv(R, sphi) * (cphi + 1)); });
        step([&] { pd.y0d = fin(cdiv(R, sphi) * (cphi - 1)); });
    }

    // A wall facing due east or west: its circle is the meridian line. The
    // plane is judged reduced: reclined by half a turn it is the upright wall
    // facing the other way, (D + 180, 0).
    if (std::fabs(d.gDeclDeg) == 90 && halfTurns) {
        step([&] {
            if (equator) {
                // From the north point, now the pole, up through the zenith
                // to beyond the drawing's top, as its neighbours run.
                const double top = std::fabs(plot().ShiftY()) + plot().QuadranteH();
                plot().xLine(0, 0, 0, -top, Palette16(12));
                return;
            }
            const double k = cdiv(R, ctan(phi)), rh = csqrt(fin(cdiv(R, sphi) * R / sphi));
            plot().xLine(0, -(k - rh), 0, -(k + rh), Palette16(12));
        });
        return false;
    }

    // The plane's circle inside the horizon, as dots, upper and lower half.
    // A horizontal plane (tilt typed exactly +-90) has the horizon itself for
    // its circle: the inside test would be rounding alone, so its dots are
    // those of the arc drawn above the horizon below, the half a plane tilted
    // the least way keeps.
    const double rp = pd.rp;
    const bool horizontal = std::fabs(tilt) == 90;
    // Facing exactly down, the substyle is at midnight, +-pi as rounding
    // gives it: the arc takes the side of the plane that s stands for.
    const bool beyondUpright = std::fabs(tilt) > 90 || (tilt == -90 && s < 0);
    // The side follows the sign of sin lat' (P): a wall facing south on the
    // equator has P = -1, whose arc sine is taken as three quarters of a
    // turn, yet its plane is the limit of lat' just above -90.
    const bool forward = (throughPole ? poleSide > 0 : pd.P > 0) != beyondUpright;
    const double a0 = forward ? drawArc1 : drawArc2, a1 = forward ? drawArc2 : drawArc1;
    const double twoPi = 2 * std::numbers::pi;
    if (throughPole) {
        PolarAxisLine(pd, forward, poleSide);
        return true;
    }
    // The arc's own sweep, the same for every dot.
    const double sweep = (a1 - a0) - twoPi * std::floor((a1 - a0) / twoPi);
    auto onDrawnArc = [&](double x, double y) {
        double t = std::atan2(y - yc, x - xc) - a0;
        t -= twoPi * std::floor(t / twoPi);
        return t <= sweep;
    };
    // Inside the horizon circle. On the equator the circle's centre has gone
    // to infinity and its inside is the half plane above the x axis, the
    // limit from the north of the same test.
    auto insideHorizon = [&](double x, double y) {
        if (equator) return y > 0 || (y == 0 && x * x < R * R);
        return testHolds([&] { return fin(x * x + y * y - cdiv(2 * R, ctan(phi)) * y - R * R) < 0; });
    };
    // A plane facing due south or north holds the east-west line: its circle
    // crosses the horizon exactly at the east and west points (+-R, 0). A dot
    // sampled there lies on the horizon, not above it, where the rounding of
    // the circle's centre would decide.
    const bool eastWestCrossings = engine::facesMeridian(d.gDeclDeg) && !horizontal;
    for (int half : {1, -1}) {
        const int colour = half > 0 ? 11 : 13;
        step([&] {
            double q = 0, y = 0;
            loop(-1, 1, 0.0005, [&](double& x) {
                step([&] { q = fin(rp * rp - (x - xc) * (x - xc)); });
                if (!testHolds([&] { return q >= 0; })) return;
                step([&] { y = eastWestCrossings && std::fabs(x) == R ? 0.0 : yc + half * csqrt(q); });
                if (horizontal ? onDrawnArc(x, y) : insideHorizon(x, y))
                    step([&] { plot().xPset(x, -y, Palette16(colour)); });
            });
        });
    }

    // The part of the circle above the horizon. A plane reclined beyond a
    // right angle is the plane (d + 180, +-180 - i), the same face, whose
    // horizon crossings come in the other order.
    step([&] { plot().xCircle(xc, -yc, arp, Palette16(15), 1, -1, a0, a1); });
    return true;
}

void DataPanel(const PlaneData& pd, double Rw, double Rs) {
    DialState& d = dial();
    const double pi = d.gPi;
    daZire& z = plot();
    auto num = [](double v) { return LocaleNumber(Round(fin(v), 4)); };
    auto deg = [&](double r) { return num(r * 180 / pi); };
    auto line = [&](auto&& text) { step([&] { z.Dati(text()); }); };

    z.ForeColor(Palette16(7));
    line([] { return std::string(" "); });
    line([] { return Traduci("Flat dial "); });
    line([&] { return Traduci("Latitude =  ") + deg(d.gLatRad); });
    line([&] { return Traduci("declination =  ") + deg(d.gDeclRad); });
    line([&] { return Traduci("inclination =  ") + num(panelValue("txtReclinZ")); });
    line([&] { return Traduci("s, substyle hour angle =  ") + deg(d.gStereoS); });
    line([&] {
        return Traduci("substyle hour =  ") + LocaleNumber(pd.hours) + ":" + LocaleNumber(pd.minutes) + ":" +
               LocaleNumber(std::floor(pd.seconds));
    });
    line([&] { return Traduci("s1, substyle angle =  ") + deg(d.gStereoS1); });
    z.ForeColor(Palette16(11));
    line([] { return Traduci("Horizontal equivalent dial"); });
    // ArcSin takes -1 to three quarters of a turn; a latitude reads -90.
    line([&] { return Traduci("Latitude =  ") + (pd.latP > pi / 2 ? num(-90) : deg(pd.latP)); });
    line([&] { return Traduci("Longitude =  ") + deg(d.gStereoS); });
    line([&] { return Traduci("ro, rotation =  ") + deg(d.gSin2Lambda); });
    z.ForeColor(Palette16(7));
    line([&] { return Traduci("radius of the summer solstice =  ") + num(Rs); });
    line([&] { return Traduci("radius of the equinoxes =  ") + num(d.gRadius); });
    line([&] { return Traduci("radius of the winter solstice =  ") + num(Rw); });
    // A circle through the pole is a line: its radius and centre are at
    // infinity. So is the horizon on the equator (the x axis), whose radius
    // R / sin(latitude) this Run does not compute.
    auto far = [&](double v) { return std::isinf(v) ? Traduci("infinite") : num(v); };
    line([&] { return Traduci("radius of the horizon =  ") + (d.gLatD == 0 ? Traduci("infinite") : num(d.gArcSweep)); });
    z.ForeColor(Palette16(15));
    line([&] { return Traduci("radius of the arc representing the dial plane  =  ") + far(pd.rp); });
    z.ForeColor(Palette16(7));
    line([&] { return "pz =  " + num(pd.pz); });
    line([&] { return "pm =  " + num(pd.pm); });
    line([&] { return "pk =  " + far(pd.pk); });
    line([&] { return "xc =  " + far(pd.xc); });
    line([&] { return "yc =  " + (pd.throughPole ? far(pd.yc) : num(d.gAuxX)); });
    line([&] { return "x1 =  " + far(pd.x1); });
    line([&] { return "y1 =  " + far(pd.y1); });
    line([&] { return "x2 =  " + far(pd.x2); });
    line([&] { return "y2 =  " + far(pd.y2); });
    line([&] { return "arc1 =  " + deg(pd.arc1) + " °"; });
    line([&] { return "arc2 =  " + deg(pd.arc2) + " °"; });
    line([&] { return "y0u =  " + num(pd.y0u); });
    line([&] { return "y0d =  " + num(pd.y0d); });
    line([&] { return "x_g =  " + far(pd.xg); });
    line([&] { return "x_d =  " + far(pd.xd); });
    line([&] { return "x_td =  " + far(pd.xtd); });
    line([&] { return "x_ts =  " + far(pd.xts); });
    // Where the plane's horizontal line meets the horizon, as an hour angle.
    // Where a factor of the quotient is exactly 0 it takes its limit: on the
    // equator sin of the latitude vanishes from above; a plane facing due
    // south or north takes the order of the east and west points that a plane
    // turned a hair west of it gives, the side the half turn's substyle is
    // drawn on (decided on the typed degrees, not on the tangent of a
    // rounded pi).
    step([&] {
        const bool meridian = d.gDeclDeg == 0 || std::fabs(d.gDeclDeg) == 180;
        double q = 0;
        if (meridian || d.gLatD == 0) {
            const double sinSide = d.gLatD == 0 ? 1 : Sgn(std::sin(d.gLatRad));
            const double tanSide = meridian ? 1 : Sgn(ctan(d.gDeclRad));
            q = -sinSide * tanSide * HUGE_VAL;
        } else {
            q = cdiv(-1, std::sin(d.gLatRad) * ctan(d.gDeclRad));
        }
        d.gStereoAh1 = fin(std::atan(q) * 180 / pi);
    });
    line([&] { return "ah1 =  " + num(d.gStereoAh1) + " °"; });
    line([&] { return "ah2 =  " + num(d.gStereoAh1 - 180 * Sgn(d.gStereoAh1)) + " °"; });
}

} // namespace stereo
