// The flat dial at every size: a larger gnomon draws the drawing of the 0.2 m
// gnomon scaled, and a smaller one strokes no gap the sun leaves. Each drawn
// segment is judged at its ends and its middle by the sun that casts the
// point (the vector model), never by the engine's own formulas.
#include "analemma_support.h"
#include "flat_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace flat;

namespace {

// The line a point lies on, as a number that is whole on the family's lines.
// The point is cast by the sun in front of the plane through the tip; the
// family may have computed that sun or its opposite (-s), so both are asked.
using OnLine = std::function<bool(const FlatRun&, double x, double y)>;

struct Family {
    const char* box;
    const char* layer;
    OnLine onLine;
};

bool frontSunUp(const FlatRun& p, double x, double y) {
    return p.suns(x, y).first.altitude > -1e-6;
}

OnLine hourLine(double stepDeg) {
    return [stepDeg](const FlatRun& p, double x, double y) {
        return frontSunUp(p, x, y) && offMultiple(p.suns(x, y).first.hourAngle, stepDeg) < 1e-6;
    };
}

OnLine declination(double decl) {
    return [decl](const FlatRun& p, double x, double y) {
        const double d = p.suns(x, y).first.declination;
        return frontSunUp(p, x, y) && std::min(std::abs(d - decl), std::abs(d + decl)) < 1e-3;
    };
}

double fromSunset(double H, double H0) { // Italic: H = H0 + (N + 1) pi/12 - 2 pi
    return (H - H0 + 2 * kPi) * 12 / kPi - 1;
}
double fromSunrise(double H, double H0) { // Babylonian: H = (N + 1) pi/12 - H0
    return (H + H0) * 12 / kPi - 1;
}
double twelfths(double H, double H0) { // temporary: H = (N / 6 - 1) H0
    return 6 * (H / H0 + 1);
}

OnLine unequal(double (*line)(double, double), double first, double last) {
    return [=](const FlatRun& p, double x, double y) {
        if (!frontSunUp(p, x, y)) return false;
        for (const SunPlace& s : {p.suns(x, y).first, p.suns(x, y).second}) {
            const double c = -std::tan(rad(p.c.lat)) * std::tan(rad(s.declination));
            const double H0 = c <= -1 ? kPi : std::acos(c);
            for (double wrap : {-360.0, 0.0, 360.0}) {
                const double n = line(rad(s.hourAngle + wrap), H0);
                if (std::abs(n - std::round(n)) < 1e-3 && n > first - 0.5 && n < last + 0.5) return true;
            }
        }
        return false;
    };
}

// The plain analemma of mean noon at longitude 0, zone 0: the almanac's
// (declination, equation of time) of the front sun.
bool onAnalemma(const FlatRun& p, double x, double y) {
    const SunPlace s = p.suns(x, y).first;
    return frontSunUp(p, x, y) && almanac::figure().distance(s.declination, s.hourAngle * 4) < 1;
}

// The substyle: the line through the foot along the polar axis's projection
// on the plane, (-cos phi sin D, sin phi cos i + cos phi cos D sin i).
bool onSubstyle(const FlatRun& p, double x, double y) {
    const double phi = rad(p.c.lat), D = rad(p.c.decl), i = rad(p.c.recl);
    const double ux = -std::cos(phi) * std::sin(D), uy = std::sin(phi) * std::cos(i) + std::cos(phi) * std::cos(D) * std::sin(i);
    return std::abs(x * uy - y * ux) / std::hypot(ux, uy) < 1e-9 * std::max(1.0, p.c.L / 0.2);
}

const double kChosen = 15;

std::vector<Family> families() {
    return {
        {"chkOreAstronomiche", "oreastro", hourLine(7.5)},
        {"Ck_DayLightCurves", "-23.445°", declination(23.445)},
        {"Ck_DayLightCurves", "20.15°", declination(20.1552)},
        {"Ck_DayLightCurves", "-11.47°", declination(11.4746)},
        {"Ck_DayLightCurves", "15", declination(kChosen)},
        {"ck_Equinoziale", "eq", declination(0)},
        {"ck_Italiche", "Ita", unequal(fromSunset, 4, 22)},
        {"ck_babiloniche", "Bab", unequal(fromSunrise, 0, 12)},
        {"ckTemp", "Temp", unequal(twelfths, 0, 12)},
        {"ck_Lemniscate", "analemma", onAnalemma},
        {"ck_Sustilare", "Line", onSubstyle},
    };
}

struct Drawn {
    size_t count = 0;
    double length = 0; // metres
    size_t wrong = 0;  // ends and middles no real sun of the family casts
    std::string firstWrong;
};

Drawn judge(const FlatRun& p, const Family& f) {
    Drawn d;
    for (const Seg& s : p.lines(f.layer)) {
        ++d.count;
        d.length += std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        for (const auto& [x, y] : {std::pair{s.x1, s.y1}, {(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2}, {s.x2, s.y2}})
            if (!f.onLine(p, x, y)) {
                if (d.wrong++ == 0)
                    d.firstWrong = "(" + NumToText(s.x1) + ", " + NumToText(s.y1) + ")-(" + NumToText(s.x2) + ", " +
                                   NumToText(s.y2) + ")";
            }
    }
    return d;
}

// A plate with its frame in gnomon lengths, run with one family ticked.
struct Panel {
    PlaneCase c;
    double frame; // the frame is +-frame L
};

Drawn runFamily(const Panel& pl, double L, const Family& f) {
    PlaneCase c = pl.c;
    c.L = L;
    FlatRun p(c);
    p.frame(-pl.frame * L, pl.frame * L, pl.frame * L, -pl.frame * L);
    p.set("txtLineofdeclination", kChosen);
    p.tick({f.box});
    p.run();
    return judge(p, f);
}

// Every family on two plates, at gnomons of 5 cm to 2 m with the frame scaled
// by the gnomon: from 0.2 m up the drawing is the 0.2 m one scaled (the same
// segments, the same length over L); below it nothing is drawn that no sun of
// the family casts, at a segment's ends or middle.
TEST(FlatSize, EveryFamilyDrawsTheDefaultDrawingScaled) {
    // The second plate's substyle lies within 45 degrees of the level and is
    // sampled along x; its frame puts no sample on an edge.
    const Panel panels[] = {{{45, 20, 30, 0}, 2}, {{30, 70, -40, 0}, 2.0123}};
    for (const Panel& pl : panels)
        for (const Family& f : families()) {
            SCOPED_TRACE(std::string(f.layer) + " at lat " + NumToText(pl.c.lat) + " D " + NumToText(pl.c.decl) +
                         " Z " + NumToText(pl.c.recl));
            const Drawn base = runFamily(pl, 0.2, f);
            // The second plate's noon sun never reaches its face: no analemma.
            if (std::string(f.layer) != "analemma" || pl.c.lat == 45) EXPECT_GT(base.count, 0u);
            EXPECT_EQ(base.wrong, 0u) << base.firstWrong;
            for (double L : {0.05, 1.0, 2.0}) {
                SCOPED_TRACE(L);
                const Drawn d = runFamily(pl, L, f);
                EXPECT_EQ(d.wrong, 0u) << d.firstWrong;
                if (L < 0.2) continue;
                EXPECT_EQ(d.count, base.count);
                EXPECT_NEAR(d.length / L, base.length / 0.2, 1e-9 * base.length / 0.2);
            }
        }
}

// On a small gnomon the join limit, written for 0.2 m, is long against the
// drawing: a north-facing wall at 64 N on a 1 cm gnomon sees the winter
// curve's sun set and rise behind it, its opposites on the horizon line a few
// millimetres apart. The night between places no point, and no stroke joins
// the two across it: every end and middle is cast by a sun of the curve.
TEST(FlatSize, NoStrokeAcrossTheNightOnASmallGnomon) {
    const Family curve{"Ck_DayLightCurves", "-23.445°", declination(23.445)};
    for (double L : {0.01, 0.02}) {
        SCOPED_TRACE(L);
        const Drawn d = runFamily({{64, 180, 0, 0}, 3}, L, curve);
        EXPECT_GT(d.count, 100u);
        EXPECT_EQ(d.wrong, 0u) << d.firstWrong;
    }
}

} // namespace
