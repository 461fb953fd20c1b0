// Hour lines, equinoctial, declination curves, the chosen declination line and
// the hour numerals of the reflection dial: rows of one family sweep.
#include "engines/mirror/Mirror.h"
#include "engines/mirror/MirrorFamily.h"

#include "common/Colors.h"
#include "common/Numbers.h"
#include "glyphs/Glyphs.h"

using namespace mirror;

void DrawMirrorHourLines() {
    DialState& g = dial();
    const MirrorSetup S = MirrorSetup::read();
    const double step = cdiv(15, S.subdivision);
    checkHourLines(-90, 90, step);
    LightSpot ls(S, LightSpot::Use::Lines);
    const LayerArg layer("oreastro");
    loop(-90, 90, step, [&](double& H) {
        int index = 15;
        // Noon takes colour 12, the 90-degree line takes colour 9, and every other line takes 15.
        if (H == 0) index = 12;
        if (H == 90) index = 9;
        // Each hour line sweeps the declination from -23.445 to 23.45 in steps of 0.02, writing it
        // into gSunDecl as it goes.
        const FamilyLine line{-23.445, 23.45, 0.02, Colore(index), layer, &g.gSunDecl};
        traceLine(ls, line, [&](double delta) { ls.at(H, delta, SunForm::AltAzimuth, true); });
    });
}

void DrawMirrorEquinoctial() {
    DialState& g = dial();
    const MirrorSetup S = MirrorSetup::read();
    // The equinoctial is the zero-declination line swept over the full hour circle in steps of 0.1
    // degree.
    g.gSunDecl = 0;
    LightSpot ls(S, LightSpot::Use::Lines);
    const LayerArg layer("eq");
    const FamilyLine line{-180, 180, 0.1, RGB(49, 172, 238), layer};
    traceLine(ls, line, [&](double H) { ls.at(H, 0, SunForm::Equatorial, true); });
}

void DrawMirrorDeclinationCurves() {
    DialState& g = dial();
    const MirrorSetup S = MirrorSetup::read();
    LightSpot ls(S, LightSpot::Use::Lines);
    struct Row {
        double delta;
        int index;
        const char* layer;
    };
    static const Row rows[] = {{23.445, 12, "soltices"}, {20.1552, 13, "+-20.15\u00b0"}, {11.4746, 11, "+-11.47\u00b0"}};
    for (const Row& row : rows) {
        // Each row runs in its own step, so a row that fails leaves the rows after it to be drawn.
        skipStep([&] {
            const LayerArg layer(row.layer);
            const FamilyLine line{-180, 180, 0.1, Colore(row.index), layer};
            traceLine(ls, line, [&](double H) {
                // gSunDecl is set at every step, so the dial state holds the row's declination
                // throughout its sweep.
                g.gSunDecl = row.delta;
                ls.at(H, row.delta, SunForm::Equatorial, true);
            });
        });
    }
    // The chosen declination line follows the curves and reuses the place and time state they
    // left.
    DrawMirrorDeclinationLine();
}

void DrawMirrorDeclinationLine() {
    // With either numeral box set, the line is skipped; the numerals are placed on that same
    // declination instead.
    if (panelCheck("ckRomani") != 0 || panelCheck("ckArabi") != 0) return;
    DialState& g = dial();
    // The place, the wall and the time correction stay as the curves left them.
    MirrorSetup S;
    S.readFrame();
    S.readMirrorAngles();
    S.placeMirror();
    S.capture();
    double a = 0, b = 0;
    let(a, [] { return panelValue("TxtInizio"); });
    let(b, [] { return panelValue("TxtFine"); });
    // Panel times become hour angles from noon, so 9 to 15 gives -45 to 45 degrees.
    const double Hs = (a - 12) * 15, He = (b - 12) * 15;
    let(g.gSunDecl, [] { return panelValue("txtLineofdeclination"); });
    const double delta = g.gSunDecl;
    LightSpot ls(S, LightSpot::Use::Lines);
    const LayerArg layer(delta);
    const FamilyLine line{Hs, He, 0.01, RGB(255, 127, 39), layer};
    traceLine(ls, line, [&](double H) { ls.at(H, delta, SunForm::Equatorial, true); });
}

void DrawMirrorHourNumerals() {
    DialState& g = dial();
    // The frame is read on its own first and then copied over the frame of the full setup read
    // below.
    MirrorSetup frameOnly;
    frameOnly.readFrame();
    double a = 0, b = 0;
    let(a, [] { return panelValue("TxtInizio"); });
    let(b, [] { return panelValue("TxtFine"); });
    let(g.gSunDecl, [] { return panelValue("txtLineofdeclination"); });
    MirrorSetup S = MirrorSetup::read();
    S.frame = frameOnly.frame;
    const double delta = g.gSunDecl;
    LightSpot ls(S, LightSpot::Use::Lines);
    // One numeral is drawn for each whole hour between the start and end times.
    loop((a - 12) * 15, (b - 12) * 15, 15, [&](double& H) {
        ls.at(H, delta, SunForm::AltAzimuth, true);
        // No spot (the ray runs along the plane): no numeral.
        if (ls.lost || !ls.inside()) return;
        // Turns the hour angle into a 12-hour clock figure: H = 45 gives 15, shown as 3, and H =
        // -45 gives 9.
        double n = 12 + H / 15;
        if (n > 12) n = n - 12;
        double x = ls.xg, y = ls.yg;
        if (panelCheck("ckRomani") == 1)
            skipStep([&] { DrawRomanNumeral(x, y, g.gPi / 2, CInt(n), 1); });
        else
            skipStep([&] { ArabicNumber(x, y, 90, n, (n == 10 || n == 11 || n == 12) ? 2 : 1); });
    });
    // Updates the shared incidence and polar angle from the last reflected step, if there was one.
    ls.endLine();
}
