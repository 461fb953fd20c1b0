// The cylinder's projection and line families against an independent model:
// the shadow of the tip found by a ray meeting a circle, and every drawn point
// rolled back onto the cylinder and inverted to the sun that casts it.
#include "engines/cylinder_test_support.h"

#include "engines/cylinder/CylinderProjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace cyl;

namespace {

// The projection of the engine for one dial, as the hour lines use it.
std::optional<cylinder::DialPoint> project(const Cylinder& c, double Hdeg, double deltaDeg,
                                           cylinder::ProjectionRules rules = {}) {
    DialState& d = dial();
    d = DialState();
    d.gLatRad = c.lat * d.gPi / 180;
    d.gDeclRad = c.decl * d.gPi / 180;
    d.gRadius = c.radius;
    d.gStyle = c.style;
    d.gConvexSign = c.convex ? 1 : -1;
    cylinder::CylinderShadowPoint p(c.decl, rules);
    return p(Hdeg * d.gPi / 180, deltaDeg * d.gPi / 180);
}

struct Anchor {
    Cylinder c;
    double H, delta;
    std::optional<DialPt> at;
};
const Anchor kAnchors[] = {
    {{45, 0, 0.5, 0.1, false}, 15, 0, DialPt{0.03740, -0.09860}},
    {{45, 0, 0.5, 0.1, false}, 45, 20, DialPt{0.19101, -0.19964}},
    {{45, 0, 0.5, 0.1, false}, -60, -10, DialPt{-0.14521, -0.03784}},
    {{45, 30, 0.5, 0.1, false}, 30, 10, DialPt{0.02793, -0.10877}},
    {{40, 60, 0.5, 0.2, false}, -30, 20, DialPt{-0.78510, -0.91451}},
    {{45, 0, 1, 1, true}, 15, 0, DialPt{0.42543, -1.08914}},
    {{45, 0, 1, 1, true}, 30, 0, std::nullopt},
    {{45, 30, 1, 0.5, true}, 30, 10, DialPt{0.14409, -0.55948}},
    // Noon on a dial facing due south: y = -L / tan(phi - delta).
    {{45, 0, 1, 0.5, true}, 0, 20, DialPt{0, -1.07225}},
};

} // namespace

TEST(CylinderProjection, AnchorsAgreeWithTheRayModel) {
    for (const Anchor& a : kAnchors) {
        const auto ray = model(a.c).shadow(rad(a.H), rad(a.delta));
        const auto eng = project(a.c, a.H, a.delta);
        ASSERT_EQ(ray.has_value(), a.at.has_value()) << a.H << " " << a.delta;
        ASSERT_EQ(eng.has_value(), a.at.has_value()) << a.H << " " << a.delta;
        if (!a.at) continue;
        EXPECT_NEAR(ray->x, a.at->x, 5e-6);
        EXPECT_NEAR(ray->y, a.at->y, 5e-6);
        EXPECT_NEAR(eng->x, a.at->x, 5e-6);
        EXPECT_NEAR(eng->y, a.at->y, 5e-6);
    }
    EXPECT_NEAR(project({45, 0, 1, 0.5, true}, 0, 20)->y, -0.5 / std::tan(rad(25)), 1e-9);
}

// As the radius grows the cylinder becomes the vertical wall, whose shadow
// the vertical dial's own closed form gives.
TEST(CylinderProjection, ALargeCylinderTendsToTheWall) {
    const double L = 0.1;
    const sungeo::Point wall = sungeo::wallShadow(rad(45), rad(30), L, rad(30), rad(10));
    EXPECT_NEAR(wall.x, 0.028135, 1e-6);
    EXPECT_NEAR(wall.y, -0.109623, 1e-6);
    for (bool convex : {false, true}) {
        const auto pt = project({45, 30, 1000, L, convex}, 30, 10);
        ASSERT_TRUE(pt);
        EXPECT_NEAR(pt->x, wall.x, 1e-6) << convex;
        EXPECT_NEAR(pt->y, wall.y, 1e-6) << convex;
    }
}

