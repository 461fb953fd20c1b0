// Sidereal hour lines and the star lines of the vertical dial, with the star
// glyph that marks points of interest on several dials.
#include "common/Colors.h"
#include "common/Loop.h"
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "plot/Plot.h"

using namespace overlay;

namespace {
constexpr double kObliquityDeg = 23.445;
}

void DrawSiderealHours() {
    abandonOnFailure([] {
        DialState& d = dial();
        if (d.gLatRad <= 0) return;
        const double k = d.gPi / 180;
        const DialFrame f = DialFrame::read();
        double def = 0;
        let(def, [] { return num("txt_Definition"); });
        d.gDefinition = def;
        d.gObliquity = kObliquityDeg * k;
        const EclipticShadowPoint sp(d.gLatRad, d.gDeclRad, d.gObliquity, d.gStyle);
        const int32_t colour = Palette16(10);
        const LayerArg layer("sidereal");
        double xp = 0, yp = 0, x = 0, y = 0;
        forStep(0, 360, d.gHourStep, [&](double theta) {
            forStep(0, 360, 0.5 * def / 10, [&](double alpha) {
                sp.place(theta * k, alpha * k, x, y);
                if (y <= 0 && f.inside(x, y) && theta > 0 && dist(x, y, xp, yp) < 0.025)
                    skipStep([&] { plot().xLine(x, -y, xp, -yp, colour, 1, true, layer); });
                xp = x;
                yp = y;
            });
        });
    });
}

void DrawStarLines() {
    abandonOnFailure([] {
        DialState& d = dial();
        if (d.gLatRad <= 0) return;
        const double k = d.gPi / 180;
        const DialFrame f = DialFrame::read();
        double def = 0, hh = 0, mm = 0, ss = 0;
        let(def, [] { return num("txt_Definition"); });
        d.gDefinition = def;
        let(hh, [] { return num("txtSid_h"); });
        let(mm, [] { return num("txtSid_m"); });
        let(ss, [] { return num("txtSid_s"); });
        const double ra = fin(hh + mm / 60 + ss / 3600);
        const double theta1 = 15 * ra, theta2 = 15 * (ra + 12);
        d.gObliquity = kObliquityDeg * k;
        const EclipticShadowPoint sp(d.gLatRad, d.gDeclRad, d.gObliquity, d.gStyle);
        const double step = 0.2 * def / 10;
        daZire& z = plot();
        double xp = 0, yp = 0, x = 0, y = 0;

        // Upper transit: a point above the foot leaves the previous point, so
        // the line is joined across such a gap.
        const LayerArg layer1("starline1");
        forStep(0, 360, step, [&](double alpha) {
            sp.place(theta1 * k, alpha * k, x, y);
            if (y > 0) return;
            if (f.inside(x, y) && alpha > 0 && dist(x, y, xp, yp) < 0.01)
                skipStep([&] { z.xLine(x, -y, xp, -yp, Palette16(14), 1, true, layer1); });
            xp = x;
            yp = y;
        });
        // Lower transit.
        const LayerArg layer2("starline2");
        forStep(0, 360, step, [&](double alpha) {
            sp.place(theta2 * k, alpha * k, x, y);
            if (y <= 0 && f.inside(x, y) && alpha > 0 && dist(x, y, xp, yp) < 0.01)
                skipStep([&] { z.xLine(x, -y, xp, -yp, Palette16(9), 1, true, layer2); });
            xp = x;
            yp = y;
        });

        const double r = d.gStyle / 10;
        // The noon shadow on the day the sun passes the star.
        sp.place(theta1 * k, theta1 * k, x, y);
        if (y <= 0) skipStep([&] { z.xCircle(x, -y, 0.381966 * r, Palette16(14)); });
        skipStep([&] { DrawStarGlyph(x, y, r, 14); });
        skipStep([&] { z.Dati(mainForm().txt("TxtDate").Text().substr(0, 11)); });
        // Six hours before noon on the second line.
        sp.place(theta2 * k, (theta2 + 90) * k, x, y);
        if (y <= 0) skipStep([&] { z.xCircle(x, -y, 0.381966 * r, Palette16(9)); });
        skipStep([&] { DrawStarGlyph(x, y, r, 9); });
    });
}

void DrawStarGlyph(double x, double y, double radius, int colorIndex) {
    if (colorIndex < 0 || colorIndex > 15) fail(FailKind::InvalidCall, "colour index out of range");
    const int32_t colour = Palette16(colorIndex);
    const double k = dial().gPi / 180;
    const double ri = 0.381966 * radius;
    struct P {
        double x, y;
    };
    auto outer = [&](double a) {
        return a == 0 ? P{x + radius, y} : P{x + radius * std::cos(a * k), y + radius * std::sin(a * k)};
    };
    auto inner = [&](double b) { return P{x + ri * std::cos(b * k), y + ri * std::sin(b * k)}; };
    const P path[] = {outer(72),  inner(108), outer(144), inner(180), outer(216), inner(252),
                      outer(288), inner(324), outer(0),   inner(36),  outer(72)};
    daZire& z = plot();
    for (int n = 0; n < 10; ++n) z.xLine(path[n].x, -path[n].y, path[n + 1].x, -path[n + 1].y, colour);
}
