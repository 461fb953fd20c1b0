// The declining-reclining flat dial: Run's engine and its input step.
#include "engines/inclined/Inclined.h"
#include "engines/inclined/InclinedInternal.h"
#include "engines/vertical/Vertical.h"

#include "common/Numbers.h"
#include "forms/Host.h"
#include "inputs/PanelRules.h"

using namespace inclined;

namespace {

// A horizontal plane has no declination and no horizon on it: every point of
// the frame counts as lit. Its declination's side is that of D 0 too: the
// style triangle folds to the side the declination's sign gives, and a Run
// of the panel this one leaves (showing "0") must draw the same dial.
void applyHorizontalPlane() {
    DialState& d = dial();
    if (std::abs(d.gReclination) != 90) return;
    d.gDeclRad = 0;
    d.gDeclSign = 1;
    d.gHorizontalPlane = 1;
    mainForm().txt("txtDecl").setText("0");
    d.gHorizonY = panelValue("y1txt");
}

} // namespace

// No failure handling of its own: a failing value ends the step and the
// values after it keep what they held.
void ReadInclinedInputs() {
    DialState& d = dial();
    d.gPi = 3.141592654;
    d.gStyle = panelValue("TxtStilo");
    d.gLatD = panelValue("txtLAT");
    d.gLat = d.gLatD;
    d.gLatRad = d.latitudeRad(&DialState::gLatD);
    d.gLonDeg = panelValue("txtLON");
    d.gLonAbs = std::fabs(d.gLonDeg);
    d.gLonCorrection = (-15 * panelValue("TxtFuso") - d.gEastSign * d.gLonAbs) * d.gPi / 180;
    d.gDecl = engine::panelDeclination();
    d.gDeclDeg = d.gDecl;
    d.gDeclRad = d.gDecl * d.gPi / 180;
    d.gHourStep = cdiv(15, panelValue("TxtHour"));
    // No family of this dial uses a curve resolution: the hidden Definition
    // box is not read.
    d.gReclinationRad = d.gReclination * d.gPi / 180;
    d.gLatRadCopy = d.gLatRad;
    d.gHorizontalPlane = 0;
    applyHorizontalPlane();
    // Beyond 90 degrees too the horizontal through the tip meets the plane at
    // L tan i; which side of it is lit is the families' lit test.
    d.gHorizonY = fin(d.gStyle * std::tan(d.gReclinationRad));
    applyHorizontalPlane();
}

void DrawInclinedDial() {
    if (inputs::panelRefused(inputs::Reader::Flat)) refuseInput();
    double lat = 0;
    skipStep([&] { lat = panelValue("txtLAT"); });
    if (Sgn(lat) < 0) {
        skipStep([] { mainForm().chk("ckFunction").setValue(1); });
        host().message("Use positive latitude also for the Southern hemisphere and click on F; after RUN press Key InvertX ");
        refuseInput();
    }
    BusyCursor busy;
    // Each row is its own scope: a failing routine ends and the dial goes on.
    auto step = [](auto&& f) { skipStep(f); };
    step([] { DrawFrame(); });
    step([] { ReadInclinedInputs(); });
    if (panelCheck("chkOreAstronomiche") == 1) step([] { InclinedHourLines(); });
    if (panelCheck("ckRomani") == 1) step([] { InclinedHourNumerals(); });
    if (panelCheck("ckArabi") == 1) step([] { InclinedHourNumerals(); });
    if (panelCheck("Ck_DayLightCurves") == 1) {
        step([] { InclinedDeclCurve1(); });
        step([] { InclinedDeclinationLine(); });
    }
    if (panelCheck("ck_Equinoziale") == 1) step([] { InclinedEquinoctial(); });
    step([] { InclinedItalicHours(); });
    step([] { InclinedBabylonianHours(); });
    step([] { InclinedTemporaryHours(); });
    if (panelCheck("ck_Lemniscate") == 1) {
        if (panelCheck("ckFunction") == 1)
            step([] { DrawInclinedAnalemmaZoned(); });
        else
            step([] { DrawInclinedAnalemma(); });
    }
    if (panelCheck("ck_Sustilare") == 1) step([] { InclinedSubstyle(); });
    if (panelCheck("ck_Triangolo") == 1) step([] { InclinedStyleTriangle(); });
    if (panelCheck("ck_Orizzonte") == 1 && dial().gHorizontalPlane != 1) step([] { InclinedHorizon(); });
    if (panelCheck("CkQibla") == 1) step([] { DrawQiblaLine(); });
    step([] { AsrLine(); });
    step([] { AzimuthLines(); });
    if (panelCheck("ckAlt") == 1) step([] { Almucantars(); });
}
