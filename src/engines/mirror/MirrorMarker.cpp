// The light spot of the typed sun position, with the printout of every
// intermediate quantity so that a real mirror can be checked by hand.
#include "engines/mirror/Mirror.h"
#include "engines/mirror/MirrorGeometry.h"

#include "persist/Dictionary.h"
#include "engines/common/Frame.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

using namespace mirror;

void MarkMirrorSpot() {
    double d = 0;
    let(d, [] { return panelValue("txtmirror_dec"); });
    MarkMirrorSpot(d);
}

void MarkMirrorSpot(double typedMirrorDecl) {
    DialState& g = dial();
    const MirrorSetup S = MirrorSetup::read();
    std::string label;
    skipStep([&] { label = Str(12 + Round(panelValue("txtAO") / 15, 2)); });
    double H = 0, delta = 0;
    let(H, [] { return panelValue("txtAO"); });
    let(delta, [] { return panelValue("txtDelta"); });
    g.gSunDecl = delta;
    LightSpot ls(S);
    // The marker is never clipped and ignores standard time.
    ls.at(H, delta, SunForm::AltAzimuth, false);
    daZire& z = plot();
    skipStep([&] { DrawStarGlyph(ls.xg, ls.yg, g.gStyle / 25, 13); });
    skipStep([&] { z.Dati(label, ls.xg, -(ls.yg - 0.02), true); });

    const double k = g.gPi / 180;
    const double D = g.gDeclRad, r = g.gReclinationRad, d = S.d * k, i = S.i * k;
    // A level mirror's box reads 0, yet the angle between the inclinations
    // keeps the sine of its reclination times cos(D - d) there: it takes the
    // declination as typed, as a mirror a hair off level does.
    const double dTyped = typedMirrorDecl * k;
    double cp = 0, plane1 = 0, plane2 = 0, incl = 0;
    let(cp, [&] {
        return cdiv(std::sin(D) * std::sin(d) + ctan(r) * ctan(i) + std::cos(D) * std::cos(d),
                    std::fabs(cdiv(1, std::cos(r)) * cdiv(1, std::cos(i))));
    });
    let(plane1, [&] { return ArcCos(-cp) * 180 / g.gPi; });
    let(plane2, [&] { return ArcCos(cp) * 180 / g.gPi; });
    let(incl, [&] {
        return ArcCos(std::cos(r) * std::cos(i) + std::sin(r) * std::sin(i) * std::cos(D - dTyped)) * 180 / g.gPi;
    });

    z.ForeColor(Palette16(10));
    auto line = [&](auto&& text) { skipStep([&] { z.Dati(text()); }); };
    skipStep([&] { z.Dati(" ", 0, -0.4); });
    line([] { return Traduci("Sundial plane "); });
    line([&] { return Traduci("HA, Delta ") + "  " + R5(H) + " \u00b0" + "  " + R5(delta) + " \u00b0"; });
    line([&] { return Traduci("Sundial time ") + label; });
    line([&] { return "xg, yg   " + R5(ls.xg) + "  " + R5(ls.yg); });
    line([&] { return Traduci("Angle between planes ") + R5(plane1) + " \u00b0"; });
    line([&] { return Traduci("Angle between planes ") + R5(plane2) + " \u00b0"; });
    line([&] { return Traduci("Angle between inclinations ") + R5(incl) + " \u00b0"; });
    listNormalAndRay(line, S, ls);
    line([&] { return "xg1   " + R5(ls.xg1); });
    line([&] { return "yg1   " + R5(ls.yg1); });
    line([&] { return "zg1   " + R5(ls.zg1); });
    line([&] { return Traduci("Incidental angle ") + "  " + R4(g.gIncidence) + " \u00b0"; });
    // Clearing the star tool's box runs that tool when it was ticked.
    mainForm().chk("ckMirror").setValue(0);
}
