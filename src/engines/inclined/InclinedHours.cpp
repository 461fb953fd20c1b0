// Hour lines of the flat dial and their numerals.
#include "engines/inclined/Inclined.h"
#include "engines/inclined/InclinedInternal.h"

#include "glyphs/Glyphs.h"

using namespace inclined;

namespace {
using engine::kSolstice;
}

// No failure handling of its own: a point that cannot be placed ends the
// routine, and the driver goes on with the next family.
void InclinedHourLines() {
    DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const double shift = standardTimeShiftDeg();
    const Plane plane;
    const double pi = d.gPi;
    const LayerArg layer("oreastro");
    // Each line starts afresh: its first point kept joins neither the foot
    // nor the line before.
    Joiner chain(f, 0.01, engine::gnomonScale());
    double x = 0, y = 0;
    checkHourLines(-90, 90, d.gHourStep);
    sweep(d.gHourAngleLoop, -90, 90, d.gHourStep, [&](double H) {
        const double t = d.gHemisphere * (H - shift) * pi / 180;
        d.gSunAngle = t;
        // Exact equalities with the running value: a subdivision that steps
        // past 0 gives no noon colour.
        const int32_t colour = Palette16(H == 0 ? 12 : (H == -90 ? 9 : 7));
        chain.startLine();
        sweep(d.gSunDecl, -kSolstice, kSolstice, 0.05, [&](double dd) {
            if (plane.place(t, dd * pi / 180, x, y) == 0) fail(FailKind::DivisionByZero, "division by zero");
            if (!litSide(y)) return chain.gap();
            if (dd > -kSolstice && chain.continues(x, y)) segment(x, y, chain.xp, chain.yp, colour, layer);
            chain.moveTo(x, y);
        });
    });
}

// The hour numbers on the chosen declination: thirteen positions from six in
// the morning to six in the evening, whatever the hour subdivision.
void InclinedHourNumerals() {
    DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const double shift = standardTimeShiftDeg();
    let(d.gSunDecl, [] { return panelValue("txtLineofdeclination"); });
    const double pi = d.gPi;
    const double delta = d.gSunDecl * pi / 180;
    const Plane plane;
    sweep(d.gHourAngleLoop, -90, 90, 15, [&](double H) {
        const double t = d.gHemisphere * (H - shift) * pi / 180;
        d.gSunAngle = t;
        double x = 0, y = 0;
        // A position the sun's direction cannot place gets no number.
        const double den = plane.place(t, delta, x, y);
        if (den == 0) return;
        double n = 12 + H / 15;
        if (n > 12) n = n - 12;
        // At the equinox the sun of 6 h and 18 h stands on the horizon at
        // every latitude: the point lies on the horizon line, on the side the
        // stored pi's residues give it. As at sunrise and sunset the sun is
        // taken a hair below the horizon (the days beside it put the one
        // number there from the one hour or the other).
        const bool lit = delta == 0 && rightAngleCos(std::cos(t)) ? litSunkOnHorizon(y, den) : litSide(y);
        if (!(f.contains(x, y) && lit)) return;
        skipStep([&] {
            if (panelCheck("ckRomani") == 1) {
                double xr = x, yr = y;
                DrawRomanNumeral(xr, yr, pi / 2, int(n), 1);
            } else {
                ArabicNumber(x, y, 90, n, (n == 10 || n == 11 || n == 12) ? 2 : 1);
            }
        });
    });
}