// Where the projection would divide by zero there is no point, never a
// non-finite one.
TEST(CylinderProjection, DivisionsByZeroGiveNoPoint) {
    // The sun in the zenith at noon on a south-facing dial.
    EXPECT_FALSE(project({20, 0, 0.5, 0.1, false}, 0, 20));
    EXPECT_TRUE(project({20, 0, 0.5, 0.1, false}, 0, 19.95));
    // A cylinder of no radius.
    EXPECT_FALSE(project({45, 0, 0, 0.1, false}, 15, 0));
    // The ray grazing a convex cylinder: |s1| = 1 at A - D = 30 degrees for R = L = 1.
    Cylinder graze{45, 0, 1, 1, true};
    for (double H = 0; H < 60; H += 0.25) {
        const auto pt = project(graze, H, 0);
        if (pt) {
            EXPECT_TRUE(std::isfinite(pt->x) && std::isfinite(pt->y)) << H;
        }
    }
}

namespace {

// A dial drawn with every family of lines ticked.
struct DialCase {
    Cylinder c;
    int hours = 1;        // TxtHour
    bool etna = false;    // standard meridian time
    double lon = 0, zone = 0;
    double chosen = 23.445; // txtLineofdeclination
};

std::string describe(const DialCase& k) {
    return "lat " + num(k.c.lat) + " D " + num(k.c.decl) + " R " + num(k.c.radius) + " L " + num(k.c.style) +
           (k.c.convex ? " convex" : " concave") + " hours " + num(k.hours) + (k.etna ? " etna" : "");
}

void drawAll(TestProgram& t, const DialCase& k) {
    setCylinder(t, k.c);
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare", "ck_Italiche",
             "ck_babiloniche", "ckTemp"});
    if (k.etna) tick(t, {"ck_Etna"});
    t.txt("TxtHour").setText(num(k.hours));
    t.txt("txtLON").setText(num(k.lon));
    t.txt("TxtFuso").setText(num(k.zone));
    t.txt("txtLineofdeclination").setText(num(k.chosen));
    run(t);
}

// Half-day arc of the sun, from the geometry of the day circle.
double halfDay(double phi, double delta) {
    return std::acos(-std::tan(phi) * std::tan(delta));
}

} // namespace

