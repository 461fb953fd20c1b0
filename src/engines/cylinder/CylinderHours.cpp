// Hour lines, substyle and hour numerals of the cylindrical dial.
#include "engines/cylinder/Cylinder.h"
#include "engines/cylinder/CylinderInternal.h"

#include "common/Colors.h"
#include "forms/Controls.h"
#include "glyphs/Glyphs.h"

using namespace engine;
using namespace cylinder;

namespace {

// One curve per hour angle, swept over the solar declination.
void sweepDeclinations(double H, double typedDecl, int32_t colour, Curve& curve, ProjectionRules rules = {}) {
    DialState& d = dial();
    CylinderShadowPoint project(typedDecl, rules);
    daZire& p = plot();
    curve.restart();
    sweep(d.gSunDecl, kDeclFirst, 23.45, kDeclStep, [&](double& sd) {
        curve.add(project(H, sd * d.gPi / 180), [&](double x1, double y1, double x2, double y2) { p.xLine(x1, y1, x2, y2, colour); });
    });
}

} // namespace

void CylinderHourLines() {
    DialState& d = dial();
    const double shift = standardTimeShiftDeg();
    setFamilyConvexSign();
    computeLitSector();
    daZire& p = plot();
    d.gSavedShiftX = p.ShiftX();
    // The axis labels; always recorded, in the plot's text colour.
    p.Dati("O", 0.04, -0.04);
    p.Dati("x", 0.8, -0.04);
    p.Dati("y", 0.04, -0.6);

    Curve curve(unframed(0.01), Visibility::current());
    const double pi = d.gPi;
    checkHourLines(-120, 120, d.gHourStep);
    loop(-120, 120, d.gHourStep, [&](double& hd) {
        int c = 7;
        if (hd == 0) c = 12;
        if (hd == 90) c = 9;
        d.gHourAngle = (hd - shift) * pi / 180;
        sweepDeclinations(d.gHourAngle, d.gDeclTyped, Colore(c), curve);
    });
}

void CylinderSubstyle() {
    DialState& d = dial();
    setFamilyConvexSign();
    ProjectionRules rules;
    if (facesMeridian(d.gDeclDeg)) {
        // A wall facing due south or north has its substyle on the noon line
        // at every latitude (tan D = 0), decided from the typed declination:
        // the tangent of the stored pi would turn it off noon by 4e-10 over
        // the sine of the latitude, near the equator up to 6 o'clock.
        d.gHourAngle = 0;
    } else if (d.gLatRad == 0) {
        // The polar axis lies in the horizon. A hair north the substyle stands
        // just short of 6 o'clock on the side the wall faces (cos H = sin
        // latitude / |tan D|): its limit, decided from the typed declination.
        const double D = d.gDeclDeg;
        if (std::fabs(D) == 90) {
            d.gHourAngle = Sgn(D) * d.gPi / 2;
        } else {
            const double t = std::tan(d.gDeclRad);
            d.gHourAngle = Sgn(t) * d.gPi / 2;
            rules.equatorHourSlope = 1 / std::fabs(t);
        }
    } else if (std::fabs(d.gDeclDeg) == 90) {
        d.gHourAngle = Sgn(d.gDeclDeg) * d.gPi / 2;
    } else {
        d.gHourAngle = std::atan(cdiv(std::tan(d.gDeclRad), std::sin(d.gLatRad)));
    }
    Curve curve(unframed(0.01), Visibility::current());
    sweepDeclinations(d.gHourAngle, d.gDecl, Colore(d.gConvexSign == 1 ? 3 : 4), curve, rules);
}

void CylinderHourNumerals() {
    DialState& d = dial();
    setFamilyConvexSign();
    computeLitSector();
    const double shift = standardTimeShiftDeg();
    ProjectionRules rules;
    rules.zenithClosedForm = false;
    rules.betaByArcSin = true;
    // A numeral stands where its hour line meets the line of declination. Its
    // azimuth is turned by half a turn towards 0, not towards D as the hour
    // lines' is: the two differ by a full turn when the arctangent lies
    // between 0 and D. On a convex cylinder the sector gate then takes the
    // azimuth within the turn about D; on a concave one the projection takes
    // theta within the turn about G. Either way the numeral stands on its
    // line: the height follows the unwrapped theta, whose sine a turn of
    // twice the stored pi moves by less than 1e-9.
    rules.foldAboutZero = true;
    rules.sectorGate = d.gConvexSign == 1;
    rules.sectorEast = d.gSectorAzEast;
    rules.sectorWest = d.gSunAz;
    CylinderShadowPoint project(d.gDeclTyped, rules);
    const bool roman = panelCheck("ckRomani") == 1;
    const double pi = d.gPi;
    for (int hd = -120; hd <= 120; hd += 15) {
        let(d.gSunDecl, [] { return panelValue("txtLineofdeclination"); });
        d.gHourAngle = (hd - shift) * pi / 180;
        const auto pt = project(d.gHourAngle, d.gSunDecl * pi / 180);
        if (!pt || !(pt->y < 0)) continue;
        int n = 12 + hd / 15;
        if (n > 12) n -= 12;
        double x = pt->x, y = pt->y;
        skipStep([&] {
            if (roman)
                DrawRomanNumeral(x, y, pi / 2, n, 1);
            else
                ArabicNumber(x, y, 90, n, n >= 10 ? 2 : 1);
        });
    }
}
