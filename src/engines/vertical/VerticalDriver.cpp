// The vertical declining dial: Run's engine, its input step, the foot of the
// gnomon and the dial centre, and the helpers its line families share.
#include "engines/vertical/Vertical.h"
#include "engines/vertical/VerticalInternal.h"


#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "plot/Plot.h"
#include "inputs/PanelRules.h"

using namespace vertical;

void PrepareVerticalStorage() {
    Shadow::prepareStorage();
    prepareUnequalStorage();
}

void PrepareVerticalStorage(const std::atomic<bool>& stop) {
    Shadow::prepareStorage(stop);
    prepareUnequalStorage(stop);
}

void ReadVerticalDialInputs() {
    DialState& d = dial();
    readPlaceInputs();
    d.gDecl = engine::panelDeclination();
    d.gDeclDeg = d.gDecl;
    d.gDeclRad = d.gDecl * d.gPi / 180;
    // The radius box is the cylinder's and the diagram's: nothing of this dial
    // depends on it, so it is not read.
    d.gHourStep = cdiv(15, panelValue("TxtHour"));
    d.gDefinition = panelValue("txt_Definition") / 500;
    d.gStyle = panelValue("TxtStilo");
}

void DrawGnomonFoot() {
    plot().xCircle(0, 0, dial().gStyle / 100, Palette16(12));
}

void ComputeVerticalCentre() {
    DialState& d = dial();
    const double k = -std::cos(d.gLatRad) * std::cos(d.gDeclRad);
    if (k == 0) return;
    skipStep([&] { d.gCentreX = fin(cdiv(d.gStyle, k) * std::cos(d.gLatRad) * std::sin(d.gDeclRad)); });
    skipStep([&] { d.gCentreY = fin(cdiv(-d.gStyle, k) * std::sin(d.gLatRad)); });
}

void DrawVerticalDial() {
    // Refused before anything is drawn or the pointer changes.
    if (inputs::panelRefused(inputs::Reader::Vertical)) refuseInput();
    double lat = 0;
    skipStep([&] { lat = panelValue("txtLAT"); });
    if (Sgn(lat) < 0) {
        host().message("For sundials in the Southern hemisphere please use programme 7) and read the rules");
        refuseInput();
    }
    // Every step runs on its own: a failure in a routine without its own
    // handling ends that routine and the dial goes on with the next one.
    auto step = [](auto&& f) { skipStep(f); };
    step([] { DrawFrame(); });
    BusyCursor busy;
    DialState& d = dial();
    step([&] {
        plot().Messaggio("Vertical dial by spherical trigonometry");
        if (d.gLangCode == 2)
            plot().Messaggio("Orologio solare verticale risolto con la trigonometria sferica");
        if (d.gLangCode == 3) plot().Messaggio("Cadran vertical par la trigonométrie sphérique");
        if (d.gLangCode == 4) plot().Messaggio("Cuadrante vertical por trigonometría esférica");
    });
    step([] { ReadVerticalDialInputs(); });
    step([&] {
        d.gStyleLen = panelValue("TxtStilo");
        d.gStyle = d.gStyleLen;
    });
    step([] { DrawGnomonFoot(); });
    bool unequalDrawn = false;
    step([] { ComputeVerticalCentre(); });

    if (panelCheck("chkOreAstronomiche") == 1) {
        step([] { DrawVerticalHourLines(); });
        if (panelCheck("ckRomani") == 1) step([] { DrawVerticalRomanNumerals(); });
        if (panelCheck("ckArabi") == 1) step([] { DrawSevenSegmentHours(); });
    }
    if (panelCheck("Ck_DayLightCurves") == 1) {
        step([] { DrawNorthDeclinationCurves(); });
        step([] { DrawSouthDeclinationCurves(); });
        step([] { DrawChosenDeclinationLine(); });
    }
    if (panelCheck("ck_Italiche") == 1) {
        step([] { DrawItalicHours(); });
        unequalDrawn = true;
        if (panelCheck("ckRomani") == 0) step([] { DrawItalicHourLabels(); });
    }
    if (panelCheck("ck_babiloniche") == 1) {
        step([] { DrawBabylonianHours(); });
        unequalDrawn = true;
        if (panelCheck("ckRomani") == 0) step([] { DrawBabylonianHourLabels(); });
    }
    if (panelCheck("ckTemp") == 1) {
        step([] { DrawTemporaryHours(); });
        if (!unequalDrawn && panelCheck("ckRomani") == 0) step([] { DrawTemporaryHourLabels(); });
    }
    if (panelCheck("ck_Equinoziale") == 1) step([] { DrawVerticalEquinoctial(); });
    if (panelCheck("ck_Orizzonte") == 1) step([] { DrawVerticalHorizon(); });
    if (panelCheck("ck_Lemniscate") == 1) step([] { DrawVerticalAnalemma(); });
    if (panelCheck("ck_Sustilare") == 1) step([] { DrawVerticalSubstyle(); });
    step([] { DrawStyleTriangle(); });
    step([] { AsrLine(); });
    if (panelCheck("CkQibla") == 1) step([] { DrawQiblaLine(); });
    if (panelCheck("ckAlt") == 1) step([] { Almucantars(); });
    if (panelCheck("ckAz") == 1) step([] { AzimuthLines(); });
    if (panelCheck("CkConic") == 1) step([] { DrawConicalGnomon(); });
    step([] { DrawSolsticeConicFoci(); });
    d.gPlaneDialFlag = 1;
    if (panelCheck("ckSiderali") == 1) step([] { DrawSiderealHours(); });
    if (panelCheck("ckStar") == 1) step([] { DrawStarLines(); });
}
