// The two one-shot tools of the reflection dial: the Mirror Star (the spot of
// the typed sun position, handed to the utility board's mirror survey) and the
// light spot's path for one sun azimuth.
#include "engines/mirror/Mirror.h"
#include "engines/mirror/MirrorFamily.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"

#include <charconv>

using namespace mirror;

void MirrorStarTool() {
    DialState& g = dial();
    const MirrorSetup S = MirrorSetup::read(TimeInputs::None);
    // Read as the set-up does, though the spot takes the hour angle as typed.
    g.gStandardTime = panelCheck("ck_Etna") == 1 ? 1 : 0;
    let(g.gLonDeg, [] { return panelValue("txtLON"); });
    g.gLonAbs = std::fabs(g.gLonDeg);
    const double pi = g.gPi, k = pi / 180;
    double HA = 0, delta = 0;
    let(HA, [] { return panelValue("txtAO"); });
    let(delta, [] { return panelValue("txtDelta"); });
    g.gSunDecl = delta;

    // The sun's azimuth and height, for the panel only.
    double A = 0, h = 0;
    {
        const double H = HA * k, dr = delta * k, phi = g.gLatRad;
        const double sinH = std::sin(H), den = std::sin(phi) * std::cos(H) - std::tan(dr) * std::cos(phi);
        // A sun culminating north of the zenith stands due north at noon.
        if (azimuthTurns(sinH, atanOfQuotient(sinH, den, A), den)) A = A <= 0 ? A + pi : A - pi;
        const double sh = std::sin(phi) * std::sin(dr) + std::cos(phi) * std::cos(dr) * std::cos(H);
        // In the zenith (or the nadir) the quotient has no value: a right angle.
        if (!skipStep([&] { h = std::atan(cdiv(sh, csqrt(1 - sh * sh))); })) h = Sgn(sh) * pi / 2;
    }
    LightSpot ls(S);
    ls.at(HA, delta, SunForm::Equatorial, false);
    const double xg = ls.xg, yg = ls.yg, L = g.gStyle;

    daZire& z = plot();
    skipStep([&] { DrawSunSymbol(xg, yg, L / 25, 11); });
    std::string T1, T2;
    skipStep([&] { T1 = Str(12 + Round(HA / 15, 2)); });
    TextBox& v1 = mainForm().txt("txtV1");
    if (Trim(v1.Text()).empty()) {
        const std::tm now = localWallTime();
        T2 = NumToText(Round(now.tm_hour + now.tm_min / 60.0 + now.tm_sec / 3600.0, 4));
        v1.setText(T2);
    } else {
        T2 = NumToText(Round(panelValue("txtV1"), 4));
    }
    z.ForeColor(Palette16(11));
    skipStep([&] { z.Dati(T1, xg, -(yg - 0.02)); });
    z.ForeColor(Palette16(15));
    skipStep([&] { z.Dati(T2, xg, -(yg + 0.03)); });
    // For the utility board's mirror survey: "." always.
    mainForm().txt("Text_x").setText(NumToText(Round(xg, 5)));
    mainForm().txt("Text_z").setText(NumToText(Round(yg, 5)));

    const double D = g.gDeclRad, r = g.gReclinationRad, d = S.d * k, i = S.i * k;
    double cp = 0, ap1 = 0, ap2 = 0, ai = 0;
    let(cp, [&] {
        const double f = std::fabs(cdiv(1, std::cos(r)) * cdiv(1, std::cos(i)));
        return cdiv(std::sin(D) * std::sin(d) + ctan(r) * ctan(i) + std::cos(D) * std::cos(d), f);
    });
    let(ap1, [&] { return ArcCos(-cp) * 180 / pi; });
    let(ap2, [&] { return ArcCos(cp) * 180 / pi; });
    let(ai, [&] { return ArcCos(std::cos(r) * std::cos(i) + std::sin(r) * std::sin(i) * std::cos(D - d)) * 180 / pi; });

    auto line = [&](auto&& text) { skipStep([&] { z.Dati(text()); }); };
    z.ForeColor(Palette16(12));
    skipStep([&] { z.Dati(" ", 0, 0.35); });
    skipStep([&] { z.Dati(" ", -0.979, 0.7); });
    line([] { return Traduci("Sundial plane "); });
    line([&] { return "lat " + R5(g.gLatDeg) + " \u00b0"; });
    line([&] { return Traduci("HA, Delta ") + R5(HA) + " \u00b0" + " " + R5(delta) + " \u00b0"; });
    line([&] { return Traduci("Sundial time ") + T1; });
    line([&] { return "d   " + R5(g.gDecl) + " \u00b0"; });
    line([&] { return Traduci("dial inclination ") + "  " + R5(g.gReclination) + " \u00b0"; });
    line([&] { return "gn  " + R5(L); });
    line([] { return Traduci("Mirror plane "); });
    line([&] { return "d   " + R5(S.d) + " \u00b0"; });
    line([&] { return Traduci("mirror inclination ") + "  " + R5(S.i) + " \u00b0"; });
    z.ForeColor(Palette16(11));
    line([] { return Traduci("Small Cyan Star "); });
    z.ForeColor(Palette16(12));
    line([&] { return "xg, yg   " + R5(xg) + "  " + R5(yg); });
    line([&] { return Traduci("Angle between planes ") + R5(ap1) + " \u00b0"; });
    line([&] { return Traduci("Angle between planes ") + R5(ap2) + " \u00b0"; });
    line([&] { return Traduci("Angle between inclinations ") + R5(ai) + " \u00b0"; });
    listNormalAndRay(line, S, ls);
    line([&] { return Traduci("Incidental angle ") + "  " + R4(g.gIncidence) + " \u00b0"; });
    line([&] { return Traduci("Sun's Azimuth ") + "  " + R5(A * 180 / pi) + " \u00b0"; });
    line([&] { return Traduci("Sun's Height ") + "  " + R5(h * 180 / pi) + " \u00b0"; });
    // Clearing the box raises its click once more: the tool runs again.
    mainForm().chk("ckMirror").setValue(0);
}

