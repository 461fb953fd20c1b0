// Sidereal hour lines and the star lines of the vertical dial, with the star
// glyph that marks points of interest on several dials.
#include "common/Colors.h"
#include "common/Loop.h"
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "plot/Plot.h"

using namespace overlay;

namespace {
// The sun's path on the sky, tilted to the equator by the solstices' declination.
constexpr double kObliquityDeg = engine::kSolstice;
} // namespace

void DrawSiderealHours() {
    abandonOnFailure([] {
        DialState& d = dial();
        // The equator draws as the latitudes a hair north do.
        if (d.gLatRad < 0) return;
        const double k = d.gPi / 180;
        const DialFrame f = DialFrame::read();
        double def = 0;
        let(def, [] { return panelValue("txt_Definition"); });
        d.gDefinition = def;
        d.gObliquity = kObliquityDeg * k;
        const EclipticShadowPoint sp(d.gLatRad, d.gDeclRad, d.gObliquity, d.gStyle);
        const int32_t colour = Palette16(10);
        const LayerArg layer("sidereal");
        Joiner join(f, 0.025, gnomonScale());
        double x = 0, y = 0;
        // The hour fraction that draws the hour lines draws these: the same
        // limit and, past it, the same one message instead of millions of lines.
        checkHourLines(-120, 120, d.gHourStep);
        forStep(0, 360, d.gHourStep, [&](double theta) {
            join.startLine();
            forStep(0, 360, 0.5 * def / 10, [&](double alpha) {
                // The sun in the wall's plane, or a shadow above the foot
                // (a sun below the horizon): the line breaks.
                if (!sp.place(theta * k, alpha * k, x, y) || y > 0) return join.gap();
                if (theta > 0 && join.joins(x, y))
                    skipStep([&] { plot().xLine(x, -y, join.xp, -join.yp, colour, 1, true, layer); });
                join.moveTo(x, y);
            });
        });
    });
}

void DrawStarLines() {
    abandonOnFailure([] {
        DialState& d = dial();
        if (d.gLatRad < 0) return;
        const double k = d.gPi / 180;
        const DialFrame f = DialFrame::read();
        double def = 0, hh = 0, mm = 0, ss = 0;
        let(def, [] { return panelValue("txt_Definition"); });
        d.gDefinition = def;
        let(hh, [] { return panelValue("txtSid_h"); });
        let(mm, [] { return panelValue("txtSid_m"); });
        let(ss, [] { return panelValue("txtSid_s"); });
        const double ra = fin(hh + mm / 60 + ss / 3600);
        const double theta1 = 15 * ra, theta2 = 15 * (ra + 12);
        d.gObliquity = kObliquityDeg * k;
        const EclipticShadowPoint sp(d.gLatRad, d.gDeclRad, d.gObliquity, d.gStyle);
        const double step = 0.2 * def / 10;
        daZire& z = plot();
        Joiner join(f, 0.01, gnomonScale());
        double x = 0, y = 0;
        // One transit's line: the sun in the wall's plane casts no point (the
        // line runs off to infinity there and comes back as another piece),
        // nor does a sun below the horizon (a shadow above the foot).
        auto starLine = [&](double theta, int32_t colour, const LayerArg& layer) {
            join.startLine();
            forStep(0, 360, step, [&](double alpha) {
                if (!sp.place(theta * k, alpha * k, x, y) || y > 0) return join.gap();
                if (join.joins(x, y)) skipStep([&] { z.xLine(x, -y, join.xp, -join.yp, colour, 1, true, layer); });
                join.moveTo(x, y);
            });
        };
        // Upper transit, then the lower one.
        starLine(theta1, Palette16(14), LayerArg("starline1"));
        starLine(theta2, Palette16(9), LayerArg("starline2"));

        const double r = d.gStyle / 10;
        // The noon shadow on the day the sun passes the star. A sun in the
        // wall's plane casts none: no mark, and no date beside it (the
        // point the lines ended on is not it).
        if (sp.place(theta1 * k, theta1 * k, x, y)) {
            if (y <= 0) skipStep([&] { z.xCircle(x, -y, 0.381966 * r, Palette16(14)); });
            skipStep([&] { DrawStarGlyph(x, y, r, 14); });
            skipStep([&] { z.Dati(mainForm().txt("TxtDate").Text().substr(0, 11)); });
        }
        // Six hours before noon on the second line.
        if (sp.place(theta2 * k, (theta2 + 90) * k, x, y)) {
            if (y <= 0) skipStep([&] { z.xCircle(x, -y, 0.381966 * r, Palette16(9)); });
            skipStep([&] { DrawStarGlyph(x, y, r, 9); });
        }
    });
}
