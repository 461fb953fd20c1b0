// Every recorded end point of a family, taken back to the sun that casts it by
// an independent vector model, must satisfy the family's definition.
#include "engines/vertical/VerticalInternal.h"
#include "engines/vertical_dial_support.h"

#include <gtest/gtest.h>

#include <numbers>
#include <set>

using namespace vt;

namespace {

struct Wall {
    const char* name;
    double lat, decl;
};
const Wall kWalls[] = {
    {"south 45N", 45, 0}, {"20W 45N", 45, 20},   {"defaults", 45.7438, -14.57},
    {"60E 52N", 52, -60}, {"110W 38N", 38, 110},
};

// Runs one wall with every family of the first half ticked.
struct WallRun {
    TestProgram t;
    double phi = 0, D = 0, L = 0.2;
    explicit WallRun(const Wall& w, std::initializer_list<const char*> boxes, const char* chosen = "10") {
        clearFamilies(t);
        setWall(t, w.lat, w.decl, L);
        t.txt("txtLineofdeclination").setText(chosen);
        tick(t, boxes);
        run(t);
        phi = dial().gLatRad;
        D = dial().gDeclRad;
    }
    // Suns of every end point of a family (the plot holds -y).
    std::vector<Sun> suns(const std::string& fam) const {
        std::vector<Sun> out;
        for (const LineRecord& r : linesOf(*t.zire, fam)) {
            out.push_back(wallInvert(phi, D, L, r.X1, -r.Y1));
            out.push_back(wallInvert(phi, D, L, r.X2, -r.Y2));
        }
        return out;
    }
};

// Hours counted from sunset, from sunrise and as twelfths of the day arc,
// with the geometric horizon.
double sunsetHour(double phi, double delta) {
    return std::acos(-std::tan(phi) * std::tan(delta));
}

} // namespace

TEST(VerticalShadow, AnchorValues) {
    struct Case {
        double lat, decl, H, delta, x, y;
    };
    const Case cases[] = {
        {45, 0, 0, 0, 0, -1},
        {45, 0, 0, -23.445, 0, -0.395020},
        {45, 0, -45, 0, -1.414214, -1},
        {45, 20, 30, 0, 0.348854, -0.820378},
    };
    for (const Case& c : cases) {
        for (vertical::Fold fold : {vertical::Fold::AwayFromWall, vertical::Fold::HalfTurn}) {
            TestProgram t;
            DialState& d = dial();
            d.gLatRad = c.lat * d.gPi / 180;
            d.gDeclRad = c.decl * d.gPi / 180;
            d.gStyle = 1;
            vertical::Shadow sp;
            sp.compute(c.H * d.gPi / 180, c.delta * d.gPi / 180, fold);
            EXPECT_NEAR(sp.x, c.x, 1e-6) << c.decl << " " << c.H << " " << c.delta;
            EXPECT_NEAR(sp.y, c.y, 1e-6) << c.decl << " " << c.H << " " << c.delta;
            EXPECT_TRUE(sp.lit());
        }
    }
}

TEST(VerticalShadow, AzimuthWithoutQuotientIsDueEastOrWest) {
    // At the equator on an equinox the azimuth quotient divides by zero at
    // every hour: the sun stands due west in the afternoon and due east in
    // the morning, whatever azimuth the step before left. On a wall turned
    // 30 degrees west both shadow the line x = L cot 30, the afternoon's
    // 2 L tan 45 below the foot, the morning's as far above (behind the wall).
    TestProgram t;
    DialState& d = dial();
    d.gLatRad = 0;
    d.gDeclRad = 30 * d.gPi / 180;
    d.gStyle = 1;
    vertical::Shadow sp;
    for (const double H : {45.0, -45.0}) {
        sp.compute(30 * d.gPi / 180, 10 * d.gPi / 180, vertical::Fold::AwayFromWall);
        sp.compute(H * d.gPi / 180, 0, vertical::Fold::AwayFromWall);
        EXPECT_EQ(std::abs(std::remainder(sp.A - Sgn(H) * (std::numbers::pi / 2), 2 * d.gPi)), 0) << H;
        EXPECT_NEAR(d.gSunAngle, d.gPi / 4, 1e-9);
        EXPECT_NEAR(sp.x, 1 / std::tan(d.gPi / 6), 1e-9) << H;
        EXPECT_NEAR(sp.y, -2 * Sgn(H), 1e-9) << H;
    }
}

