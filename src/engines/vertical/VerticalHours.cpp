// Hour lines of the vertical dial and the Roman numerals set on them.
#include "engines/vertical/Vertical.h"
#include "engines/vertical/VerticalInternal.h"

#include "common/Colors.h"
#include "glyphs/Glyphs.h"
#include "plot/Plot.h"

using namespace vertical;


void DrawVerticalHourLines() {
    DialState& d = dial();
    const DialFrame frame = DialFrame::read();
    const double shift = standardTimeShiftDeg();
    const double pi = d.gPi;
    Shadow sp;
    Joiner join(frame, 0.01, engine::gnomonScale());
    daZire& p = plot();
    const LayerArg layer("oreastro");
    checkHourLines(-120, 120, d.gHourStep);
    loop(-120, 120, d.gHourStep, [&](double& hd) {
        int c = 7;
        if (hd == 90) c = 9;
        if (hd == 0) c = 12;
        const int32_t colour = Colore(c);
        join.startLine();
        sweep(d.gSunDecl, -23.445, 23.445, 0.05, [&](double& sd) {
            const double delta = sd * pi / 180;
            d.gHourAngle = (hd - shift) * pi / 180;
            sp.compute(d.gHourAngle, delta, Fold::AwayFromWall);
            if (!sp.lit()) return join.gap();
            if (sd > -23.445 && join.joins(sp.x, sp.y))
                skipStep([&] { p.xLine(sp.x, -sp.y, join.xp, -join.yp, colour, 1, true, layer); });
            join.moveTo(sp.x, sp.y);
        });
    });
}

void DrawVerticalRomanNumerals() {
    DialState& d = dial();
    const DialFrame frame = DialFrame::read();
    const double shift = standardTimeShiftDeg();
    double chosen = 0;
    skipStep([&] { chosen = panelValue("txtLineofdeclination") * d.gHemisphere; });
    skipStep([&] { d.gDecl = engine::panelDeclination(); });
    const double pi = d.gPi;
    Shadow sp;
    loop(-120, 120, 15, [&](double& hd) {
        d.gSunDecl = chosen;
        d.gHourAngle = (hd - shift) * pi / 180;
        sp.compute(d.gHourAngle, chosen * pi / 180, Fold::HalfTurn);
        if (!sp.lit() || !frame.contains(sp.x, sp.y)) return;
        int n = int(hd / 15 + 12);
        if (n > 12) n -= 12;
        double x = sp.x, y = sp.y;
        skipStep([&] { DrawRomanNumeral(x, y, pi / 2, n, 1); });
    });
}