TEST(CylinderFamilies, EveryDrawnPointInvertsToASunOfItsFamily) {
    const DialCase cases[] = {
        {{45, 0, 0.5, 0.1, false}},
        {{45, 30, 0.5, 0.1, false}, 2},
        {{40, 60, 0.5, 0.2, false}, 1, true, -12.5, -1, 10},
        {{45, 150, 0.5, 0.1, false}},
        {{52, -100, 0.3, 0.25, false}, 4},
        {{45, 0, 1, 1, true}},
        {{45, -40, 1, 0.5, true}, 2, true, 7, 0, -15},
        {{30, 120, 0.2, 0.3, true}},
    };
    const std::map<std::string, double> curves = {{"-23.445°", -23.445}, {"-20.15°", -20.1552},
                                                  {"-11.47°", -11.4746}, {"23.445°", 23.445},
                                                  {"20.15°", 20.1552},   {"11.47°", 11.4746}};
    for (const DialCase& k : cases) {
        SCOPED_TRACE(describe(k));
        TestProgram t;
        drawAll(t, k);
        const RayModel m = model(k.c);
        const double phi = m.phi;
        const daZire& z = *t.zire;
        const double shift = k.etna ? k.lon - 15 * k.zone : 0;
        const double hourStep = 15.0 / k.hours;
        const double substyle = deg(std::atan(std::tan(m.D) / std::sin(phi)));
        auto whole = [](double n, double lo, double hi) { return offMultiple(n, 1) < 1e-6 && lo - 1e-6 <= n && n <= hi + 1e-6; };
        auto mod24 = [](double n) { return n - 24 * std::floor(n / 24 + 1e-9); };

        // The family of a line and whether a sun belongs to it; for the hour
        // lines also which line.
        struct Family {
            std::string name;
            std::function<bool(const Sun&)> fits;
        };
        auto familyOf = [&](const LineRecord& r) -> Family {
            const std::string layer = z.layerName(r.layer);
            auto decl = [](double want) { return [want](const Sun& s) { return std::fabs(deg(s.delta) - want) < 1e-6; }; };
            if (layer == "eq") return {layer, decl(0)};
            if (curves.count(layer)) return {layer, decl(curves.at(layer))};
            if (layer != "Line") return {"chosen", decl(k.chosen)};
            if (r.Color == Palette16(7) || r.Color == Palette16(12) || r.Color == Palette16(9))
                return {"hour", [&](const Sun& s) { return offMultiple(deg(s.H) + shift + 120, hourStep) < 1e-6; }};
            if (r.Color == Palette16(4) || r.Color == Palette16(3))
                return {"substyle", [&](const Sun& s) { return offMultiple(deg(s.H) - substyle, 360) < 1e-6; }};
            if (r.Color == RGB(255, 128, 255))
                return {"Italic", [&](const Sun& s) {
                            return whole(mod24((s.H - halfDay(phi, s.delta) + 2 * kPi) * 12 / kPi), 5, 23);
                        }};
            if (r.Color == Palette16(13))
                return {"Babylonian",
                        [&](const Sun& s) { return whole(mod24((s.H + halfDay(phi, s.delta)) * 12 / kPi), 1, 18); }};
            if (r.Color == Palette16(6))
                return {"Temporary", [&](const Sun& s) { return whole((s.H / halfDay(phi, s.delta) + 1) * 6, 1, 12); }};
            return {"unknown", [](const Sun&) { return false; }};
        };

        std::map<std::string, size_t> seen;
        for (const LineRecord& r : z.LineRecords()) {
            if (spansThePlot(z, r)) continue; // M and the noon generator
            const Family f = familyOf(r);
            // The drawn point lies at or below the horizon and, on a convex
            // cylinder, where the tip can see it.
            const double x1 = r.X1, y1 = -r.Y1;
            ASSERT_LE(y1, 0) << f.name;
            if (k.c.convex) {
                ASSERT_LT(std::fabs(x1), m.visibleLimit() + 1e-9) << f.name;
            }
            // It is the shadow of a sun of its family, above the horizon
            // (never the opposite direction).
            const Sun a = m.invert(x1, y1);
            ASSERT_TRUE(f.fits(a)) << f.name << " at " << x1 << " " << y1 << ": H " << deg(a.H) << " decl "
                                   << deg(a.delta);
            ASSERT_GE(m.sun(a.H, a.delta)[2], -1e-12);
            // The previous point it joins is any point the sweep computed,
            // shown or not: its sun, or the opposite one, is of the family.
            ASSERT_TRUE(f.fits(m.invert(r.X2, -r.Y2)) || f.fits(m.invertOpposite(r.X2, -r.Y2)))
                << f.name << " previous " << r.X2 << " " << -r.Y2;
            if (f.name == "hour") {
                // Noon and +90 carry their own colours, exactly there.
                const double hd = -120 + std::lround((deg(a.H) + shift + 120) / hourStep) * hourStep;
                ASSERT_EQ(r.Color, hd == 0 ? Palette16(12) : hd == 90 ? Palette16(9) : Palette16(7)) << hd;
            }
            if (f.name == "substyle") {
                ASSERT_EQ(r.Color, Palette16(k.c.convex ? 3 : 4));
            }
            ++seen[f.name];
        }
        // A convex column facing north-west sees neither the winter nor the
        // equinox sun; every other dial here shows every family.
        EXPECT_GT(seen["hour"], 0u);
        if (k.c.decl != 120) {
            for (const char* fam : {"-23.445°", "23.445°", "eq", "Italic", "Babylonian", "Temporary"})
                EXPECT_GT(seen[fam], 0u) << fam;
        }
        EXPECT_EQ(seen.count("unknown"), 0u);
    }
}

