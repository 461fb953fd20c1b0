// The analemmas of the reflection dial: the light spot over one year at a
// fixed time of the zone's standard time, 12:00 and the chosen hours.
#include "engines/mirror/Mirror.h"
#include "engines/mirror/MirrorFamily.h"

#include "common/Colors.h"
#include "engines/analemma/AnalemmaSeries.h"
#include "plot/Plot.h"

using namespace mirror;

namespace {

// One year of days at the hour-angle offset (radians) from the zone's noon,
// joined day to day as the family lines are (MirrorFamily.h).
void traceYear(LightSpot& ls, double offset, int32_t colour, const LayerArg& layer) {
    DialState& g = dial();
    daZire& z = plot();
    Joiner join(ls.setup().frame, kNoJoinLimit, 1);
    analemma::sweepYear(analemma::kMirrorFigure, [&](double, const analemma::SunOfDay& sun) {
        g.gHourAngle = offset + sun.eot - g.gLonCorrection;
        ls.atHourAngle(sun.decl, SunForm::Equatorial);
        if (ls.lost) return join.gap(); // the ray runs along the plane: no spot
        if (join.continues(ls.xg, ls.yg))
            skipStep([&] { z.xLine(ls.xg, -ls.yg, join.xp, -join.yp, colour, 1, true, layer); });
        join.moveTo(ls.xg, ls.yg);
    });
    ls.endLine();
}

} // namespace

void DrawMirrorAnalemma() {
    // Always the zone's standard time: the standard-time box plays no part.
    const MirrorSetup S = MirrorSetup::read(TimeInputs::LongitudeOnly);
    LightSpot ls(S, LightSpot::Use::Lines);
    const LayerArg layer("lemniscata");
    skipStep([&] { traceYear(ls, 0, Colore(15), layer); });
    if (panelCheck("Ck_Section") == 1) DrawMirrorHourAnalemmas();
}

void DrawMirrorHourAnalemmas() {
    const MirrorSetup S = MirrorSetup::read(TimeInputs::LongitudeOnly);
    double first = 0, last = 0;
    let(first, [] { return panelValue("TxtInizio"); });
    let(last, [] { return panelValue("TxtFine"); });
    // No subdivision, no analemmas of the hours.
    const double step = cdiv(15, S.subdivision);
    const double start = 15 * (first - 12), end = 15 * (last - 12);
    checkHourLines(start, end, step);
    LightSpot ls(S, LightSpot::Use::Lines);
    const LayerArg layer("lemniscates");
    const double k = S.pi / 180;
    loop(start, end, step, [&](double& H0) {
        const int32_t colour = Colore(H0 > 0 ? 12 : 6);
        traceYear(ls, H0 * k, colour, layer);
    });
}
