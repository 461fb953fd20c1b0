// Sunrise, sunset and the hours of light on the dial at both solstices, in
// local apparent time, written under the drawing at the end of every Run.
#include "engines/mirror/Mirror.h"
#include "engines/mirror/MirrorGeometry.h"
#include "engines/common/UnequalHours.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include <algorithm>
#include <vector>

using namespace mirror;

namespace {

// One block. No failure is caught here: a failing step ends the block, and
// the caller's own rule decides what follows.
void solsticeBlock(double declDeg, double top) {
    DialState& g = dial();
    MirrorSetup S;
    S.readMirrorAngles();
    const double pi = g.gPi;
    const double d = S.d * pi / 180, i = S.i * pi / 180;
    daZire& z = plot();
    z.ForeColor(RGB(255, 255, 255));
    const double phi = g.gLatRad;
    const double delta = pi * declDeg / 180;

    double H0;
    const double c0 = engine::sunsetCosine(phi, ctan(delta));
    if (std::fabs(c0) >= 1)
        H0 = c0 > 0 ? 0 : 180;
    else
        H0 = ArcCos(c0) * 180 / pi;
    g.gScratchAngle = H0;

    // The sine of the normal's declination. At +-1 (or past it by rounding)
    // the normal points at a celestial pole: f0 is +-90, and the tangent of
    // the stored pi's right angle (-4.9e9, the wrong sign) would turn the
    // day's verdict over. There the sun is in front of the mirror all day
    // when it stands on the pole's side of the equator and never otherwise,
    // as the inclinations either side give it.
    const double sinF0 = std::sin(i) * std::sin(phi) - std::cos(phi) * std::cos(i) * std::cos(d);
    const bool pole = std::fabs(sinF0) >= 1;
    const double f0 = pole ? Sgn(sinF0) * pi / 2 : ArcSin(sinF0);
    const double m0 = normalHourAngle(S.d, S.i, phi, pi);
    g.gSubstyleHourAngle = m0;

    // The half-window about the normal, as the half-day about the meridian
    // (the normal's pole answered as the pole's own).
    double W;
    const double c1 = engine::sunsetCosine(f0, ctan(delta));
    if (std::fabs(c1) >= 1)
        W = c1 > 0 ? 0 : 180;
    else
        W = ArcCos(c1) * 180 / pi;

    const double sr = Round(12 - H0 / 15, 2), ss = Round(12 + H0 / 15, 2);
    const double m0deg = m0 * 180 / pi;
    double msr = Round(12 + m0deg / 15 - W / 15, 2), mss = Round(12 + m0deg / 15 + W / 15, 2);
    if (W == 180) {
        // The sun stands in front of the mirror at every hour of its day
        // circle: the window is the whole day, wherever the normal's hour
        // angle would centre it (a normal at midnight would open it at noon).
        msr = 0;
        mss = 24;
    }

    auto value = [](const char* label, double v) { return Traduci(label) + R4(v) + "\u00b0"; };
    z.Dati("", 0, top);
    z.Dati(value("fi = ", phi * 180 / pi));
    z.Dati(value("sunrise = ", sr));
    z.Dati(value("sunset = ", ss));
    z.Dati(value("f0 = ", f0 * 180 / pi));
    z.Dati(value("m0 = ", m0deg));
    z.Dati(value("mirrorsunrise = ", msr));
    z.Dati(value("mirrorsunset = ", mss));
    z.ForeColor(Palette16(11));
    z.Dati(value("Sun's declination = ", delta * 180 / pi));

    if (H0 == 0) {
        z.Dati(Traduci("Sun down all day "));
        return;
    }
    if (H0 == 180) {
        z.Dati(Traduci("Sun up all day "));
    } else {
        z.Dati(Traduci("Sunrise at ") + HM(sr));
        z.Dati(Traduci("Sunset at ") + HM(ss));
    }
    // The mirror's window is a span of hours that may run past midnight
    // (a normal near the lower meridian centres it on 0 h or 24 h): the
    // same window a day earlier or later can hold the morning or the
    // evening of this day too. Each of the three gives its part of the day.
    struct Span {
        double on, off;
    };
    std::vector<Span> spans;
    for (const double day : {0.0, -24.0, 24.0}) {
        const double open = msr + day, close = mss + day;
        if (close <= open) continue;
        if (sr <= open && ss > open) spans.push_back({open, ss < close ? ss : close});
        if (sr > open && sr < close) spans.push_back({sr, ss < close ? ss : close});
    }
    if (spans.empty()) {
        // Closed all day, or open only before sunrise or after sunset.
        z.Dati(Traduci("Sun off dial all the day "));
        return;
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.on < b.on; });
    for (const Span& s : spans) {
        z.Dati(Traduci("Sun on dial at ") + HM(s.on));
        z.Dati(Traduci("Sun off dial at ") + HM(s.off));
    }
}

} // namespace

void MirrorSolsticeReports() {
    solsticeBlock(23.445, 0.75);
    MirrorSolsticeReport2();
}

void MirrorSolsticeReport2() {
    solsticeBlock(-23.445, 1.25);
}
