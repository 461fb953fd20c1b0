// Lines of constant solar declination on the cylindrical dial: the six
// sign-boundary curves, the equinoctial and the chosen declination line, each
// swept over the hour angle.
#include "engines/cylinder/Cylinder.h"
#include "engines/cylinder/CylinderInternal.h"

#include "common/Colors.h"

#include <string>

using namespace engine;
using namespace cylinder;

namespace {

struct DeclinationLine {
    double decl; // degrees
    int32_t colour;
    LayerArg layer;
};

struct Sweep {
    double firstH, lastH; // degrees
    engine::Joiner join;
    bool storeDecl;      // gSunDecl follows the curve's declination
    ProjectionRules rules;
};

void drawLine(const Sweep& s, const DeclinationLine& line, Curve& curve) {
    DialState& d = dial();
    if (s.storeDecl) d.gSunDecl = line.decl;
    CylinderShadowPoint project(d.gDeclTyped, s.rules);
    const double delta = line.decl * d.gPi / 180;
    daZire& p = plot();
    curve.restart();
    loop(s.firstH, s.lastH, 0.05, [&](double& hd) {
        d.gHourAngle = hd * d.gPi / 180;
        curve.add(project(d.gHourAngle, delta), [&](double x1, double y1, double x2, double y2) {
            p.xLine(x1, y1, x2, y2, line.colour, 1, true, line.layer);
        });
    });
}

void drawLines(const Sweep& s, std::initializer_list<DeclinationLine> lines) {
    setFamilyConvexSign();
    Curve curve(s.join, Visibility::current());
    for (const DeclinationLine& line : lines) drawLine(s, line, curve);
}

Sweep signCurves() {
    return {-120, 120, unframed(0.012), true, {}};
}

} // namespace

void CylinderCurvesSouth() {
    drawLines(signCurves(), {{-23.445, Colore(12), "-23.445°"},
                             {-20.1552, Colore(13), "-20.15°"},
                             {-11.4746, Colore(11), "-11.47°"}});
}

void CylinderCurvesNorth() {
    drawLines(signCurves(), {{23.445, Colore(12), "23.445°"},
                             {20.1552, Colore(13), "20.15°"},
                             {11.4746, Colore(11), "11.47°"}});
}

void CylinderEquinoctial() {
    ProjectionRules rules;
    rules.equatorEquinoctial = true;
    drawLines({-90, 90, unframed(0.01), false, rules}, {{0, RGB(49, 172, 238), "eq"}});
}

void CylinderDeclinationLine() {
    // The hour numerals stand on this line instead.
    if (panelCheck("ckRomani") != 0 || panelCheck("ckArabi") != 0) return;
    DialState& d = dial();
    const DialFrame frame = DialFrame::read();
    setFamilyConvexSign();
    let(d.gSunDecl, [] { return panelValue("txtLineofdeclination"); });
    const double decl = d.gSunDecl;
    Sweep s{-120, 120, engine::Joiner(frame, kNoJoinLimit, limitScale()), false, {}};
    Curve curve(s.join, Visibility::current(), true);
    drawLine(s, {decl, RGB(255, 127, 39), LayerArg(decl)}, curve);
}