TEST(VerticalFamilies, HourLinesLieOnTheirHourAngles) {
    for (const Wall& w : kWalls) {
        WallRun r(w, {"chkOreAstronomiche"});
        const auto suns = r.suns("oreastro");
        ASSERT_GT(suns.size(), 100u) << w.name;
        std::set<long> hours;
        for (const Sun& s : suns) {
            // The sun 12 hours away at the opposite declination casts the same point.
            EXPECT_LT(offMultiple(deg(s.H), 7.5), 1e-6) << w.name << " H " << deg(s.H);
            EXPECT_LE(std::fabs(std::sin(s.delta)), std::sin(rad(23.445)) + 1e-9) << w.name;
            hours.insert(std::lround(deg(s.H) / 7.5));
        }
        EXPECT_GE(hours.size(), 12u) << w.name;
    }
}

TEST(VerticalFamilies, StandardTimeShiftsTheHourLinesAndMarksItsNoon) {
    TestProgram t;
    clearFamilies(t);
    setWall(t, 45, 0, 0.2);
    t.txt("txtLON").setText("-10");
    t.txt("TxtFuso").setText("-1");
    t.txt("TxtHour").setText("1");
    tick(t, {"chkOreAstronomiche", "ck_Etna"});
    run(t);
    const double phi = dial().gLatRad, D = dial().gDeclRad;
    int noon = 0;
    for (const LineRecord& rec : t.zire->LineRecords()) {
        const Sun s = wallInvert(phi, D, 0.2, rec.X1, -rec.Y1);
        EXPECT_LT(offMultiple(deg(s.H) + 5, 15), 1e-6) << deg(s.H);
        if (rec.Color == Colore(12)) {
            ++noon;
            EXPECT_NEAR(deg(s.H), -5, 1e-6);
        }
    }
    EXPECT_GT(noon, 100);
}

TEST(VerticalFamilies, HourLineColoursAndEnds) {
    auto colours = [](const char* subdivision) {
        TestProgram t;
        clearFamilies(t);
        setWall(t, 45, 60, 0.2); // a west wall sees the sun at six after noon
        t.txt("TxtHour").setText(subdivision);
        tick(t, {"chkOreAstronomiche"});
        run(t);
        std::set<int32_t> out;
        for (const LineRecord& r : t.zire->LineRecords()) out.insert(r.Color);
        return out;
    };
    // Noon and six after noon have their own colours; a step that never lands
    // on 0 or 90 exactly gives every line the plain colour.
    EXPECT_EQ(colours("1"), (std::set<int32_t>{Colore(7), Colore(9), Colore(12)}));
    EXPECT_EQ(colours("7"), std::set<int32_t>{Colore(7)});

    // The lines start at the winter solstice and stop 0.04 degree short of the summer one.
    TestProgram u;
    clearFamilies(u);
    setWall(u, 45, 0, 0.2);
    tick(u, {"chkOreAstronomiche"});
    run(u);
    double lo = 1, hi = -1;
    for (const LineRecord& r : u.zire->LineRecords())
        for (auto [x, y] : {std::pair{r.X1, -r.Y1}, std::pair{r.X2, -r.Y2}}) {
            const double d = deg(wallInvert(dial().gLatRad, 0, 0.2, x, y).delta);
            lo = std::min(lo, d), hi = std::max(hi, d);
        }
    EXPECT_NEAR(lo, -23.445, 1e-6);
    EXPECT_NEAR(hi, 23.405, 1e-6);
}

