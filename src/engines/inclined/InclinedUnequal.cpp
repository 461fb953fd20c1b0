// Italic, Babylonian and temporary hours of the flat dial: hours counted from
// sunset, from sunrise, or as twelfths of the day arc.
#include "engines/inclined/Inclined.h"
#include "engines/inclined/InclinedInternal.h"

#include "engines/common/UnequalHours.h"

using namespace inclined;

namespace {

using Kind = engine::UnequalFamily;

struct UnequalRow {
    Kind kind;
    const char* box;
    double firstLine, lastLine;
    double declStep; // degrees
    int palette;     // -1: the fixed RGB colour below
    int32_t rgb;
    const char* layer;
};

constexpr UnequalRow kRows[] = {
    {Kind::Italic, "ck_Italiche", 4, 22, 0.2, -1, RGB(255, 128, 255), "Ita"},
    {Kind::Babylonian, "ck_babiloniche", 0, 12, 0.2, 12, 0, "Bab"},
    {Kind::Temporary, "ckTemp", 0, 12, 0.5, 12, 0, "Temp"},
};

using engine::kSolstice;

// Whether some day of the sweep can have no sunrise or no sunset. The swept
// declinations stay within the solstices and the solstice day has the largest
// |tan delta|; the product |tan phi| |tan delta| rounds monotonically, so
// when the solstice day has its sunrise (the test neverRises and
// semiDiurnalArc make) so does every other swept day. The switch is thus
// exactly the polar circle of the sweep, with the sweep's own pi.
bool sweepHasPolarDays(double tanPhi, double pi) {
    return engine::neverRises(std::fabs(tanPhi), -std::tan(kSolstice * pi / 180));
}

// Beyond the polar circles some days of the year have no sunrise or sunset:
// only near or beyond them does the sweep test for them.
template <bool PolarDays> [[gnu::always_inline]] inline void sweepUnequal(const UnequalRow& row, double tanPhi) {
    DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const double pi = d.gPi;
    const double hem = d.gHemisphere;
    const int32_t colour = row.palette >= 0 ? Palette16(row.palette) : row.rgb;
    const LayerArg layer(row.layer);
    const Plane plane;
    Joiner chain(f, 0.01, engine::gnomonScale());
    double x = 0, y = 0, h0 = 0, ha = 0;
    const bool onEquator = tanPhi == 0;
    loop(row.firstLine, row.lastLine, 1, [&](double N) {
        // The Italic and Babylonian lines are numbered from the hour after.
        const bool dayBoundary = engine::isDayBoundary(row.kind, row.kind == Kind::Temporary ? N : N + 1);
        chain.startLine();
        sweep(d.gSunDecl, -kSolstice, kSolstice, row.declStep, [&](double dd) {
            const double dr = dd * pi / 180;
            const double tanDelta = std::tan(dr);
            h0 = engine::semiDiurnalArc(tanPhi, tanDelta, pi).value_or(pi);
            bool boundary = dayBoundary;
            if constexpr (PolarDays) {
                // No sunrise nor sunset: a day arc that has them stays short
                // of the stored pi. A day the sun never rises has no hour of
                // any family. The polar day counts its whole circle as day
                // arc: its lines 0 and 12 stand at midnight, the sun above
                // the horizon, lit as every other line.
                if (h0 == pi) {
                    if (engine::neverRises(tanPhi, tanDelta)) return chain.gap();
                    boundary = false;
                }
            }
            // Italic and Babylonian lines are numbered from the hour after sunset or sunrise.
            ha = engine::unequalHourAngle(row.kind, N, h0, pi);
            if (row.kind != Kind::Temporary) ha = hem * (ha + pi / 12);
            d.gSunAngle = ha;
            bool outside = std::abs(ha) > h0;
            // On the equator the twelfth hour from sunrise or sunset falls at
            // 6 o'clock, |ha| = h0 within rounding; a hair north it lies
            // beyond the day arc exactly when the day is shorter than 12 hours.
            if (onEquator && !boundary && rightAngleCos(std::cos(ha))) outside = dr < 0;
            // A step that places no point ends the piece: an hour outside the
            // day arc, a direction the plane cannot place, a sun below the horizon.
            if (row.kind != Kind::Temporary && outside) return chain.gap();
            const double den = plane.placeByTan(ha, tanDelta, x, y, !boundary);
            if (!(boundary ? litSunkOnHorizon(y, den) : litSide(y)) || den == 0) return chain.gap();
            if (dd > -kSolstice && chain.joins(x, y)) skipStep([&] { segment(x, y, chain.xp, chain.yp, colour, layer); });
            chain.moveTo(x, y);
        });
    });
}

void drawUnequal(const UnequalRow& row) {
    if (panelCheck(row.box) != 1) return;
    const DialState& d = dial();
    // The Italic hours read the latitude, the others the input step's copy of it.
    const double tanPhi = std::tan(row.kind == Kind::Italic ? d.gLatRad : d.gLatRadCopy);
    if (!sweepHasPolarDays(tanPhi, d.gPi))
        sweepUnequal<false>(row, tanPhi);
    else
        sweepUnequal<true>(row, tanPhi);
}

} // namespace

void InclinedItalicHours() {
    drawUnequal(kRows[0]);
}
void InclinedBabylonianHours() {
    drawUnequal(kRows[1]);
}
void InclinedTemporaryHours() {
    drawUnequal(kRows[2]);
}
