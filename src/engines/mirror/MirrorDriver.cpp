// The reflection dial's Run: panel, mirror, families in their fixed order, the
// light-spot marker, the data panel and the solstice reports.
#include "engines/mirror/Mirror.h"
#include "engines/mirror/MirrorGeometry.h"

#include "persist/Dictionary.h"
#include "engines/common/Frame.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "plot/Plot.h"
#include "inputs/PanelRules.h"

using namespace mirror;

namespace {

// Pairs a panel check box name with the routine drawn when that box reads 1.
struct FamilyGate {
    const char* box;
    void (*draw)();
};
// The families in the order a Run draws them, each behind its box; the
// light-spot marker (no box) runs between the equinoctial and the horizon.
const FamilyGate kBeforeMarker[] = {
    {"chkOreAstronomiche", DrawMirrorHourLines},
    {"ckRomani", DrawMirrorHourNumerals},
    {"ckArabi", DrawMirrorHourNumerals},
    {"Ck_DayLightCurves", DrawMirrorDeclinationCurves},
    {"ck_Equinoziale", DrawMirrorEquinoctial},
};
const FamilyGate kAfterMarker[] = {
    {"ck_Orizzonte", DrawMirrorHorizon},
    {"ck_Triangolo", MirrorTriangle},
    {"ck_Lemniscate", DrawMirrorAnalemma},
    {"CheckL", DrawMirrorHourAnalemmas},
    {"ck_Sustilare", DrawMirrorSubstyleHour},
    {"ck_Italiche", DrawMirrorItalicHours},
    {"ck_babiloniche", DrawMirrorBabylonianHours},
    {"ckTemp", DrawMirrorTemporaryHours},
};
} // namespace

void DrawMirrorDial() {
    // A refused panel calls refuseInput before any drawing starts.
    if (inputs::panelRefused(inputs::Reader::Mirror)) refuseInput();
    // Every statement runs on its own: a failure skips it and the Run goes on.
    auto step = [](auto&& f) { skipStep(f); };
    DialState& g = dial();
    double lon = 0, declTyped = 0, d = 0, i = 0;
    {
        BusyCursor busy;
        step([] { DrawFrame(); });
        step([&] { g.gLatDeg = panelValue("txtLAT"); });
        step([&] { lon = panelValue("txtLON"); });
        step([&] { g.gStyle = panelValue("TxtStilo"); });
        step([&] { g.gDecl = engine::panelDeclination(); });
        // This is copied after the read, so the data panel lists the declination as typed even
        // when a reclination of plus or minus 90 zeroes gDeclRad below.
        declTyped = g.gDecl;
        // gReclination is not read from the panel here; the radians follow whatever the dial state
        // already holds.
        step([&] { g.gReclinationRad = fin(g.gReclination * g.gPi / 180); });
        step([&] { d = panelValue("txtmirror_dec"); });
        step([&] { i = panelValue("Txtinc_mirror"); });
        // With the horizontal option the typed inclination becomes its complement, so a typed 30
        // is used as 60.
        if (panelOption("OptHorizontal")) i = 90 - i;
        // A mirror inclined at plus or minus 90 is level, so its declination box is cleared to 0,
        // while d keeps the typed value that MarkMirrorSpot(d) still needs.
        if (i == 90 || i == -90) mainForm().txt("txtmirror_dec").setText("0");
        step([&] { g.gLatRad = fin(g.latitudeRad(&DialState::gLatDeg)); });
        step([&] { g.gDeclRad = fin(g.gDecl * g.gPi / 180); });
        // A dial reclined at plus or minus 90 gets a zero declination in both the state and the
        // panel box; gDecl and declTyped keep the typed value.
        if (g.gReclination == 90 || g.gReclination == -90) {
            g.gDeclRad = 0;
            mainForm().txt("txtDecl").setText("0");
        }
        daZire& z = plot();
        step([&] { z.Dati("G", 0, 0, true); });
        step([&] {
            // The centre is stored in the dial state for the data listing; routines that read a
            // MirrorSetup place it again themselves.
            const Vec3 M = mirrorCentre(g.gStyle, g.gReclinationRad, g.gDeclRad);
            g.gPointX = fin(M.x), g.gPointY = fin(M.y), g.gPointZ = fin(M.z);
        });

        // A routine runs only when its box reads exactly 1. ckRomani and ckArabi share one
        // routine, which picks Roman whenever ckRomani is set, so with both boxes set it draws
        // Roman numerals twice.
        for (const FamilyGate& f : kBeforeMarker)
            if (panelCheck(f.box) == 1) step(f.draw);
        // The marker always runs, between the two gate lists, using the declination typed before
        // the level-mirror clearing.
        step([&] { MarkMirrorSpot(d); });
        for (const FamilyGate& f : kAfterMarker)
            if (panelCheck(f.box) == 1) step(f.draw);

        z.ForeColor(Palette16(11));
        auto line = [&](auto&& text) { step([&] { z.Dati(text()); }); };
        // Places the start of the listing; the following Dati calls pass text only.
        step([&] { z.Dati(" ", -0.979, -0.8); });
        line([] { return Traduci("Sundial plane "); });
        line([&] { return "lat " + R5(g.gLatDeg) + " \u00b0"; });
        line([&] { return "lon " + R5(lon) + " \u00b0"; });
        line([&] { return "d   " + R5(declTyped) + " \u00b0"; });
        line([&] { return Traduci("dial inclination ") + "  " + R5(g.gReclination) + " \u00b0"; });
        line([&] { return "gn  " + R5(g.gStyle); });
        z.ForeColor(Palette16(7));
        line([] { return Traduci("Mirror plane "); });
        line([&] { return Traduci("md ") + "  " + R5(d) + " \u00b0"; });
        line([&] { return Traduci("mirror inclination ") + "  " + R5(i) + " \u00b0"; });
        line([] { return Traduci("mirror coordinates "); });
        line([&] {
            return "x0, y0, z0   " + R5(g.gPointX) + "  " + R5(g.gPointY) + "  " + R5(g.gPointZ);
        });
    }
    // The solstice reports run after the busy cursor's scope has closed.
    step([] { MirrorSolsticeReports(); });
}