TEST(VerticalFamilies, DeclinationCurvesKeepTheirDeclination) {
    const std::pair<const char*, double> layers[] = {{"23.445°", 23.445},  {"20.15°", 20.1552},
                                                     {"11.47°", 11.47464}, {"-23.445°", 23.445},
                                                     {"-20.15°", 20.1552}, {"-11.47°", 11.47464}};
    for (const Wall& w : kWalls) {
        WallRun r(w, {"Ck_DayLightCurves"}, "10");
        for (auto [layer, decl] : layers) {
            const auto suns = r.suns(layer);
            if (w.decl == 0 || w.decl == 20) {
                EXPECT_GT(suns.size(), 50u) << w.name << " " << layer;
            }
            for (const Sun& s : suns)
                EXPECT_NEAR(std::fabs(std::sin(s.delta)), std::sin(rad(decl)), 1e-7)
                    << w.name << " " << layer;
        }
        // The chosen line keeps its sign: the side test drops the sun below the horizon.
        const auto chosen = r.suns("10");
        EXPECT_GT(chosen.size(), 20u) << w.name;
        for (const Sun& s : chosen) EXPECT_NEAR(deg(s.delta), 10, 1e-6) << w.name;
    }
}

TEST(VerticalFamilies, ChosenLineOfASouthernDeclination) {
    for (const Wall& w : kWalls) {
        WallRun r(w, {"Ck_DayLightCurves"}, "-15");
        const auto chosen = r.suns("-15");
        EXPECT_GT(chosen.size(), 10u) << w.name;
        for (const Sun& s : chosen) EXPECT_NEAR(deg(s.delta), -15, 1e-6) << w.name;
    }
}

TEST(VerticalFamilies, ZodiacBoxLeavesOnlyTheSolstices) {
    WallRun r(kWalls[0], {"Ck_DayLightCurves", "ckZodiaco"});
    std::set<std::string> layers;
    for (const LineRecord& rec : r.t.zire->LineRecords()) layers.insert(r.t.zire->layerName(rec.layer));
    EXPECT_EQ(layers, (std::set<std::string>{"23.445°", "-23.445°", "10"}));
}

TEST(VerticalFamilies, EquinoctialIsTheEquinoxPath) {
    for (const Wall& w : kWalls) {
        WallRun r(w, {"ck_Equinoziale"});
        const auto suns = r.suns("eq");
        EXPECT_GT(suns.size(), 20u) << w.name;
        for (const Sun& s : suns) EXPECT_NEAR(deg(s.delta), 0, 1e-6) << w.name;
    }
    // The program's default wall: y = -0.245115 x - 0.188607.
    TestProgram t;
    clearFamilies(t);
    tick(t, {"ck_Equinoziale"});
    run(t);
    const auto eq = linesOf(*t.zire, "eq");
    ASSERT_GT(eq.size(), 20u);
    for (const LineRecord& r : eq) {
        EXPECT_NEAR(-r.Y1, -0.245115 * r.X1 - 0.188607, 2e-6);
        EXPECT_NEAR(-r.Y2, -0.245115 * r.X2 - 0.188607, 2e-6);
    }
}

