// The mirror of a reflection dial from a surveyed light spot: its normal is the
// bisector of the directions toward the sun and toward the spot. Frame: X east,
// Y up, Z south, origin at the foot of the mirror's perpendicular on the plane.
#include "utility/Board.h"

#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "inputs/PanelRules.h"

#include <cmath>

namespace {
struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec unit(const Vec& v) {
    double n = csqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {cdiv(v.x, n), cdiv(v.y, n), cdiv(v.z, n)};
}
// The angle of (n, d) in (-pi, pi], from the signs of both; +-pi/2 where d is 0.
double quadrantAngle(double n, double d, double pi) {
    if (d == 0) return Sgn(n) * pi / 2;
    double a = std::atan(cdiv(n, d));
    if (d < 0) a += n >= 0 ? pi : -pi;
    return a;
}
} // namespace

void frmDeclin::MirrorSpotGeometry() {
    DialState& g = mDial;
    Form& main = mainForm();
    const double pi = g.gPi;
    auto step = [](auto&& f) { skipStep(f); };

    double phi = 0, s = 0, D = 0, r = 0, H = 0, delta = 0, A = 0, h = 0;
    step([&] {
        g.gLatDeg = inputs::boxValue("txtLAT");
        phi = g.gLatRad = fin(g.latitudeRad(&DialState::gLatDeg));
    });
    step([&] { s = g.gStyle = inputs::boxValue("TxtStilo"); });
    step([&] {
        g.gDeclTyped = inputs::boxValue("txtDecl");
        D = g.gDeclRad = fin(g.gDeclTyped * pi / 180);
    });
    step([&] {
        // The plane Run draws from the panel as it stands (a tilt from the
        // horizontal turns with the hemisphere, a hidden one is upright), kept
        // to the board: the dial's plane stays the last accepted Run's.
        r = fin(inputs::panelPlane(inputs::panelHemisphere()).reclination * pi / 180);
    });
    step([&] { H = g.gHourAngle = fin(inputs::boxValue("txtAO") * pi / 180); });
    step([&] {
        g.gSunDecl = inputs::boxValue("txtDelta");
        delta = fin(g.gSunDecl * pi / 180);
    });

    // The spot is read only where the panel shows it, and only a spot of one
    // number a box is surveyed: elsewhere, or with a word, the boxes' first
    // texts or a survey's own answer in them, there is no spot, and the boxes
    // keep what they hold.
    if (!inputs::spotTyped()) return;

    Vec M{-s * std::cos(r) * std::sin(D), s * std::sin(r), s * std::cos(r) * std::cos(D)};
    g.gPointX = M.x, g.gPointY = M.y, g.gPointZ = M.z;

    step([&] {
        A = quadrantAngle(std::sin(H), std::sin(phi) * std::cos(H) - std::cos(phi) * ctan(delta), pi);
        g.gSunAz = A;
    });
    step([&] {
        h = ArcSin(std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(H));
        g.gSunAngle = h;
    });
    const Vec sun{-std::cos(h) * std::sin(A), std::sin(h), std::cos(h) * std::cos(A)};

    double x = 0, z = 0;
    // One number each, as spotTyped found them.
    step([&] { x = inputs::boxValue("Text_x"); });
    step([&] { z = inputs::boxValue("Text_z"); });
    double psi = 0;
    step([&] { psi = g.gScratchY = Atan2(z * std::sin(r), x); });
    const double rho = std::sqrt(x * x + (z * std::sin(r)) * (z * std::sin(r)));
    const Vec P{rho * std::cos(D - psi), z * std::cos(r), rho * std::sin(D - psi)};

    // A spot on the mirror itself or straight opposite the sun has no mirror:
    // the spot's boxes then keep what they hold.
    step([&] {
        const Vec R = unit({P.x - M.x, P.y - M.y, P.z - M.z});
        const Vec w = unit({R.x + sun.x, R.y + sun.y, R.z + sun.z});
        const double Dm = Round(quadrantAngle(-w.x, w.z, pi) * 180 / pi, 3);
        double e = Round(ArcSin(w.y) * 180 / pi, 3);
        const bool horizontal = main.opt("OptHorizontal").Value();
        if (horizontal) e = 90 - e;
        main.txt("Text_z").setText((horizontal ? "izh =" : "izs =") + StrBare(e));
        main.txt("Text_x").setText("ds =" + StrBare(Dm));
    });
}