void DrawMirrorAzimuthLine() {
    DialState& g = dial();
    const double pi = g.gPi, k = pi / 180;
    let(g.gLatDeg, [] { return panelValue("txtLAT"); });
    let(g.gLatRad, [&] { return fin(g.latitudeRad(&DialState::gLatDeg, DialState::Scale::ByFactor)); });
    MirrorSetup S;
    S.readFrame();
    S.readMirrorAngles();
    let(g.gDecl, [] { return engine::panelDeclination(); });
    let(g.gDeclRad, [&] { return fin(g.gDecl * k); });
    let(g.gStyle, [] { return panelValue("TxtStilo"); });
    S.placeMirror();
    S.capture();
    double Az = 0;
    let(Az, [] { return Round(panelValue("TextAzimut"), 3); });
    const double phi = g.gLatRad;
    double X = 0;
    let(X, [&] { return std::atan(fin(std::sin(phi) * ctan(Az * k))); });

    LightSpot ls(S, LightSpot::Use::Lines);
    const LayerArg layer("azimut");
    double w = 0;
    const FamilyLine line{-23.445, 23.445, 0.05, Colore(13), layer, &g.gSunDecl};
    traceLine(ls, line, [&](double delta) {
        const double dr = delta * k;
        // On the equator sin X / tan(phi) is 0 / 0, which drew the noon line
        // for every azimuth; its limit as the latitude goes to 0 is tan Az,
        // and sin H = -tan(delta) tan Az puts the sun at the azimuth there.
        // A quotient that cannot be taken leaves no hour angle: no spot.
        const bool found = phi == 0 ? skipStep([&] { w = fin(std::tan(dr) * ctan(Az * k)); })
                                    : skipStep([&] { w = cdiv(std::tan(dr) * std::sin(X), ctan(phi)); });
        // The sun never stands at this azimuth on such a day: no spot either.
        if (!found || std::fabs(w) > 1) return false;
        if (!skipStep([&] { g.gHourAngle = X - ArcSin(w); })) return false;
        ls.atHourAngle(dr, SunForm::Equatorial);
        return true;
    });
    skipStep([&] { plot().Dati(Str(Az), ls.xg, -(ls.yg + 0.02), Palette16(10)); });
    mainForm().chk("ckAz").setValue(0);
}
