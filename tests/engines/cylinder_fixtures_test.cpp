// Dials where the cylinder once drew wrong: the noon sun north of the zenith
// (inside a niche facing due south its shadow crosses to the far wall),
// numerals on dials facing north, and the chosen declination line after
// sunrise. Every point is checked against the ray model: a point the fixture
// names must be drawn, and every drawn point of the family must be the shadow
// of a real sun, above the horizon and seen by the tip.
#include "engines/cylinder_test_support.h"

#include "engines/cylinder/CylinderProjection.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cyl;

namespace {

enum class Family { Noon, Temporary, Numeral, Chosen };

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
    // Once joined its first point after sunrise to one 2.9 m above the horizon.
    {.what = "chosen line on a convex dial facing west-north-west",
     .c = {35.9176, 122.496, 0.339, 0.784, true},
     .family = Family::Chosen,
     .drawn = {},
     .chosen = 19.286,
     .lon = 14.5146,
     .zone = 2,
     .frame = {-2.582, 1.934, 0.705, -1.584}},
};

void drawFixture(TestProgram& t, const Fixture& f) {
    setCylinder(t, f.c);
    clearFamilies(t);
    switch (f.family) {
    case Family::Noon:
        tick(t, {"chkOreAstronomiche"});
        break;
    case Family::Temporary:
        tick(t, {"ckTemp"});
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
    case Family::Temporary:
        segments = lines(z, "Line", Palette16(6));
        break;
    case Family::Chosen:
        segments = lines(z, num(f.chosen));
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
            ASSERT_NEAR(deg(s.delta), f.chosen, 1e-6) << p.x << " " << p.y;
        } else if (f.family == Family::Numeral) {
            ASSERT_NEAR(deg(s.delta), f.chosen, 1e-3) << p.x << " " << p.y;
            ASSERT_LT(offMultiple(deg(s.H) + shift, 15), 1e-3) << p.x << " " << p.y;
        } else if (f.family == Family::Temporary) {
            const double n = (s.H / std::acos(-std::tan(m.phi) * std::tan(s.delta)) + 1) * 6;
            ASSERT_LT(offMultiple(n, 1), 1e-6) << p.x << " " << p.y;
        } else {
            ASSERT_NEAR(deg(s.H), 0, 1e-6) << p.x << " " << p.y;
        }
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
