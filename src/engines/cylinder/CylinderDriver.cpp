// The cylindrical dial: Run's engine, its input step and the set-up values
// its line families share.
#include "engines/cylinder/Cylinder.h"
#include "engines/cylinder/CylinderInternal.h"

#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "inputs/PanelRules.h"

using namespace engine;

namespace cylinder {

double familyConvexSign() {
    return panelOption("Optconcave") ? -1 : 1;
}

void setFamilyConvexSign() {
    dial().gConvexSign = familyConvexSign();
}

void computeLitSector() {
    DialState& d = dial();
    double a = 0;
    const bool ok = skipStep([&] {
        const double k = cdiv(d.gRadius, d.gStyle + d.gRadius);
        a = std::atan(cdiv(k, csqrt(1 - k * k)));
    });
    if (!ok) return;
    d.gSunAz = d.gDeclRad + a;
    d.gSectorAzEast = d.gDeclRad - a;
    d.gConvexXLimit = (d.gPi / 2 - a) * d.gRadius;
}

} // namespace cylinder

using namespace cylinder;

void ReadCylinderInputs() {
    DialState& d = dial();
    readPlaceInputs();
    d.gLatRad = d.cylinderLatitudeRad(&DialState::gLat);
    d.gDeclTyped = engine::panelDeclination();
    d.gDecl = d.gDeclSignFactor * d.gDeclTyped;
    d.gDeclDeg = d.gDecl;
    d.gDeclRad = d.gDecl * d.gPi / 180;
    d.gRadius = panelValue("TxtRadius");
    // The subdivision box never holds 0 when Run starts; if it did, the
    // step would keep its last value.
    let(d.gHourStep, [] { return cdiv(15, panelValue("TxtHour")); });
}

void CylinderSetup() {
    DialState& d = dial();
    d.gCylSign = panelOption("OptConvex") ? 1 : -1;
    d.gStyleLen = panelValue("TxtStilo");
    d.gStyle = d.gStyleLen;
}

void CylinderLitSector() {
    setFamilyConvexSign();
    computeLitSector();
}

void CylinderCentreGenerator() {
    DialState& d = dial();
    const double tipDistance = d.gStyle * d.gCylSign + d.gRadius;
    const double q = std::sin(d.gDeclRad) * tipDistance;
    // Only when the meridian plane through the tip meets the cylinder.
    if (!(std::fabs(q) < d.gRadius)) return;
    double c = 0;
    skipStep([&] { c = csqrt(d.gRadius * d.gRadius - q * q); });
    // M: the generator in the meridian plane through the axis.
    skipStep([&] {
        const double xM = fin(d.gDeclRad * d.gRadius * d.gCylSign);
        daZire& p = plot();
        p.xLine(xM, -p.ShiftY(), xM, 2 * p.ShiftY(), Palette16(15));
    });
    // From the tip to the noon shadow's crossing: ahead at +c inside a niche;
    // outside a column the crossing on the tip's own side, |Y| - c.
    let(d.gTipNoonDistance, [&] {
        const double cosD = std::cos(d.gDeclRad);
        return fin(d.gCylSign == 1 ? std::fabs(cosD) * tipDistance - c : std::fabs(cosD * tipDistance - c));
    });
    let(d.gPolarStyle, [&] { return cdiv(d.gTipNoonDistance, std::cos(d.gLatRad)); });
    d.gStyleHypotenuse = d.gPolarStyle;
}

void DrawCylindricalDial() {
    // A cylinder or gnomon without a length has no geometry (and a convex
    // cylinder with no gnomon no lit sector).
    if (inputs::panelRefused(inputs::Reader::Cylinder)) refuseInput();
    // Read by its rule as every other engine reads it (an empty box is the
    // equator, not southern).
    if (Sgn(panelValue("txtLAT")) == -1) {
        host().message("Sorry, unable to work in the Southern hemisphere ");
        refuseInput();
    }
    BusyCursor busy;
    DialState& d = dial();
    plot().Messaggio("Cylindrical sundial of circular cross-section : Spherical trigonometric method");
    ReadCylinderInputs();
    CylinderSetup();
    CylinderCentreGenerator();
    if (d.gCylSign == 1) CylinderLitSector();

    // Each family runs on its own: one that cannot finish (a refused sweep,
    // the action's work budget spent) leaves the others to draw.
    auto family = [](void (*routine)()) { skipStep(routine); };
    auto ticked = [](const char* box) { return panelCheck(box) == 1; };
    if (ticked("chkOreAstronomiche")) family(CylinderHourLines);
    if (ticked("ckRomani") || ticked("ckArabi")) family(CylinderHourNumerals);
    if (ticked("Ck_DayLightCurves")) {
        family(CylinderCurvesSouth);
        family(CylinderCurvesNorth);
    }
    if (ticked("ck_Lemniscate")) family(CylinderAnalemma);
    if (ticked("ck_Equinoziale")) family(CylinderEquinoctial);
    family(CylinderDeclinationLine);
    family(CylinderNoonGenerator);
    if (ticked("ck_Orizzonte")) family(CylinderHorizon);
    // Also at a declination of exactly 90: the meridian plane through the tip
    // still cuts a niche (and a column's tip still has its gnomon), as it
    // does a hair either side.
    if (ticked("ck_Triangolo")) family(CylinderStyleTriangle);
    if (ticked("ck_Sustilare")) family(CylinderSubstyle);
    family(CylinderFootMark);
    if (ticked("ck_Italiche")) family(CylinderItalicHours);
    if (ticked("ck_babiloniche")) family(CylinderBabylonianHours);
    if (ticked("ckTemp")) family(CylinderTemporaryHours);
    if (ticked("Ck_Section")) family(DrawCylinderSection);
}