namespace {

// Distinct hour lines drawn: the inverted hour angles on the grid of the step.
std::set<long> hourLinesDrawn(const daZire& z, const RayModel& m, double hourStep) {
    std::set<long> out;
    for (const LineRecord& r : z.LineRecords()) {
        if (z.layerName(r.layer) != "Line" || spansThePlot(z, r)) continue;
        if (r.Color != Palette16(7) && r.Color != Palette16(12) && r.Color != Palette16(9)) continue;
        out.insert(std::lround((deg(m.invert(r.X1, -r.Y1).H) + 120) / hourStep));
    }
    return out;
}

size_t count(const std::vector<LineRecord>& v) { return v.size(); }

} // namespace

TEST(CylinderFamilies, SweepCounts) {
    // At 60 degrees the summer sun is up at +-120 degrees: every line shows.
    for (auto [hours, lines] : {std::pair{1, 17u}, std::pair{2, 33u}}) {
        TestProgram t;
        const Cylinder c{60, 0, 0.5, 0.1, false};
        setCylinder(t, c);
        clearFamilies(t);
        tick(t, {"chkOreAstronomiche"});
        t.txt("TxtHour").setText(num(hours));
        run(t);
        EXPECT_EQ(hourLinesDrawn(*t.zire, model(c), 15.0 / hours).size(), lines) << hours;
    }
    // The noon line of a south-facing dial has a point at every declination:
    // 938 points from -23.445 to 23.405, joined by 937 segments.
    TestProgram t;
    const Cylinder c{45, 0, 0.5, 0.1, false};
    setCylinder(t, c);
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "ckTemp"});
    run(t);
    EXPECT_EQ(count(lines(*t.zire, "Line", Palette16(12))), 937u);
    // The unequal hours sweep to 23.44: the last value is 23.405 there too,
    // and the declination is left at the first value past the end.
    EXPECT_NEAR(dial().gSunDecl, 23.455, 1e-9);
    // The sixth temporary hour is the noon line: 937 segments again, on x = 0
    // with y = -L / tan(phi - delta).
    size_t sixth = 0;
    for (const LineRecord& r : lines(*t.zire, "Line", Palette16(6))) {
        if (r.X1 != 0) continue;
        ++sixth;
        const double delta = model(c).invert(r.X1, -r.Y1).delta;
        EXPECT_NEAR(-r.Y1, -0.1 / std::tan(rad(45) - delta), 1e-12);
    }
    EXPECT_EQ(sixth, 937u);

    // Sign curves sweep 4801 hour angles, the equinoctial 3601: where the sun
    // stays up all day every point is shown and joined to the last. The
    // equinoctial's first and last steps, at -90 and just under 90 degrees of
    // the stored pi, lie just before sunrise and past sunset: no point, and
    // no segment to either.
    TestProgram u;
    setCylinder(u, {80, 0, 0.5, 0.1, false});
    clearFamilies(u);
    tick(u, {"Ck_DayLightCurves", "ck_Equinoziale"});
    u.chk("ckRomani").setValue(1); // no chosen line
    run(u);
    EXPECT_EQ(count(lines(*u.zire, "23.445°")), 4800u);
    EXPECT_EQ(count(lines(*u.zire, "eq")), 3598u);
    double H = -90;
    for (int i = 0; i < 3600; ++i) H += 0.05;
    EXPECT_EQ(dial().gHourAngle, H * dial().gPi / 180);
    EXPECT_LT(H, 90);
}

