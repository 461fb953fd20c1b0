// Lines of one solar declination on the flat dial: the six sign-boundary
// curves, the equinoctial and the user's chosen declination line.
#include "engines/inclined/Inclined.h"
#include "engines/inclined/InclinedInternal.h"

#include "common/Angles.h"

using namespace inclined;

namespace {

enum class Member { Curve1, Curve2, Curve3, Curve4, Curve5, Curve6, Equinoctial, Chosen };

struct CurveRow {
    double decl; // degrees; the chosen line reads its own from the panel
    int palette; // -1: the fixed RGB colour below
    int32_t rgb;
    const char* layer; // nullptr: the declination's own number
    double step;       // degrees of hour angle
};

// The curves use 11.4746 for the third pair of sign boundaries.
constexpr CurveRow kRows[] = {
    {-23.445, 12, 0, "-23.445°", 0.1},  {23.445, 12, 0, "23.445°", 0.1},
    {-20.1552, 13, 0, "-20.15°", 0.1},  {20.1552, 13, 0, "20.15°", 0.1},
    {11.4746, 11, 0, "11.47°", 0.1},    {-11.4746, 11, 0, "-11.47°", 0.1},
    {0, -1, RGB(49, 172, 238), "eq", 0.1}, {0, -1, RGB(255, 127, 39), nullptr, 0.05},
};

// The equinoctial line of the plane, y = k (x - x0) + y0. A step that fails
// keeps its 0. The reference point and the side are written for planes whose
// g = tan(phi) cos(i) + cos(D) sin(i) is positive; for g < 0 the formulas give
// the point mirrored through the foot and the side reversed, so both are
// turned back by the sign of g.
struct Equinoctial {
    double k = 0, x0 = 0, y0 = 0, sign = 1;
    int atInfinity = 0; // the style square to the plane: the line at infinity
    // The sign of an infinite k: on the equator a vertical plane's line stands
    // upright, the limit of the latitudes above 0 (g tends to 0 with the sign of cos i).
    int upright = 0;
    void compute() {
        const DialState& d = dial();
        const double phi = d.gLatRad, D = d.gDeclRad, i = d.gReclinationRad, L = d.gStyle;
        const double g = std::tan(phi) * std::cos(i) + std::cos(D) * std::sin(i);
        sign = g < 0 ? -1 : 1;
        if (phi == 0 && g == 0 && !facesMeridian(d.gDeclDeg)) {
            sign = std::cos(i) < 0 ? -1 : 1;
            upright = Sgn(std::sin(D)) * int(sign);
        }
        let(k, [&] { return cdiv(std::sin(D), g); });
        const double s = upright != 0 ? upright * d.gPi / 2 : std::atan(k);
        double e = 0;
        const double sinE = std::sin(phi) * std::sin(i) - std::cos(phi) * std::cos(i) * std::cos(D);
        atInfinity = equinoctialAtInfinity(sinE);
        let(e, [&] { return ArcSin(sinE); });
        let(x0, [&] { return sign * fin(-L * std::tan(e) * std::sin(s)); });
        let(y0, [&] { return sign * fin(L * std::tan(e) * std::cos(s)); });
    }
    double offset(double x, double y) const {
        if (atInfinity != 0) return atInfinity;
        if (upright != 0) return -sign * upright * (x - x0);
        return sign * (y - k * (x - x0) - y0);
    }
};

void drawMember(Member m) {
    const CurveRow& row = kRows[int(m)];
    const bool chosen = m == Member::Chosen;
    if (chosen && (panelCheck("ckArabi") == 1 || panelCheck("ckRomani") == 1)) return;
    DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const double pi = d.gPi;
    const int32_t colour = row.palette >= 0 ? Palette16(row.palette) : row.rgb;
    const Plane plane;
    Equinoctial eq;
    if (chosen) eq.compute();
    Joiner chain(f, 0.01, engine::gnomonScale());
    double x = 0, y = 0, delta = row.decl;
    // A curve keeps its declination along the whole sweep: its tangent is
    // taken once. The chosen line reads its box at every step, and so its
    // tangent too.
    double tanDelta = std::tan(delta * pi / 180);
    sweep(d.gHourAngleLoop, -120, 120, row.step, [&](double H) {
        const double t = H * pi / 180;
        d.gSunAngle = t;
        if (chosen) {
            let(delta, [] { return panelValue("txtLineofdeclination"); });
            tanDelta = std::tan(delta * pi / 180);
        }
        d.gSunDecl = delta;
        // A direction the plane cannot place, or a sun below the horizon,
        // places no point: the piece ends there.
        plane.placeByTan(t, tanDelta, x, y);
        if (!litSide(y) || d.gProjDen == 0) return chain.gap();
        if (chosen) {
            const double w = eq.offset(x, y);
            // The equinox's line is the equinoctial itself, its side
            // rounding: either side's rule, a hair north or south, keeps the
            // points whose sun lights the plane's face, and so does this line.
            // A point on the other side is cast by a sun behind the plane.
            if (!(delta > 0 ? w < 0 : (delta < 0 ? w > 0 : d.gProjDen > 0))) return chain.gap();
        }
        if (H > -120 && chain.joins(x, y))
            skipStep([&] {
                if (row.layer)
                    segment(x, y, chain.xp, chain.yp, colour, row.layer);
                else
                    segment(x, y, chain.xp, chain.yp, colour, LayerArg(delta));
            });
        chain.moveTo(x, y);
    });
}

// Runs one member; a failure ends that member only.
void member(Member m) {
    skipStep([m] { drawMember(m); });
}

} // namespace

void InclinedDeclCurve1() {
    member(Member::Curve1);
    InclinedDeclCurve2();
}
void InclinedDeclCurve2() {
    member(Member::Curve2);
    InclinedDeclCurve3();
}
void InclinedDeclCurve3() {
    member(Member::Curve3);
    InclinedDeclCurve4();
}
void InclinedDeclCurve4() {
    member(Member::Curve4);
    InclinedDeclCurve5();
}
void InclinedDeclCurve5() {
    member(Member::Curve5);
    InclinedDeclCurve6();
}
void InclinedDeclCurve6() {
    member(Member::Curve6);
}
void InclinedEquinoctial() {
    member(Member::Equinoctial);
}
void InclinedDeclinationLine() {
    member(Member::Chosen);
}