TEST(VerticalFamilies, SubstyleRunsThroughFootAndCentre) {
    for (const Wall& w : kWalls) {
        if (std::fabs(w.decl) >= 90) continue; // the centre lies behind the wall's horizon
        WallRun r(w, {"ck_Sustilare"});
        const double cx = dial().gCentreX, cy = dial().gCentreY;
        const double len = std::hypot(cx, cy);
        const auto lines = linesOf(*r.t.zire, "sustilare");
        EXPECT_GT(lines.size(), 10u) << w.name;
        for (const LineRecord& l : lines)
            for (auto [x, y] : {std::pair{l.X1, -l.Y1}, std::pair{l.X2, -l.Y2}})
                EXPECT_NEAR((x * cy - y * cx) / len, 0, 1e-6) << w.name;
    }
    // Wall 20 W at 45 N: the substyle leans 18.881721 degrees from the vertical,
    // and the sun of declination delta throws the tip's shadow L tan(E + delta)
    // from the foot along it, E = 41.641143 degrees being the style's height.
    TestProgram t;
    clearFamilies(t);
    setWall(t, 45, 20, 1);
    tick(t, {"ck_Sustilare"});
    run(t);
    int near = 0;
    for (const LineRecord& l : t.zire->LineRecords()) {
        // Both sides of the foot belong to the line.
        EXPECT_LT(offMultiple(deg(std::atan2(l.X1, l.Y1)) - 18.881721, 180), 1e-5);
        if (l.Y1 <= 0) continue;
        const Sun s = wallInvert(dial().gLatRad, dial().gDeclRad, 1, l.X1, -l.Y1);
        if (std::fabs(deg(s.delta)) < 20) {
            ++near;
            EXPECT_NEAR(std::hypot(l.X1, l.Y1), std::tan(rad(41.641143) + s.delta), 1e-6);
        }
    }
    EXPECT_GT(near, 100);
}

TEST(VerticalFamilies, UnequalHoursCountFromSunsetSunriseAndAsTwelfths) {
    for (const Wall& w : kWalls) {
        WallRun r(w, {"ck_Italiche", "ck_babiloniche", "ckTemp"});
        struct Fam {
            const char* name;
            double lo, hi;
        };
        for (const Fam f : {Fam{"Italic", 6, 24}, Fam{"Babylonian", 0, 18}, Fam{"Temporary", 1, 12}}) {
            const auto suns = r.suns(f.name);
            if (std::fabs(w.decl) < 90) {
                EXPECT_GT(suns.size(), 100u) << w.name << " " << f.name;
            }
            for (const Sun& s : suns) {
                const double h0 = sunsetHour(r.phi, s.delta);
                double n = 0;
                if (std::string(f.name) == "Italic") n = (s.H - h0) * 12 / kPi + 24;
                if (std::string(f.name) == "Babylonian") n = (s.H + h0) * 12 / kPi;
                if (std::string(f.name) == "Temporary") n = 6 * (s.H / h0 + 1);
                n = std::fmod(n + 48, 24);
                if (std::string(f.name) == "Italic" && n < 1) n += 24;
                EXPECT_LT(offMultiple(n, 1), 1e-6) << w.name << " " << f.name << " " << n;
                EXPECT_GE(n, f.lo - 1e-6) << w.name << " " << f.name;
                EXPECT_LE(n, f.hi + 1e-6) << w.name << " " << f.name;
            }
        }
    }
}

TEST(VerticalFamilies, LabelsSitOnTheSummerSolsticeEndOfTheirLines) {
    for (const Wall& w : kWalls) {
        for (const char* box : {"ck_Italiche", "ck_babiloniche", "ckTemp"}) {
            WallRun r(w, {box});
            for (const TextRecord& rec : r.t.zire->TextRecords()) {
                const Sun s = wallInvert(r.phi, r.D, r.L, rec.X1, -rec.Y1);
                EXPECT_NEAR(deg(s.delta), 23.445, 1e-6) << w.name << " " << box;
                const double h0 = sunsetHour(r.phi, s.delta), label = Val(rec.Text);
                double n = 0;
                if (std::string(box) == "ck_Italiche") n = std::fmod((s.H - h0) * 12 / kPi + 48, 24);
                if (std::string(box) == "ck_babiloniche") n = std::fmod((s.H + h0) * 12 / kPi + 48, 24);
                if (std::string(box) == "ckTemp") n = 6 * (s.H / h0 + 1);
                EXPECT_NEAR(n, label, 1e-6) << w.name << " " << box;
            }
        }
    }
    // A south wall at 45 N numbers the Babylonian hours 1 to 9 of the summer
    // solstice morning and afternoon that reach the wall.
    WallRun south(kWalls[0], {"ck_babiloniche"});
    EXPECT_GE(south.t.zire->TextRecords().size(), 5u);
}

