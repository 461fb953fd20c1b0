// The cylinder's drawing at every size and at the pole: a segment joins only
// two consecutive points of its sweep that real suns cast (no stroke across
// the night or behind the column), a dial k times larger (gnomon and radius)
// draws the same drawing k times larger, and latitude 90 draws as the
// latitude beside it. Judged by the ray model: the middle of every segment,
// as well as its ends, is the shadow of a sun of its line above the horizon.
#include "engines/cylinder_test_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace cyl;

namespace {

struct FamilyDrawing {
    size_t count = 0;
    double length = 0; // covered length over the gnomon
};
using Drawing = std::map<std::string, FamilyDrawing>;

// The family of a drawn segment: its layer, or on "Line" its colour.
std::string familyOf(const daZire& z, const LineRecord& r) {
    const std::string layer = z.layerName(r.layer);
    if (layer != "Line") return layer;
    if (r.Color == Palette16(7) || r.Color == Palette16(12) || r.Color == Palette16(9)) return "hour";
    if (r.Color == Palette16(4) || r.Color == Palette16(3)) return "substyle";
    if (r.Color == RGB(255, 128, 255)) return "Italic";
    if (r.Color == Palette16(13)) return "Babylonian";
    if (r.Color == Palette16(6)) return "temporary";
    if (r.Color == Palette16(15)) return "analemma";
    return "other";
}

const std::map<std::string, double> kCurves = {{"-23.445°", -23.445}, {"-20.15°", -20.1552}, {"-11.47°", -11.4746},
                                               {"23.445°", 23.445},   {"20.15°", 20.1552},   {"11.47°", 11.4746},
                                               {"eq", 0},             {"15", 15}};

// Every family ticked, the frame +-4 L, the chosen line at declination 15.
void drawEvery(TestProgram& t, const Cylinder& c) {
    setCylinder(t, c);
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare", "ck_Italiche",
             "ck_babiloniche", "ckTemp", "ck_Lemniscate"});
    t.txt("txtLineofdeclination").setText("15");
    const double L = c.style;
    t.txt("x1txt").setText(num(-4 * L));
    t.txt("x2txt").setText(num(4 * L));
    t.txt("y1txt").setText(num(4 * L));
    t.txt("y2txt").setText(num(-4 * L));
    run(t);
}

Drawing drawing(const daZire& z, double L) {
    Drawing out;
    for (const LineRecord& r : z.LineRecords()) {
        if (spansThePlot(z, r)) continue;
        FamilyDrawing& f = out[familyOf(z, r)];
        ++f.count;
        f.length += std::hypot(r.X1 - r.X2, r.Y1 - r.Y2) / L;
    }
    return out;
}

// The middle (and both ends) of every segment of a line of declination is
// the shadow of a sun of that declination above the horizon, seen by the
// tip: a chord across a gap bows off the line by far more than a step's
// sagitta. Returns the segments checked.
size_t expectMiddlesOnTheirCurves(const daZire& z, const Cylinder& c, double tolDeg) {
    const RayModel m = model(c);
    size_t checked = 0;
    for (const LineRecord& r : z.LineRecords()) {
        const auto curve = kCurves.find(z.layerName(r.layer));
        if (curve == kCurves.end() || spansThePlot(z, r)) continue;
        for (double w : {0.0, 0.5, 1.0}) {
            const double x = r.X1 + w * (r.X2 - r.X1), y = -(r.Y1 + w * (r.Y2 - r.Y1));
            const Sun s = m.invert(x, y);
            EXPECT_NEAR(deg(s.delta), curve->second, tolDeg)
                << curve->first << " at " << w << " of (" << r.X1 << ", " << -r.Y1 << ")-(" << r.X2 << ", "
                << -r.Y2 << ")";
            EXPECT_GE(m.sun(s.H, s.delta)[2], -1e-9) << curve->first << " sun below the horizon at " << w;
            if (c.convex) {
                EXPECT_LT(std::fabs(x), m.visibleLimit() + 1e-9 * c.style) << curve->first;
            }
        }
        ++checked;
    }
    return checked;
}

} // namespace

// A convex column on a 1 mm gnomon: a step whose sun is behind the column or
// below the horizon ends the piece, where its neighbours lie closer than the
// join limit (12 mm, twelve gnomons): no chord crosses it.
TEST(CylinderSize, NoStrokeAcrossAGapOnASmallGnomon) {
    const double L = 0.001;
    const Cylinder c{57.2041, 69.7026, 1.578 * L, L, true};
    TestProgram t;
    drawEvery(t, c);
    EXPECT_GT(expectMiddlesOnTheirCurves(*t.zire, c, 0.05), 1000u);
}

