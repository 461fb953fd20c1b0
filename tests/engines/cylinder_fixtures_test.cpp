// Dials where the cylinder once drew wrong: the noon sun north of the zenith
// (inside a niche facing due south its shadow crosses to the far wall),
// numerals on dials facing north, the chosen declination line after sunrise,
// suns south-east or south-west of a niche facing north (once drawn a full
// turn off the unrolled surface), lines crossing the seam of a niche and suns
// straight in front of the dial (once no point, so whole lines went missing).
// Every point is checked against the ray model: a point the fixture names
// must be drawn, every drawn point of the family must be the shadow of a real
// sun, above the horizon and seen by the tip, and every segment must run
// along its line.
#include "engines/cylinder_test_support.h"

#include "engines/cylinder/CylinderProjection.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cyl;

namespace {

enum class Family { Noon, Hours, Temporary, Numeral, Chosen, Equinoctial };

struct Must {
    double x, y;     // a point the family must draw (or pass through)
    double H, delta; // its sun, degrees
    // Where the line climbs faster than its join limit (0.01 m a step of the
    // declination sweep) its points stay single: the projection must give
    // the point, no segment can show it.
    bool joined = true;
};

struct Frame {
    double x1 = -5, x2 = 5, y1 = 5, y2 = -5;
};

struct Fixture {
    const char* what;
    Cylinder c;
    Family family;
    std::vector<Must> drawn;
    double chosen = 0; // txtLineofdeclination
    double lon = 0, zone = 0;
    bool etna = false;
    Frame frame = {};
};

const Fixture kFixtures[] = {
    {.what = "convex facing north-north-west, noon north of the zenith",
     .c = {10, 160, 0.5, 0.2, true},
     .family = Family::Noon,
     .drawn = {{0.07513, -2.50124, 0, 15, false}, {0.07513, -1.24105, 0, 20}, {0.07513, -0.94786, 0, 23}}},
    {.what = "concave facing north, noon north of the zenith",
     .c = {10, 170, 0.5, 0.1, false},
     .family = Family::Noon,
     .drawn = {{0.01758, -0.57410, 0, 20}}},
    {.what = "the sixth temporary hour is the noon line",
     .c = {10, 160, 0.5, 0.2, true},
     .family = Family::Temporary,
     .drawn = {{0.07513, -1.24105, 0, 20}}},
    {.what = "numeral XII north of the zenith",
     .c = {10, 160, 0.5, 0.2, true},
     .family = Family::Numeral,
     .drawn = {{0.07513, -1.24105, 0, 20}},
     .chosen = 20},
    // XI of a dial facing north: its sun at azimuth -131.1, altitude 74.3,
    // inside the lit sector 170 +- 65.4 degrees but past half a turn.
    {.what = "convex facing north, numerals on standard time",
     .c = {10, 170, 1, 0.1, true},
     .family = Family::Numeral,
     .drawn = {{0.2001, -0.8279, -12.5, 20}},
     .chosen = 20,
     .lon = -2.5,
     .etna = true},
    // Numerals of suns north of the east-west line, arctangent between 0 and D:
    // once a full turn (2 pi R) from their hour lines, off the unrolled surface.
    {.what = "concave facing north, morning numerals",
     .c = {10, 170, 0.5, 0.1, false},
     .family = Family::Numeral,
     .drawn = {{0.22757, -0.38095, -30, 20}},
     .chosen = 20},
    {.what = "concave facing north, afternoon numerals",
     .c = {10, -170, 0.5, 0.1, false},
     .family = Family::Numeral,
     .drawn = {{-0.22757, -0.38095, 30, 20}, {-0.15565, -0.53943, 15, 20}},
     .chosen = 20},
    // A niche facing due south under a noon sun north of the zenith: the
    // shadow crosses the niche to the far wall, x = pi R, 2R - L from the tip,
    // y = -(2R - L) / tan(delta - phi).
    {.what = "concave facing south on the equator, noon line on the far wall",
     .c = {0, 0, 0.5, 0.1, false},
     .family = Family::Noon,
     .drawn = {{1.57080, -2.47273, 0, 20}, {1.57080, -2.12027, 0, 23}}},
    {.what = "concave facing south, numeral XII on the far wall",
     .c = {10, 0, 0.5, 0.1, false},
     .family = Family::Numeral,
     .drawn = {{1.57080, -5.10415, 0, 20}},
     .chosen = 20},
    // Suns south-east of a niche facing north: the quadrant step leaves A - D
    // beyond half a turn, and their points once stood a full turn (2 pi R)
    // left of their place, beyond x = -pi R.
    {.what = "concave facing north, hour lines of suns south-east",
     .c = {10, 170, 0.5, 0.1, false},
     .family = Family::Hours,
     .drawn = {{1.35377, -1.20472, -15, -23}, {1.08279, -0.81960, -30, -23}, {0.84736, -0.93542, -30, -10}}},
    {.what = "concave facing north, hour lines of suns south-west",
     .c = {10, -170, 0.5, 0.1, false},
     .family = Family::Hours,
     .drawn = {{-1.35377, -1.20472, 15, -23}, {-0.84736, -0.93542, 30, -10}}},
    {.what = "concave facing north, temporary hours of suns south-east",
     .c = {10, 170, 0.5, 0.1, false},
     .family = Family::Temporary,
     .drawn = {{1.05271, -0.89316, -28.77345, -20}, {1.33159, -1.33796, -14.38673, -20}}},
    {.what = "concave facing north, numerals of suns south-east",
     .c = {10, 170, 0.5, 0.1, false},
     .family = Family::Numeral,
     .drawn = {{1.31700, -1.31989, -15, -20}, {1.03461, -0.85831, -30, -20}, {0.86626, -0.50987, -45, -20}},
     .chosen = -20},
    // Where the sun crosses the east-west line the quadrant step once moved
    // the line by a full turn and the chosen line joined the two pieces.
    {.what = "concave facing north, chosen line across the east-west line",
     .c = {45, 170, 0.5, 0.1, false},
     .family = Family::Chosen,
     .drawn = {{0.41279, -0.22739, -67, 22}, {0.41803, -0.23441, -66.3, 22}, {0.42030, -0.23747, -66, 22}},
     .chosen = 22},
    // A sun north of the zenith at noon: the line crosses the far wall of a
    // niche facing south, x = +-pi R, and goes on from the other edge of the
    // unrolled surface; it was once joined across the whole dial there.
    {.what = "concave facing south on the equator, chosen line across the seam",
     .c = {0, 0, 0.5, 0.1, false},
     .family = Family::Chosen,
     .drawn = {{-1.53195, -2.22351, -1, 22}, {1.53195, -2.22351, 1, 22}},
     .chosen = 22},
    // Once joined its first point after sunrise to one 2.9 m above the horizon.
    {.what = "chosen line on a convex dial facing west-north-west",
     .c = {35.9176, 122.496, 0.339, 0.784, true},
     .family = Family::Chosen,
     .drawn = {},
     .chosen = 19.286,
     .lon = 14.5146,
     .zone = 2,
     .frame = {-2.582, 1.934, 0.705, -1.584}},
    // A sun straight in front of the dial (sin(A - D) exactly 0) casts its
    // shadow along the gnomon onto the generator of G: x = 0, y = -L tan h.
    // A dial facing due north (D 180 or -180) meets it on the noon line of
    // every declination north of the latitude: y = -0.2 tan 80 at 20.
    {.what = "convex facing due north, noon north of the zenith",
     .c = {10, 180, 0.5, 0.2, true},
     .family = Family::Noon,
     .drawn = {{0, -1.13426, 0, 20}, {0, -0.86630, 0, 23}, {0, -2.28601, 0, 15, false}}},
    {.what = "concave facing due north (-180), noon north of the zenith",
     .c = {10, -180, 0.5, 0.2, false},
     .family = Family::Noon,
     .drawn = {{0, -1.13426, 0, 20}, {0, -0.86630, 0, 23}}},
    {.what = "convex facing due north, the sixth temporary hour",
     .c = {10, 180, 0.5, 0.2, true},
     .family = Family::Temporary,
     .drawn = {{0, -1.13426, 0, 20}}},
    {.what = "convex facing due north, numeral XII",
     .c = {10, 180, 0.5, 0.2, true},
     .family = Family::Numeral,
     .drawn = {{0, -1.13426, 0, 20}},
     .chosen = 20},
    // On the equator the equinoctial sun stands due east all morning: a dial
    // facing due east has it straight in front, at the altitude 90 - |H|.
    {.what = "convex facing due east on the equator, equinoctial",
     .c = {0, -90, 0.5, 0.2, true},
     .family = Family::Equinoctial,
     .drawn = {{0, -0.34641, -30, 0}, {0, -0.11547, -60, 0}}},
    // The niche keeps the afternoon on its far wall, 2R - L from the tip.
    {.what = "concave facing due east on the equator, equinoctial",
     .c = {0, -90, 0.5, 0.2, false},
     .family = Family::Equinoctial,
     .drawn = {{0, -0.34641, -30, 0}, {0, -0.11547, -60, 0}, {1.57080, -1.38564, 30, 0}}},
};

void drawFixture(TestProgram& t, const Fixture& f) {
    setCylinder(t, f.c);
    clearFamilies(t);
    switch (f.family) {
    case Family::Noon:
    case Family::Hours:
        tick(t, {"chkOreAstronomiche"});
        break;
    case Family::Temporary:
        tick(t, {"ckTemp"});
        break;
    case Family::Equinoctial:
        tick(t, {"ck_Equinoziale"});
        break;
    case Family::Numeral:
        tick(t, {"ckRomani"});
        t.txt("txtNumbersize").setText("0.00001");
        break;
    case Family::Chosen:
        break; // drawn on every Run without a numeral box
    }
    if (f.etna) tick(t, {"ck_Etna"});
    t.txt("txtLON").setText(num(f.lon));
    t.txt("TxtFuso").setText(num(f.zone));
    t.txt("txtLineofdeclination").setText(num(f.chosen));
    t.txt("x1txt").setText(num(f.frame.x1));
    t.txt("x2txt").setText(num(f.frame.x2));
    t.txt("y1txt").setText(num(f.frame.y1));
    t.txt("y2txt").setText(num(f.frame.y2));
    run(t);
}

double segmentDistance(double px, double py, const LineRecord& r) {
    const double ax = r.X1, ay = -r.Y1, bx = r.X2, by = -r.Y2;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    const double u = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(ax + u * dx - px, ay + u * dy - py);
}

// The drawn points of the fixture's family: segment ends (both ends for the
// chosen line, whose every segment joins two shown points) or numeral centres.
std::vector<DialPt> drawnPoints(const daZire& z, const Fixture& f, std::vector<LineRecord>& segments) {
    std::vector<DialPt> out;
    switch (f.family) {
    case Family::Noon:
        segments = lines(z, "Line", Palette16(12));
        break;
    case Family::Hours:
        segments = lines(z, "Line");
        break;
    case Family::Temporary:
        segments = lines(z, "Line", Palette16(6));
        break;
    case Family::Chosen:
        segments = lines(z, num(f.chosen));
        break;
    case Family::Equinoctial:
        segments = lines(z, "eq");
        break;
    case Family::Numeral:
        return numeralCentres(z);
    }
    for (const LineRecord& r : segments) {
        out.push_back({r.X1, -r.Y1});
        if (f.family == Family::Chosen) out.push_back({r.X2, -r.Y2});
    }
    return out;
}

// How far a sun lies from the fixture's line, in the family's own measure:
// degrees of declination or of hour angle, hours of the temporary day.
double offLine(const Fixture& f, const RayModel& m, const Sun& s, double shift) {
    switch (f.family) {
    case Family::Chosen:
        return std::fabs(deg(s.delta) - f.chosen);
    case Family::Equinoctial:
        return std::fabs(deg(s.delta));
    case Family::Numeral:
        return std::max(std::fabs(deg(s.delta) - f.chosen), offMultiple(deg(s.H) + shift, 15));
    case Family::Temporary:
        return offMultiple((s.H / std::acos(-std::tan(m.phi) * std::tan(s.delta)) + 1) * 6, 1);
    case Family::Hours:
        return offMultiple(deg(s.H) + shift, 15);
    case Family::Noon:
        return std::fabs(deg(s.H));
    }
    return std::numeric_limits<double>::infinity();
}

// One fixture; a failed assertion ends only this fixture's check.
void checkFixture(const Fixture& f) {
    TestProgram t;
    drawFixture(t, f);
    const RayModel m = model(f.c);
    std::vector<LineRecord> segments;
    const std::vector<DialPt> drawn = drawnPoints(*t.zire, f, segments);
    ASSERT_FALSE(drawn.empty());

    // No drawn point fails the real-shadow test: at or below the horizon,
    // on the unrolled turn about G (|x| <= pi R), seen by the tip, inside the
    // frame, the shadow of a sun above the horizon of the family's declination
    // or hour.
    const double shift = f.etna ? f.lon - 15 * f.zone : 0;
    for (const DialPt& p : drawn) {
        ASSERT_LE(p.y, 0) << p.x;
        ASSERT_LE(std::fabs(p.x), kPi * f.c.radius + 1e-6) << p.x << " " << p.y;
        if (f.c.convex) {
            ASSERT_LT(std::fabs(p.x), m.visibleLimit()) << p.x << " " << p.y;
        }
        const Sun s = m.invert(p.x, p.y);
        ASSERT_GT(m.sun(s.H, s.delta)[2], 0) << p.x << " " << p.y;
        if (f.family == Family::Chosen) {
            ASSERT_TRUE(f.frame.x1 < p.x && p.x < f.frame.x2 && f.frame.y2 < p.y && p.y < f.frame.y1);
        }
        ASSERT_LT(offLine(f, m, s, shift), f.family == Family::Numeral ? 1e-3 : 1e-6) << p.x << " " << p.y;
    }

    // Every segment runs along the line: its middle, too, is the shadow of a
    // sun of the line (or of the opposite sun, where the previous point lies
    // above the horizon), within what the chord of a fast stretch near the
    // horizon leaves. A segment across the seam (x = +-pi R) of a niche would
    // run through the middle of the dial instead, degrees off its line.
    for (const LineRecord& r : segments) {
        const double x = (r.X1 + r.X2) / 2, y = -(r.Y1 + r.Y2) / 2;
        const double off = std::min(offLine(f, m, m.invert(x, y), shift), offLine(f, m, m.invertOpposite(x, y), shift));
        ASSERT_LT(off, 0.01) << r.X1 << " " << -r.Y1 << " to " << r.X2 << " " << -r.Y2;
    }

    // The points the fixture names are the shadows of its suns and are drawn.
    for (const Must& w : f.drawn) {
        SCOPED_TRACE(num(w.x) + " " + num(w.y));
        const Sun s = m.invert(w.x, w.y);
        EXPECT_NEAR(deg(s.H), w.H, 0.01);
        EXPECT_NEAR(deg(s.delta), w.delta, 0.01);
        EXPECT_GT(m.sun(s.H, s.delta)[2], 0);
        double nearest = std::numeric_limits<double>::infinity();
        if (!w.joined) {
            // The engine's own projection, in the dial state the Run left.
            cylinder::CylinderShadowPoint project(dial().gDeclTyped);
            const auto p = project(rad(w.H), rad(w.delta));
            ASSERT_TRUE(p);
            nearest = std::hypot(p->x - w.x, p->y - w.y);
        } else if (f.family == Family::Numeral) {
            for (const DialPt& p : drawn) nearest = std::min(nearest, std::hypot(p.x - w.x, p.y - w.y));
        } else {
            for (const LineRecord& r : segments) nearest = std::min(nearest, segmentDistance(w.x, w.y, r));
        }
        EXPECT_LT(nearest, 6e-5);
    }

    // Every numeral whose sun the tip sees, above the horizon, is drawn.
    if (f.family == Family::Numeral) {
        size_t want = 0;
        for (int hd = -120; hd <= 120; hd += 15) {
            const auto p = m.shadow(rad(hd - shift), rad(f.chosen));
            want += p && p->y < 0 && (!f.c.convex || std::fabs(p->x) < m.visibleLimit());
        }
        EXPECT_EQ(drawn.size(), want);
    }
}

} // namespace

TEST(CylinderFixtures, NorthernNoonNumeralsAndTheChosenLine) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.what);
        checkFixture(f);
    }
}