// The first point of every curve only starts it: no segment joins two curves
// or runs from the foot of the gnomon.
TEST(CylinderFamilies, ACurveStartsAtItsFirstPoint) {
    TestProgram t;
    const Cylinder c{45, 0, 0.5, 0.1, false};
    setCylinder(t, c);
    clearFamilies(t);
    tick(t, {"Ck_DayLightCurves", "ck_Equinoziale", "ckTemp"});
    t.txt("txtLineofdeclination").setText("-23.445");
    run(t);
    const RayModel m = model(c);
    for (const LineRecord& r : t.zire->LineRecords()) {
        if (spansThePlot(*t.zire, r)) continue;
        EXPECT_FALSE(r.X2 == 0 && r.Y2 == 0) << t.zire->layerName(r.layer);
        // Every segment joins two suns of one declination or one line.
        const Sun a = m.invert(r.X1, -r.Y1), b = m.invert(r.X2, -r.Y2);
        if (t.zire->layerName(r.layer) != "Line") {
            EXPECT_NEAR(a.delta, b.delta, 1e-9);
        }
    }
    // The chosen line starts at its first point too, and follows the southern
    // solstice curve exactly: a step whose sun is below the horizon (a point
    // above the horizon line) places no point on either, so neither joins
    // the first point after sunrise to the last one before it.
    size_t fromShown = 0;
    for (const LineRecord& r : lines(*t.zire, "-23.445°")) fromShown += -r.Y2 <= 0;
    EXPECT_EQ(count(lines(*t.zire, "-23.445")), fromShown);
    EXPECT_EQ(count(lines(*t.zire, "-23.445°")), fromShown);
}

TEST(CylinderFamilies, ChosenLineIsClippedStrictlyToTheFrame) {
    TestProgram t;
    const Cylinder c{45, 0, 0.5, 0.1, false};
    setCylinder(t, c);
    clearFamilies(t);
    t.txt("txtLineofdeclination").setText("10");
    t.txt("x1txt").setText("-0.1");
    t.txt("x2txt").setText("0.05");
    t.txt("y1txt").setText("0");
    t.txt("y2txt").setText("-0.2");
    run(t);
    const auto chosen = lines(*t.zire, "10");
    ASSERT_GT(chosen.size(), 100u);
    for (const LineRecord& r : chosen) {
        EXPECT_TRUE(-0.1 < r.X1 && r.X1 < 0.05 && -0.2 < -r.Y1 && -r.Y1 < 0) << r.X1 << " " << -r.Y1;
        EXPECT_NEAR(model(c).invert(r.X1, -r.Y1).delta, rad(10), 1e-9);
    }
    // An edge-on frame shows nothing; a numeral box removes the line.
    t.txt("x2txt").setText("-0.1");
    t.zire->Clear();
    run(t);
    EXPECT_TRUE(lines(*t.zire, "10").empty());
    t.txt("x2txt").setText("0.05");
    for (const char* box : {"ckRomani", "ckArabi"}) {
        t.chk(box).setValue(1);
        t.zire->Clear();
        run(t);
        EXPECT_TRUE(lines(*t.zire, "10").empty()) << box;
        t.chk(box).setValue(0);
    }
}