// A cylinder k times larger, gnomon and radius, with its frame k times
// larger: from the default gnomon up every family draws the 0.2 m drawing
// scaled (count and covered length over the gnomon); below it the written
// limits stand, and no chord crosses a gap.
TEST(CylinderSize, EveryGnomonFromTheDefaultUpDrawsTheDefaultDrawingScaled) {
    const struct {
        double lat, decl, radiusOverL;
        bool convex;
    } dials[] = {{57.2041, 69.7026, 1.578, true}, {45, 10, 2, true}, {45, 10, 2, false}, {60, -40, 3, false}};
    for (const auto& k : dials) {
        SCOPED_TRACE("lat " + num(k.lat) + " D " + num(k.decl) + (k.convex ? " convex" : " concave"));
        Drawing base;
        for (double L : {0.2, 0.05, 1.0, 2.0}) {
            SCOPED_TRACE("L " + num(L));
            const Cylinder c{k.lat, k.decl, k.radiusOverL * L, L, k.convex};
            TestProgram t;
            drawEvery(t, c);
            const Drawing now = drawing(*t.zire, L);
            if (L == 0.2) {
                base = now;
                EXPECT_GE(base.size(), 12u);
            }
            if (L >= 0.2) {
                EXPECT_EQ(now.size(), base.size());
                for (const auto& [family, f] : base) {
                    const auto it = now.find(family);
                    ASSERT_NE(it, now.end()) << family;
                    EXPECT_EQ(it->second.count, f.count) << family;
                    EXPECT_NEAR(it->second.length, f.length, 1e-6 * f.length) << family;
                }
            }
            expectMiddlesOnTheirCurves(*t.zire, c, 0.05);
        }
    }
}

namespace {

// The concave cylinder of radius 1 and gnomon 0.3 with every family ticked.
Drawing poleDrawing(TestProgram& t, double lat, double decl) {
    const Cylinder c{lat, decl, 1, 0.3, false};
    setCylinder(t, c);
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare", "ck_Italiche",
             "ck_babiloniche", "ckTemp", "ck_Lemniscate"});
    t.txt("txtLineofdeclination").setText("15");
    run(t);
    return drawing(*t.zire, 1);
}

} // namespace

// At latitude exactly 90 the concave cylinder draws as at 89.9999, family by
// family, whichever way the wall faces; a hair off due north the substyle on
// the far generator reaches down only to (2R - L) tan 23.445, the shadow of
// the highest sun straight behind the wall, and every drawn point, middles
// included, is the shadow of a sun above the horizon.
TEST(CylinderSize, ThePoleDrawsAsTheLatitudeBesideIt) {
    const double lowest = -(2 * 1 - 0.3) * std::tan(rad(23.445));
    for (double decl : {179.9999, 180.0001, -179.9999, 179.999, 180.0, 0.0}) {
        SCOPED_TRACE("D " + num(decl));
        Drawing near;
        {
            TestProgram beside;
            near = poleDrawing(beside, 89.9999, decl);
        }
        TestProgram pole;
        const Drawing at = poleDrawing(pole, 90, decl);
        EXPECT_EQ(at.size(), near.size());
        for (const auto& [family, f] : near) {
            const auto it = at.find(family);
            ASSERT_NE(it, at.end()) << family;
            EXPECT_EQ(it->second.count, f.count) << family;
            EXPECT_NEAR(it->second.length, f.length, 1e-6 * (1 + f.length)) << family;
        }
        const RayModel m = model({90, decl, 1, 0.3, false});
        bool substyle = false;
        for (const LineRecord& r : pole.zire->LineRecords()) {
            if (spansThePlot(*pole.zire, r)) continue;
            const std::string family = familyOf(*pole.zire, r);
            if (family == "other") continue; // the foot's mark
            for (double w : {0.0, 0.5, 1.0}) {
                const double x = r.X1 + w * (r.X2 - r.X1), y = -(r.Y1 + w * (r.Y2 - r.Y1));
                if (family == "substyle") {
                    ASSERT_GE(y, lowest - 1e-5) << x; // within the panel's step of the pole
                }
                const Sun s = m.invert(x, y);
                // The analemma's sun of the year reaches a hair past 23.445.
                EXPECT_LE(std::fabs(deg(s.delta)), family == "analemma" ? 23.5 : 23.445 + 2e-4)
                    << family << " at " << x << " " << y;
                EXPECT_GE(m.sun(s.H, s.delta)[2], -rad(2e-4)) << family << " at " << x << " " << y;
            }
            substyle = substyle || family == "substyle";
        }
        EXPECT_TRUE(substyle);
    }
}