TEST(VerticalFamilies, ItalicHalfHoursWithTheFunctionBox) {
    WallRun r(kWalls[0], {"ck_Italiche", "ckFunction"});
    const auto suns = r.suns("Italic");
    ASSERT_GT(suns.size(), 100u);
    for (const Sun& s : suns) {
        const double n = std::fmod((s.H - sunsetHour(r.phi, s.delta)) * 12 / kPi + 48, 24);
        EXPECT_NEAR(offMultiple(n, 1), 0.5, 1e-6);
    }
    // The labels follow the half hours but keep whole numbers.
    for (const TextRecord& rec : r.t.zire->TextRecords()) {
        const Sun s = wallInvert(r.phi, r.D, r.L, rec.X1, -rec.Y1);
        const double n = std::fmod((s.H - sunsetHour(r.phi, s.delta)) * 12 / kPi + 48, 24);
        EXPECT_NEAR(n, Val(rec.Text) + 0.5, 1e-6);
    }
}

TEST(VerticalFamilies, ZeroOrHugeResolutionNeverHangs) {
    for (const char* def : {"0", "-3", "0.00001"}) {
        TestProgram t;
        clearFamilies(t);
        tick(t, {"Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare", "ck_Italiche", "ck_babiloniche",
                 "ckTemp"});
        t.txt("txt_Definition").setText(def);
        run(t);
        // Only the two fixed-step lines (winter solstice, chosen line) remain.
        std::set<std::string> fams;
        for (const LineRecord& r : t.zire->LineRecords()) fams.insert(family(*t.zire, r));
        EXPECT_EQ(fams, (std::set<std::string>{"-23.445°", "23.445"})) << def;
    }
    for (const char* hour : {"1e9", "-2"}) {
        TestProgram t;
        clearFamilies(t);
        tick(t, {"chkOreAstronomiche"});
        t.txt("TxtHour").setText(hour);
        run(t);
        EXPECT_TRUE(t.zire->LineRecords().empty()) << hour;
    }
}

// The sweep cache hands back the terms of the very value asked for, whatever
// the order of the sweeps, and computes only what it has not seen in order.
TEST(VerticalShadow, SweepCacheGivesEachValueItsOwnTerms) {
    vertical::SweepCache<double> cache;
    int computed = 0;
    auto sine = [&](double v, double& out) {
        ++computed;
        out = std::sin(v);
    };
    const std::vector<double> first = {0.1, 0.2, 0.3, 0.4}, other = {0.1, 0.25, 0.3};
    for (int pass = 0; pass < 3; ++pass)
        for (double v : first) EXPECT_EQ(cache.at(v, sine), std::sin(v));
    EXPECT_EQ(computed, 4);
    for (double v : other) EXPECT_EQ(cache.at(v, sine), std::sin(v));
    for (double v : {0.4, 0.2, 0.1, 0.2}) EXPECT_EQ(cache.at(v, sine), std::sin(v));
    // A computation that fails keeps nothing.
    auto failing = [](double, double&) { fail(FailKind::Overflow, "overflow"); };
    vertical::SweepCache<double> broken;
    EXPECT_FALSE(skipStep([&] { broken.at(1.0, failing); }));
    computed = 0;
    EXPECT_EQ(broken.at(1.0, sine), std::sin(1.0));
    EXPECT_EQ(computed, 1);
    // 0 and -0 compare equal but are different values: their sines differ in sign.
    engine::SweepCache<double> zeros;
    for (int pass = 0; pass < 2; ++pass)
        for (double v : {0.0, -0.0, 0.0}) EXPECT_EQ(std::signbit(zeros.at(v, sine)), std::signbit(v));
}