// The latitude equal to the 901st declination of the hour lines' sweep puts
// the noon sun in the zenith: only that point is lost, and the Run goes on.
TEST(CylinderFamilies, ZenithSunAtNoonLosesOnlyItsPoint) {
    double sd = -23.445;
    for (int i = 0; i < 900; ++i) sd += 0.05;
    ASSERT_EQ(sd, Val("21.55500000000037"));
    TestProgram t;
    const Cylinder c{sd, 0, 0.5, 0.1, false};
    setCylinder(t, c);
    t.txt("txtLAT").setText("21.55500000000037");
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves"});
    run(t);
    EXPECT_EQ(dial().gLatRad, sd * dial().gPi / 180);
    // Thirteen lines, -90 to +90.
    const std::set<long> drawn = hourLinesDrawn(*t.zire, model(c), 15);
    EXPECT_EQ(drawn, (std::set<long>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    for (const char* curve : {"-23.445°", "-20.15°", "-11.47°", "23.445°", "20.15°", "11.47°"})
        EXPECT_FALSE(lines(*t.zire, curve).empty()) << curve;
    // The noon line lacks that one point: its neighbours are there.
    EXPECT_FALSE(project(c, 0, sd));
    EXPECT_TRUE(project(c, 0, sd - 0.05));
    EXPECT_TRUE(project(c, 0, sd + 0.05));
}

TEST(CylinderFamilies, NumeralsStandWhereTheLineOfDeclinationMeetsTheHours) {
    struct Case {
        Cylinder c;
        double line;
        std::vector<int> hours; // hour angles in hours, in the order of x
    } cases[] = {
        {{45, 0, 0.5, 0.1, false}, 0, {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5}},
        {{45, 0, 0.5, 0.1, false}, 23.44, {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}},
        // The lit sector of D +- 30 degrees keeps only 11, 12 and 1.
        {{45, 0, 1, 1, true}, 0, {-1, 0, 1}},
    };
    for (const Case& k : cases) {
        for (const char* box : {"ckRomani", "ckArabi"}) {
            SCOPED_TRACE(std::string(box) + " line " + num(k.line) + (k.c.convex ? " convex" : " concave"));
            TestProgram t;
            setCylinder(t, k.c);
            clearFamilies(t);
            tick(t, {box});
            t.txt("txtNumbersize").setText("0.00001");
            t.txt("txtArabi").setText("0.00001");
            t.txt("txtLineofdeclination").setText(num(k.line));
            run(t);
            const std::vector<DialPt> at = numeralCentres(*t.zire);
            ASSERT_EQ(at.size(), k.hours.size());
            for (size_t i = 0; i < at.size(); ++i) {
                const auto want = model(k.c).shadow(rad(15 * k.hours[i]), rad(k.line));
                ASSERT_TRUE(want);
                EXPECT_NEAR(at[i].x, want->x, 2e-5) << k.hours[i];
                EXPECT_NEAR(at[i].y, want->y, 2e-5) << k.hours[i];
            }
        }
    }
    // The anchors of the concave dial: 12 at the gnomon's noon shadow, 1 and
    // 11 either side of it.
    EXPECT_NEAR(model({45, 0, 0.5, 0.1, false}).shadow(0, 0)->y, -0.1, 1e-12);
    EXPECT_NEAR(model({45, 0, 0.5, 0.1, false}).shadow(rad(15), 0)->x, 0.0374, 5e-5);
}

// A concave cylinder is traced as if it were transparent: suns behind the
// niche cast points too. Past 90 degrees of declination the quadrant step
// leaves some of them with A - D beyond half a turn; each still stands on the
// unrolled turn about G (|x| <= pi R), where the ray meets the cylinder.
TEST(CylinderProjection, SunsBehindAConcaveDialFallWithinTheTurn) {
    const Cylinder c{45, 150, 0.5, 0.1, false};
    const RayModel m = model(c);
    const double turn = 2 * kPi * c.radius;
    size_t shown = 0, behind = 0;
    for (int hd = -120; hd <= 120; hd += 15) {
        double sd = -23.445;
        for (int i = 0; i < 938; ++i, sd += 0.05) {
            const auto p = project(c, hd, sd);
            if (!p || p->y > 0) continue;
            ++shown;
            SCOPED_TRACE(num(hd) + " " + num(sd));
            ASSERT_LE(std::fabs(p->x), turn / 2 + 1e-9);
            const auto want = m.shadow(rad(hd), rad(sd));
            ASSERT_TRUE(want);
            // On the seam either edge of the unrolled turn is the place.
            EXPECT_NEAR(std::remainder(p->x - want->x, turn), 0, 1e-7);
            EXPECT_NEAR(p->y, want->y, 1e-7);
            behind += dot(m.sun(rad(hd), rad(sd)), m.normal()) < 0;
        }
    }
    EXPECT_EQ(shown, 11254u);
    // Once drawn a whole turn away, beyond +-pi R.
    EXPECT_GE(behind, 3421u);
}

// A niche a hair off due north: suns a hair either side of the seam's
// azimuth fall on the one edge or the other of the unrolled turn, never
// beyond it, each where the ray model puts it.
TEST(CylinderProjection, SunsAHairPastTheSeamGoRoundToTheOtherEdge) {
    for (double decl : {179.9999, 180.0001, -179.9999}) {
        const Cylinder c{55.4362, decl, 0.5359, 0.2, false};
        const RayModel m = model(c);
        const double turn = 2 * kPi * c.radius;
        size_t near = 0;
        for (int k = -40; k <= 40; ++k) {
            const double hd = k * 1e-5;
            for (double sd : {-20.0, -5.0, 10.0}) {
                const auto p = project(c, hd, sd);
                ASSERT_TRUE(p);
                SCOPED_TRACE(num(decl) + " " + num(hd) + " " + num(sd));
                EXPECT_LE(std::fabs(p->x), turn / 2 + 1e-9);
                const auto want = m.shadow(rad(hd), rad(sd));
                ASSERT_TRUE(want);
                EXPECT_NEAR(std::remainder(p->x - want->x, turn), 0, 1e-7);
                EXPECT_NEAR(p->y, want->y, 1e-7);
                near += std::fabs(std::fabs(p->x) - turn / 2) < 1e-6;
            }
        }
        // The sweep does pass within a hair of the seam.
        EXPECT_GE(near, 10u);
    }
}

// At latitude exactly 0 the sun at 6 o'clock stands on the horizon whatever
// its declination, and the hour lines of -90 and 90, the Italic and the
// Babylonian line 12 lie along the horizon line, and so does the substyle of
// a wall that declines. Each is drawn as latitudes a hair north draw it: the
// hour lines their half of northern declinations, every point the shadow of a
// sun of that hour standing on the horizon.
TEST(CylinderFamilies, SixOClockLinesAtTheEquatorAreTheLimitFromTheNorth) {
    for (double decl : {0.0, 30.0, -75.0}) {
        std::map<int32_t, size_t> counts[2];
        for (int side = 0; side < 2; ++side) {
            const DialCase k{{side == 0 ? 0 : 1e-4, decl, 0.5, 0.2, false}};
            SCOPED_TRACE(describe(k));
            TestProgram t;
            drawAll(t, k);
            const RayModel m = model(k.c);
            const daZire& z = *t.zire;
            for (const LineRecord& r : z.LineRecords()) {
                if (z.layerName(r.layer) != "Line" || spansThePlot(z, r)) continue;
                const double x = r.X1, y = -r.Y1;
                if (std::fabs(y) > 1e-5 || std::fabs(r.Y2) > 1e-5) continue; // along the horizon
                const Sun s = m.invert(x, y);
                ASSERT_NEAR(std::fabs(deg(s.H)), 90, 1e-3) << x;
                if (r.Color == Palette16(4)) {
                    // The substyle a hair north stands short of 6 o'clock by
                    // sin(latitude) / |tan D|: up while sin delta + cos delta / |tan D| > 0.
                    ASSERT_GT(std::sin(s.delta) + std::cos(s.delta) / std::fabs(std::tan(rad(decl))), 0) << x;
                } else {
                    ASSERT_GT(deg(s.delta), 0) << x << " colour " << r.Color;
                }
                ++counts[side][r.Color];
            }
        }
        // The same lines at 0 as at 0.0001 (where the stored pi's cosine of a
        // right angle hides the first sample, of declination 0.005).
        for (int32_t colour : {Palette16(7), Palette16(9), RGB(255, 128, 255), Palette16(13), Palette16(4)}) {
            SCOPED_TRACE(colour);
            // A wall facing due south has its substyle at noon.
            if (decl != 0 || colour != Palette16(4)) {
                EXPECT_GE(counts[0][colour], 250u);
            }
            EXPECT_LE(counts[0][colour] - counts[1][colour], 1u);
            EXPECT_LE(counts[1][colour], counts[0][colour]);
        }
        EXPECT_EQ(counts[0].size(), counts[1].size());
    }
}

namespace {

// Segments and the length they cover.
struct Cover {
    size_t count = 0;
    double length = 0;
};
Cover cover(const std::vector<LineRecord>& v) {
    Cover c;
    for (const LineRecord& r : v) {
        ++c.count;
        c.length += std::hypot(r.X2 - r.X1, r.Y2 - r.Y1);
    }
    return c;
}

} // namespace

// Beyond the polar circle the noon sun of a winter day stands below the
// horizon and casts no shadow. On a niche facing due south the noon line and
// the substyle, which take the noon formula there, hold only shadows of suns
// above the horizon, and cover what a niche a hair off due south covers; the
// numeral XII stands only where the noon sun is up.
TEST(CylinderFamilies, NoonBeyondThePolarCircleTakesOnlySunsAboveTheHorizon) {
    struct Case {
        double lat, radius, style, lon, zone;
    } cases[] = {{75, 0.459, 0.128, -35.1709, 2}, {90, 1, 0.3, 0, 0}, {70, 0.2, 0.35, 10, 1}};
    for (const Case& k : cases) {
        Cover noon[3], substyle[3];
        for (int i = 0; i < 3; ++i) {
            const double decl = i == 0 ? 0.0 : i == 1 ? 1e-4 : -1e-4;
            const Cylinder c{k.lat, decl, k.radius, k.style, false};
            SCOPED_TRACE("lat " + num(k.lat) + " D " + num(decl));
            const RayModel m = model(c);
            TestProgram t;
            setCylinder(t, c);
            clearFamilies(t);
            tick(t, {"chkOreAstronomiche", "ck_Sustilare"});
            t.txt("txtLON").setText(num(k.lon));
            t.txt("TxtFuso").setText(num(k.zone));
            run(t);
            const auto noonLine = lines(*t.zire, "Line", Palette16(12));
            const auto sub = lines(*t.zire, "Line", Palette16(4));
            for (const auto* v : {&noonLine, &sub})
                for (const LineRecord& r : *v) {
                    // The sun of the year's declinations that casts it, up.
                    const Sun s = m.invert(r.X1, -r.Y1);
                    ASSERT_LE(std::fabs(deg(s.delta)), 23.445 + 1e-9) << r.X1 << " " << -r.Y1;
                    ASSERT_GE(m.sun(s.H, s.delta)[2], -1e-9) << r.X1 << " " << -r.Y1;
                }
            noon[i] = cover(noonLine);
            substyle[i] = cover(sub);
            EXPECT_GT(noon[i].count, 100u);
            EXPECT_GT(substyle[i].count, 100u);

            // The numerals of lines the noon sun does or does not reach: one
            // for each whole hour whose sun is up.
            for (double line : {-22.0, -10.0, 10.0}) {
                SCOPED_TRACE("line " + num(line));
                TestProgram u;
                setCylinder(u, c);
                clearFamilies(u);
                tick(u, {"ckRomani"});
                u.txt("txtNumbersize").setText("0.00001");
                u.txt("txtLineofdeclination").setText(num(line));
                run(u);
                size_t up = 0;
                for (int hd = -120; hd <= 120; hd += 15) up += m.sun(rad(hd), rad(line))[2] > 0;
                const std::vector<DialPt> at = numeralCentres(*u.zire);
                EXPECT_EQ(at.size(), up);
                for (const DialPt& p : at) {
                    const Sun s = m.invert(p.x, p.y);
                    EXPECT_GT(m.sun(s.H, s.delta)[2], 0) << p.x << " " << p.y;
                }
            }
        }
        for (int i = 1; i < 3; ++i) {
            SCOPED_TRACE("lat " + num(k.lat) + " side " + num(i));
            EXPECT_EQ(noon[0].count, noon[i].count);
            EXPECT_NEAR(noon[0].length, noon[i].length, 1e-4);
            EXPECT_EQ(substyle[0].count, substyle[i].count);
            EXPECT_NEAR(substyle[0].length, substyle[i].length, 1e-4);
        }
    }
}
