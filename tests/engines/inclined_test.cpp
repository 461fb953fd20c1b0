// The declining-reclining flat dial: its driver and input step, and every
// family checked by turning the drawn points back into the sun that casts
// them (the sun in front of the plane, s, or its opposite, -s).
#include "engines/inclined/InclinedInternal.h"
#include "flat_support.h"
#include "glyphs/Glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

using namespace flat;

namespace {

const PlaneCase kPlanes[] = {
    {45, 30, 20, 0.1}, {45, 0, 90, 0.1}, {45, -40, -30, 0.1}, {45, 180, 70, 0.1}, {45, 0, 120, 0.1},
};

std::string describe(const PlaneCase& c) {
    return "lat " + NumToText(c.lat) + " D " + NumToText(c.decl) + " i " + NumToText(c.recl);
}

// Every end of every segment on a layer, skipping the gnomon foot, which a
// family may join its first point to.
template <class F> void forEachEnd(const FlatRun& p, const std::string& layer, F&& f) {
    for (const Seg& s : p.lines(layer)) {
        f(s.x1, s.y1);
        if (s.x2 != 0 || s.y2 != 0) f(s.x2, s.y2);
    }
}

// ---------------------------------------------------------------- input step

TEST(FlatInputs, EdgeTable) {
    {
        FlatRun p({-0.0001, 0, 20, 0.1});
        p.tick({"chkOreAstronomiche", "ckFrame"});
        dial().gStyle = 7;
        p.run();
        EXPECT_EQ(p.chk("ckFunction").Value(), 1);
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_EQ(p.host.messages[0],
                  "Use positive latitude also for the Southern hemisphere and click on F; after RUN press Key InvertX ");
        EXPECT_TRUE(p.zire->DrawKinds().empty());
        EXPECT_EQ(dial().gStyle, 7); // the dial state is not touched
    }
    {
        FlatRun p({0, 0, 20, 0.1});
        p.tick({"chkOreAstronomiche"});
        p.run();
        EXPECT_TRUE(p.host.messages.empty());
        EXPECT_FALSE(p.lines("oreastro").empty());
    }
    for (double recl : {90.0, -90.0}) {
        FlatRun p({45, 30, recl, 0.1});
        p.frame(-1, 1, 0.7, -1);
        p.tick({"ck_Orizzonte"});
        p.run();
        EXPECT_EQ(p.txt("txtDecl").Text(), "0");
        EXPECT_EQ(dial().gDeclRad, 0);
        EXPECT_EQ(dial().gHorizontalPlane, 1);
        EXPECT_TRUE(p.zire->DrawKinds().empty()); // no horizon on a horizontal plane
        FlatRun q({45, 30, recl, 0.1});
        q.frame(-1, 1, 0.7, -1);
        ReadInclinedInputs();
        EXPECT_EQ(dial().gHorizonY, 0.7);
        EXPECT_EQ(dial().gDecl, 30); // the typed value stays
    }
    for (auto [recl, y] : {std::pair{0.0, 0.0}, {-30.0, -0.057735}, {45.0, 0.1}}) {
        FlatRun p({45, 10, recl, 0.1});
        ReadInclinedInputs();
        EXPECT_NEAR(dial().gHorizonY, y, 1e-6) << recl;
        EXPECT_EQ(dial().gHorizontalPlane, 0);
    }
    {
        FlatRun p({45, 10, 20, 0.1});
        p.set("txtLON", -7.5), p.set("TxtFuso", -1), p.set("TxtHour", 4);
        p.runValues();
        ReadInclinedInputs();
        EXPECT_NEAR(dial().gLonCorrection, 0.1309, 1e-4);
        EXPECT_EQ(dial().gHourStep, 3.75);
        EXPECT_EQ(dial().gLatRadCopy, dial().gLatRad);
        EXPECT_EQ(dial().gPi, 3.141592654);
    }
}

// ---------------------------------------------------------------- driver

TEST(FlatDriver, GatesAndOrder) {
    // Roman numerals: once with their box, twice with both boxes, and never
    // an Arabic number then.
    auto numerals = [](std::initializer_list<const char*> boxes) {
        FlatRun p({45, 30, 20, 0.1});
        p.set("txtLineofdeclination", 0);
        p.tick(boxes);
        p.run();
        std::vector<LineRecord> out = p.zire->LineRecords();
        return std::make_pair(out, p.zire->ShapeRecords().size());
    };
    const auto roman = numerals({"ckRomani"});
    const auto arabic = numerals({"ckArabi"});
    const auto both = numerals({"ckRomani", "ckArabi"});
    ASSERT_GT(roman.first.size(), 20u);
    ASSERT_EQ(both.first.size(), 2 * roman.first.size());
    for (size_t k = 0; k < roman.first.size(); ++k) {
        EXPECT_EQ(both.first[k].X1, roman.first[k].X1);
        EXPECT_EQ(both.first[roman.first.size() + k].Y2, roman.first[k].Y2);
    }
    EXPECT_NE(arabic.first.size(), roman.first.size());
    for (const LineRecord& r : roman.first) EXPECT_EQ(r.Color, Palette16(7));

    // The chosen line only with the curves and no numeral box.
    for (auto [boxes, drawn] : {std::pair{std::vector<const char*>{"Ck_DayLightCurves"}, true},
                                {std::vector<const char*>{"Ck_DayLightCurves", "ckArabi"}, false},
                                {std::vector<const char*>{"Ck_DayLightCurves", "ckRomani"}, false},
                                {std::vector<const char*>{"ckRomani"}, false}}) {
        FlatRun p({45, 30, 20, 0.1});
        p.set("txtLineofdeclination", 20);
        for (const char* b : boxes) p.chk(b).setValue(1);
        p.run();
        EXPECT_EQ(!p.lines("20").empty(), drawn) << boxes.size();
        EXPECT_EQ(!p.lines("23.445°").empty(), boxes[0] == std::string("Ck_DayLightCurves"));
    }

    // The families come in the driver's order.
    FlatRun p({45, 30, 20, 0.1});
    p.set("txtLineofdeclination", 5);
    p.frame(-1, 1, 1, -1);
    p.tick({"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Italiche", "ck_babiloniche", "ckTemp",
            "ck_Sustilare", "ck_Triangolo", "ck_Orizzonte", "ckAsr", "ckAz", "ckAlt"});
    p.run();
    std::vector<std::string> order;
    for (const LineRecord& r : p.zire->LineRecords()) {
        const std::string& l = p.zire->layerName(r.layer);
        if (order.empty() || order.back() != l) order.push_back(l);
    }
    const std::vector<std::string> expected = {"oreastro", "-23.445°", "23.445°", "-20.15°", "20.15°", "11.47°",
                                               "-11.47°", "5",        "eq",      "Ita",     "Bab",    "Temp",
                                               "Line",     "Asr",     "azimut",  "almucantarat"};
    EXPECT_EQ(order, expected);
    // Substyle (15), leg (10), substyle across the frame (12), hypotenuse (15), horizon.
    std::vector<int32_t> construction;
    for (const LineRecord& r : p.zire->LineRecords())
        if (p.zire->layerName(r.layer) == "Line" &&
            (construction.empty() || construction.back() != r.Color))
            construction.push_back(r.Color);
    EXPECT_EQ(construction, (std::vector<int32_t>{Palette16(15), Palette16(10), Palette16(12), Palette16(15),
                                                  Colore(2)}));
}

// ---------------------------------------------------------------- projection

TEST(FlatProjection, AnchorsOfTheVectorModel) {
    struct Anchor {
        PlaneCase c;
        double H, delta, x, y;
    };
    const Anchor anchors[] = {
        {{45, 0, 90, 0.1}, 30, 10, 0.067838, 0.066167},   {{45, 0, 90, 0.1}, 45, -20, 0.291429, 0.312143},
        {{45, 0, 0, 0.1}, 30, 10, 0.102524, -0.151132},   {{45, 30, 20, 0.1}, 30, 10, 0.021402, -0.052342},
        {{45, 30, 20, 0.1}, -45, -20, -0.269971, -0.033940}, {{20, 180, 60, 0.1}, 30, 20, -0.059845, -0.051402},
        {{45, 0, 45, 0.1}, 30, 20, 0.057735, -0.042028},  {{45, 0, -45, 0.1}, 30, -20, 0.137374, -0.237939},
    };
    for (const Anchor& a : anchors) {
        SCOPED_TRACE(describe(a.c) + " H " + NumToText(a.H));
        FlatRun p(a.c);
        ReadInclinedInputs();
        double x = 0, y = 0;
        const double den = inclined::Plane().place(rad(a.H), rad(a.delta), x, y);
        EXPECT_NEAR(x, a.x, 2e-6);
        EXPECT_NEAR(y, a.y, 2e-6);
        EXPECT_GT(den, 0);
        EXPECT_EQ(dial().gProjDen, den);
        // The model's sun for the same hour and declination casts the same point.
        const auto m = p.model().shadow(sunVector(a.c.lat, a.H, a.delta), a.c.L);
        EXPECT_NEAR(m[0], x, 1e-7);
        EXPECT_NEAR(m[1], y, 1e-7);
    }
    // The polar plane: x = L tan H, y = -L tan(delta) / cos H; the lower
    // equatorial face: a circle of radius L cot(delta) about the foot.
    FlatRun p({45, 0, 45, 0.1});
    ReadInclinedInputs();
    double x = 0, y = 0;
    inclined::Plane().place(rad(50), rad(-15), x, y);
    EXPECT_NEAR(x, 0.1 * std::tan(rad(50)), 1e-7);
    EXPECT_NEAR(y, -0.1 * std::tan(rad(-15)) / std::cos(rad(50)), 1e-7);
    FlatRun q({45, 0, -45, 0.1});
    ReadInclinedInputs();
    inclined::Plane().place(rad(-70), rad(-20), x, y);
    EXPECT_NEAR(std::hypot(x, y), 0.274748, 1e-6);
}

// ---------------------------------------------------------------- hour lines

// Every hour-line end lies on a whole hour of a sun above the horizon: the sun
// in front, or the opposite of one behind the plane and below the horizon,
// also on planes reclined past the horizontal.
void expectHourLineEndsAreRealShadows(const FlatRun& p) {
    size_t ends = 0;
    forEachEnd(p, "oreastro", [&](double x, double y) {
        ++ends;
        const SunPlace front = p.suns(x, y).first;
        EXPECT_LT(offMultiple(front.hourAngle, 15), 1e-6);
        EXPECT_GT(front.altitude, -1e-6);
    });
    EXPECT_GT(ends, 500u);
}

TEST(FlatHourLines, PointsLieOnTheirHourAngles) {
    for (const PlaneCase& c : kPlanes) {
        SCOPED_TRACE(describe(c));
        FlatRun p(c);
        p.set("TxtHour", 1);
        p.tick({"chkOreAstronomiche"});
        p.run();
        expectHourLineEndsAreRealShadows(p);
        for (const Seg& s : p.lines("oreastro")) EXPECT_LT(std::hypot(s.x1 - s.x2, s.y1 - s.y2), 0.01);
    }
    // Standard meridian time 7.5 degrees west of the zone: every line moves by 7.5 degrees.
    FlatRun p({45, 30, 20, 0.1});
    p.set("TxtHour", 1), p.set("txtLON", 7.5), p.set("TxtFuso", 0);
    p.runValues();
    p.tick({"chkOreAstronomiche", "ck_Etna"});
    p.run();
    size_t ends = 0;
    forEachEnd(p, "oreastro", [&](double x, double y) {
        ++ends;
        EXPECT_LT(offMultiple(p.suns(x, y).first.hourAngle + 7.5, 15), 1e-6);
    });
    EXPECT_GT(ends, 500u);
}

// The first point an hour line keeps has no point before it: a small gnomon
// puts the gnomon foot within a joining step of the 6 o'clock line, and no sun
// casts a segment from the foot to it. Every end, the foot's too, is the
// shadow of a real sun on a whole hour.
TEST(FlatHourLines, TheFirstPointIsNotJoinedToTheFoot) {
    for (const PlaneCase& c : {PlaneCase{0, 89.4859, 176.7123, 0.0624}, PlaneCase{1e-4, 89.4859, 176.7123, 0.0624}}) {
        SCOPED_TRACE(describe(c));
        FlatRun p(c);
        p.frame(-1, 1, 1, -1);
        p.set("TxtHour", 1);
        p.tick({"chkOreAstronomiche"});
        p.run();
        size_t ends = 0;
        for (const Seg& s : p.lines("oreastro"))
            for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                ++ends;
                const SunPlace front = p.suns(x, y).first;
                EXPECT_LT(offMultiple(front.hourAngle, 15), 1e-6) << x << " " << y;
                EXPECT_GT(front.altitude, -1e-6) << x << " " << y;
            }
        EXPECT_GT(ends, 500u);
    }
}

TEST(FlatHourLines, SubdivisionColoursAndSweep) {
    FlatRun p({45, 0, 0, 0.1});
    p.set("TxtHour", 4);
    p.tick({"chkOreAstronomiche"});
    p.run();
    // 49 lines from -90 by 3.75: the sweep stops one step past 90, after
    // 938 declinations of the last line.
    EXPECT_EQ(dial().gHourAngleLoop, 93.75);
    EXPECT_NEAR(dial().gSunDecl, -23.445 + 938 * 0.05, 1e-9);
    std::set<int32_t> colours;
    for (const Seg& s : p.lines("oreastro")) colours.insert(s.color);
    EXPECT_EQ(colours, (std::set<int32_t>{Palette16(7), Palette16(12)}));
    // Noon is the line x = 0 below the foot, reaching y = -0.1 at the equinox.
    bool equinox = false;
    for (const Seg& s : p.lines("oreastro"))
        if (s.color == Palette16(12)) {
            EXPECT_NEAR(s.x1, 0, 1e-9);
            equinox = equinox || std::abs(s.y1 + 0.1) < 0.001;
        }
    EXPECT_TRUE(equinox);

    // On a wall facing east the six o'clock line has lit points, in colour 9.
    FlatRun e({45, -90, 0, 0.1});
    e.tick({"chkOreAstronomiche"});
    e.run();
    const std::vector<Seg> east = e.lines("oreastro");
    EXPECT_TRUE(std::any_of(east.begin(), east.end(), [](const Seg& s) { return s.color == Palette16(9); }));

    // A subdivision that steps past 0 gives no noon colour.
    FlatRun q({45, 0, 0, 0.1});
    q.set("TxtHour", 7);
    q.tick({"chkOreAstronomiche"});
    q.run();
    ASSERT_FALSE(q.lines("oreastro").empty());
    for (const Seg& s : q.lines("oreastro")) EXPECT_NE(s.color, Palette16(12));
}

// ---------------------------------------------------------------- curves

TEST(FlatCurves, PointsLieOnTheirDeclinations) {
    const std::map<std::string, double> layers = {{"-23.445°", 23.445}, {"23.445°", 23.445}, {"-20.15°", 20.1552},
                                                  {"20.15°", 20.1552},  {"11.47°", 11.4746},  {"-11.47°", 11.4746},
                                                  {"eq", 0}};
    for (const PlaneCase& c : kPlanes) {
        SCOPED_TRACE(describe(c));
        FlatRun p(c);
        p.set("txtLineofdeclination", 10);
        p.tick({"Ck_DayLightCurves", "ck_Equinoziale"});
        p.run();
        for (const auto& [layer, decl] : layers) {
            size_t ends = 0;
            forEachEnd(p, layer, [&](double x, double y) {
                ++ends;
                EXPECT_NEAR(std::abs(p.suns(x, y).first.declination), decl, 1e-6) << layer;
            });
            if (layer == "eq") {
                EXPECT_GT(ends, 100u);
            }
        }
        // The chosen line: the declination itself, the sun up and in front.
        size_t ends = 0;
        forEachEnd(p, "10", [&](double x, double y) {
            ++ends;
            const SunPlace s = p.suns(x, y).first;
            EXPECT_NEAR(s.declination, 10, 1e-6);
            EXPECT_GT(s.altitude, -1e-6);
        });
        EXPECT_GT(ends, 50u);
        for (const Seg& s : p.lines("10")) EXPECT_EQ(s.color, RGB(255, 127, 39));
    }
}

TEST(FlatCurves, ChosenLineOnAMirroredEquinoctialReference) {
    // A north-facing roof steeper than nothing but flatter than the latitude:
    // the equinoctial reference comes out mirrored through the foot.
    FlatRun p({45, 180, 70, 0.1});
    p.set("txtLineofdeclination", -10);
    p.tick({"Ck_DayLightCurves"});
    p.run();
    const auto segs = p.lines("-10");
    ASSERT_GT(segs.size(), 100u);
    bool throughNoon = false;
    for (const Seg& s : segs) {
        for (auto [x, y] : {std::pair{s.x1, s.y1}, {s.x2, s.y2}}) {
            const SunPlace sun = p.suns(x, y).first;
            EXPECT_NEAR(sun.declination, -10, 1e-6);
            EXPECT_GT(sun.altitude, 0);
        }
        // The noon point (0, -0.373205) lies on a drawn segment.
        const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        const double along = ((0 - s.x1) * (s.x2 - s.x1) + (-0.373205 - s.y1) * (s.y2 - s.y1)) / (len * len);
        const double off = std::abs((s.x2 - s.x1) * (-0.373205 - s.y1) - (s.y2 - s.y1) * (0 - s.x1)) / len;
        throughNoon = throughNoon || (along >= 0 && along <= 1 && off < 1e-5);
    }
    EXPECT_TRUE(throughNoon);
    EXPECT_NEAR(dial().gHourAngleLoop, 120.05, 1e-9); // 4801 hour angles of 0.05
}

TEST(FlatCurves, SweepsAndSideBranches) {
    FlatRun p({45, 0, 0, 0.1});
    p.tick({"ck_Equinoziale"});
    p.run();
    EXPECT_NEAR(dial().gHourAngleLoop, 120.1, 1e-9); // 2401 hour angles of 0.1
    // On a south wall the +23.445 curve keeps points of its second branch just
    // under the horizon; the same declination as the chosen line keeps none.
    FlatRun q({45, 0, 0, 0.1});
    q.set("txtLineofdeclination", 23.445);
    q.tick({"Ck_DayLightCurves"});
    q.run();
    size_t branch = 0;
    for (const Seg& s : q.lines("23.445°")) branch += s.y1 > -0.007 && s.y1 <= 0 && std::abs(s.x1) > 0.13;
    EXPECT_GT(branch, 5u);
    for (const Seg& s : q.lines("23.445")) EXPECT_LT(s.y1, -0.05);
}

// ---------------------------------------------------------------- unequal hours

double fromSunset(double H, double H0) { // Italic: N where H = (N + 1) pi/12 + H0 - 2 pi
    return (H - H0 + 2 * kPi) * 12 / kPi - 1;
}
double fromSunrise(double H, double H0) { // Babylonian: H = (N + 1) pi/12 - H0
    return (H + H0) * 12 / kPi - 1;
}
double twelfths(double H, double H0) { // temporary: H = (N / 6 - 1) H0
    return 6 * (H / H0 + 1);
}

TEST(FlatUnequalHours, PointsLieOnTheirHours) {
    struct Family {
        const char* box;
        const char* layer;
        double (*line)(double, double);
        double first, last;
        int32_t colour;
    };
    const Family families[] = {{"ck_Italiche", "Ita", fromSunset, 4, 22, RGB(255, 128, 255)},
                               {"ck_babiloniche", "Bab", fromSunrise, 0, 12, Palette16(12)},
                               {"ckTemp", "Temp", twelfths, 0, 12, Palette16(12)}};
    for (const PlaneCase& c : kPlanes) {
        for (const Family& f : families) {
            SCOPED_TRACE(describe(c) + " " + f.layer);
            FlatRun p(c);
            p.tick({f.box});
            p.run();
            size_t ends = 0;
            forEachEnd(p, f.layer, [&](double x, double y) {
                ++ends;
                bool onLine = false;
                for (const SunPlace& s : {p.suns(x, y).first, p.suns(x, y).second}) {
                    const double H0 = std::acos(-std::tan(rad(c.lat)) * std::tan(rad(s.declination)));
                    for (double wrap : {-360.0, 0.0, 360.0}) {
                        const double n = f.line(rad(s.hourAngle + wrap), H0);
                        onLine = onLine || (std::abs(n - std::round(n)) < 1e-6 && n > f.first - 0.5 &&
                                            n < f.last + 0.5);
                    }
                }
                EXPECT_TRUE(onLine) << x << " " << y;
            });
            EXPECT_GT(ends, c.recl == 120 ? 0u : 50u);
            for (const Seg& s : p.lines(f.layer)) EXPECT_EQ(s.color, f.colour);
        }
    }
}

TEST(FlatUnequalHours, StraightLinesSweepsAndEquinoxCrossings) {
    FlatRun p({45, 30, 20, 0.1});
    p.frame(-1, 1, 1, -1);
    p.tick({"ck_Italiche"});
    p.run();
    EXPECT_NEAR(dial().gSunDecl, -23.445 + 235 * 0.2, 1e-9); // last declination 23.355
    // Italic hour 17 and 20 at the equinox, on the 11 h and 14 h lines.
    for (auto [x, y] : {std::pair{-0.084699, -0.072440}, {0.013453, -0.032730}}) {
        double best = 1;
        for (const Seg& s : p.lines("Ita")) {
            const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
            if (len == 0) continue;
            const double along = ((x - s.x1) * (s.x2 - s.x1) + (y - s.y1) * (s.y2 - s.y1)) / (len * len);
            if (along < -0.01 || along > 1.01) continue;
            best = std::min(best, std::abs((s.x2 - s.x1) * (y - s.y1) - (s.y2 - s.y1) * (x - s.x1)) / len);
        }
        EXPECT_LT(best, 2e-6) << x;
        const SunPlace s = p.suns(x, y).first;
        EXPECT_NEAR(s.declination, 0, 1e-3);
    }
    // Italic and Babylonian lines are straight; temporary ones are not.
    auto bend = [](const std::vector<Seg>& segs) {
        // Largest turn between consecutive joined segments.
        double worst = 0;
        for (size_t k = 1; k < segs.size(); ++k) {
            const Seg &a = segs[k - 1], &b = segs[k];
            if (b.x2 != a.x1 || b.y2 != a.y1) continue;
            const double cross = (a.x1 - a.x2) * (b.y1 - b.y2) - (a.y1 - a.y2) * (b.x1 - b.x2);
            worst = std::max(worst, std::abs(cross) / (std::hypot(a.x1 - a.x2, a.y1 - a.y2) *
                                                       std::hypot(b.x1 - b.x2, b.y1 - b.y2)));
        }
        return worst;
    };
    EXPECT_LT(bend(p.lines("Ita")), 1e-8);
    FlatRun b({45, 30, 20, 0.1});
    b.tick({"ck_babiloniche", "ckTemp"});
    b.run();
    EXPECT_LT(bend(b.lines("Bab")), 1e-8);
    EXPECT_GT(bend(b.lines("Temp")), 1e-4);
    EXPECT_NEAR(dial().gSunDecl, -23.445 + 94 * 0.5, 1e-9); // last declination 23.055
}

// ---------------------------------------------------------------- construction lines

TEST(FlatConstruction, StyleTriangle) {
    struct Case {
        PlaneCase c;
        double xC, yC, xS, yS;
    };
    for (const Case& k : {Case{{45, 30, 20, 0.1}, -0.105982, 0.261965, -0.092701, -0.037504},
                          Case{{45, 30, 0, 0.1}, -0.057735, 0.115470, -0.089443, -0.044721}}) {
        SCOPED_TRACE(describe(k.c));
        FlatRun p(k.c);
        p.frame(-1, 1, 1, -1);
        p.tick({"ck_Triangolo"});
        p.run();
        std::vector<std::pair<double, double>> circles;
        for (const ShapeRecord& r : p.zire->ShapeRecords())
            if (r.Kind == 'C') circles.push_back({r.X1, -r.Y1});
        ASSERT_EQ(circles.size(), 2u);
        EXPECT_NEAR(circles[0].first, k.xC, 2e-6);
        EXPECT_NEAR(circles[0].second, k.yC, 2e-6);
        EXPECT_NEAR(circles[1].first, k.xS, 2e-6);
        EXPECT_NEAR(circles[1].second, k.yS, 2e-6);
        // G-S is the gnomon, square to G-C; S-C runs along the polar axis.
        EXPECT_NEAR(std::hypot(k.xS, k.yS), k.c.L, 1e-6);
        EXPECT_NEAR(k.xS * k.xC + k.yS * k.yC, 0, 1e-6);
        if (k.c.recl == 20) {
            EXPECT_NEAR(deg(dial().gSubstyleAngle), 22.0266, 1e-4);
            EXPECT_NEAR(deg(dial().gStyleElevation), -19.4873, 1e-4);
            EXPECT_NEAR(std::hypot(k.xC, k.yC), 0.282591, 1e-6);
            EXPECT_NEAR(dial().gProjNum, std::sin(dial().gStyleElevation), 1e-12);
        }
        // The hypotenuse runs from C (inside the frame) to S.
        bool hyp = false;
        for (const Seg& s : p.lines("Line"))
            hyp = hyp || (s.color == Palette16(15) && std::abs(s.x1 - k.xC) < 2e-6 && std::abs(s.x2 - k.xS) < 2e-6);
        EXPECT_TRUE(hyp);
    }
}

TEST(FlatConstruction, SubstyleAndHorizon) {
    FlatRun p({45, 30, 45, 0.2});
    p.frame(-0.5, 0.5, 0.5, -0.5);
    p.tick({"ck_Sustilare", "ck_Orizzonte"});
    p.run();
    const auto segs = p.lines("Line");
    ASSERT_GE(segs.size(), 2u);
    // The substyle passes through the foot and the style triangle's centre.
    const double phi = rad(45), D = rad(30), i = rad(45);
    const double m = std::sin(D) / (std::tan(phi) * std::cos(i) + std::cos(D) * std::sin(i));
    for (size_t k = 0; k + 1 < segs.size(); ++k) {
        EXPECT_EQ(segs[k].color, Palette16(15));
        EXPECT_NEAR(segs[k].y1, -segs[k].x1 / m, 1e-9);
    }
    // The horizon at L tan 45 = 0.2 across the plot's width, unclipped.
    const Seg& h = segs.back();
    EXPECT_EQ(h.color, Colore(2));
    EXPECT_NEAR(h.y1, 0.2, 1e-9);
    EXPECT_NEAR(h.y2, 0.2, 1e-9);
    EXPECT_EQ(h.x1, -p.zire->ShiftX());
    EXPECT_EQ(h.x2, p.zire->ShiftX());
    EXPECT_NEAR(dial().gHorizonY, 0.2, 1e-9);
}

// The substyle is the line through the foot and the centre, where the polar
// axis through the gnomon's tip meets the plane (vector model), drawn across
// the frame: every drawn end lies on that line and on the frame, but for the
// 5 mm a sample along x may stand beyond it, and the frame's part of the
// line is covered to within that step of either edge. So it is however near
// upright the line stands: facing due south or north, or a hair beside.
TEST(FlatConstruction, SubstyleCrossesTheFrameThroughTheFoot) {
    struct Case {
        double lat, decl, recl;
    };
    const Case cases[] = {{42, -1, 30},      {42, -0.1, 30},     {42, -0.01, 30},  {42, -1e-4, 30},
                          {42, 0, 30},       {42, 1e-4, 30},     {42, 0.01, 30},   {42, 0.1, 30},
                          {42, 1, 30},       {42, 20, 30},       {42, 80, 30},     {42, 179.9999, 30},
                          {42, 180, 30},     {42, -179.9999, 30}, {45, 0, -60},    {45, 1e-4, -60},
                          {45.7438, -14.57, 0}, {50, 150, -20}};
    const double frame = 1, step = 0.005;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lat " << c.lat << " D " << c.decl << " Z " << c.recl);
        const double L = 0.2;
        FlatRun r(PlaneCase{c.lat, c.decl, c.recl, L});
        r.frame(-frame, frame, frame, -frame);
        r.tick({"ck_Sustilare"});
        r.run();
        const auto [cx, cy] = Plane(c.decl, c.recl).shadow(Vec{-std::cos(rad(c.lat)), 0, std::sin(rad(c.lat))}, L);
        const double ux = cx / std::hypot(cx, cy), uy = cy / std::hypot(cx, cy);
        const auto segs = r.lines("Line");
        ASSERT_FALSE(segs.empty());
        for (const Seg& g : segs) {
            EXPECT_EQ(g.color, Palette16(15));
            for (const auto& [x, y] : {std::pair{g.x1, g.y1}, std::pair{g.x2, g.y2}}) {
                EXPECT_LT(std::abs(x * uy - y * ux), 1e-6) << x << " " << y;
                EXPECT_LE(std::max(std::abs(x), std::abs(y)), frame + step + 1e-9) << x << " " << y;
            }
        }
        // The frame's part of the line: t u for t from lo to hi.
        double lo = -INFINITY, hi = INFINITY;
        for (const double u : {ux, uy})
            if (u != 0) lo = std::max(lo, -frame / std::abs(u)), hi = std::min(hi, frame / std::abs(u));
        // A step of 5 mm along x runs at most 5 mm along y on a line within
        // 45 degrees of the horizontal.
        const double margin = step * std::sqrt(2.0) + 1e-9;
        double worst = 0;
        for (double t = lo + margin; t <= hi - margin; t += 0.001)
            worst = std::max(worst, distanceToDrawn(segs, t * ux, t * uy));
        EXPECT_LT(worst, 1e-6) << "a part of the line inside the frame is not drawn";
    }
}

// ---------------------------------------------------------------- limits

TEST(FlatLimits, HostileValuesEndInTime) {
    for (auto [box, value] : {std::pair{"TxtHour", 1e20}, {"x1txt", -1e14}, {"x2txt", 1e14}, {"TxtStilo", 1e300},
                              {"TxtHour", -1e-9}}) {
        FlatRun p({45, 30, 20, 0.1});
        p.set(box, value);
        p.tick({"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Italiche", "ck_Sustilare",
                "ck_Triangolo", "ck_Orizzonte", "ckRomani"});
        p.run();
        for (const LineRecord& r : p.zire->LineRecords())
            ASSERT_TRUE(std::isfinite(r.X1 + r.X2 + r.Y1 + r.Y2)) << box;
    }
}

} // namespace

namespace {

// ---------------------------------------------------------------- numerals

TEST(FlatNumerals, ArabicNumbersSitWhereTheirHourMeetsTheChosenDeclination) {
    const PlaneCase c{45, 30, 20, 0.1};
    FlatRun p(c);
    p.set("txtLineofdeclination", 5);
    p.tick({"ckArabi"});
    p.run();
    // The same numbers drawn one by one at the model's points.
    FlatRun q(c);
    int drawn = 0;
    for (int H = -90; H <= 90; H += 15) {
        const auto xy = q.model().shadow(sunVector(c.lat, H, 5), c.L);
        if (!(std::abs(xy[0]) < 5 && std::abs(xy[1]) < 5 && xy[1] <= c.L * std::tan(rad(c.recl)))) continue;
        int n = 12 + H / 15;
        if (n > 12) n -= 12;
        ArabicNumber(xy[0], xy[1], 90, n, n >= 10 ? 2 : 1);
        ++drawn;
    }
    EXPECT_GE(drawn, 9);
    const auto &a = p.zire->LineRecords(), &b = q.zire->LineRecords();
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_NEAR(a[k].X1, b[k].X1, 1e-7);
        EXPECT_NEAR(a[k].Y2, b[k].Y2, 1e-7);
        EXPECT_EQ(a[k].Color, b[k].Color);
    }
    EXPECT_EQ(p.zire->DrawKinds(), q.zire->DrawKinds());
}

// ---------------------------------------------------------------- overlays

TEST(FlatOverlays, PointsOnATiltedPlaneInvertToTheirDefinitions) {
    const PlaneCase c{45, 30, 20, 0.2};
    FlatRun p(c);
    p.tick({"ckAz", "ckAlt", "ckAsr"});
    p.run();
    size_t az = 0, alt = 0, asr = 0;
    for (const Seg& s : p.lines("azimut")) {
        for (const SunPlace& sun : {p.suns(s.x1, s.y1).first, p.suns(s.x2, s.y2).first}) {
            EXPECT_GT(sun.altitude, -1e-7); // 0 where the line is cut at the horizon
            EXPECT_LT(offMultiple(sun.azimuth, 15), 1e-7);
        }
        ++az;
    }
    for (const Seg& s : p.lines("almucantarat")) {
        EXPECT_LT(offMultiple(p.suns(s.x1, s.y1).first.altitude, 10), 1e-7);
        ++alt;
    }
    for (const Seg& s : p.lines("Asr")) {
        const SunPlace sun = p.suns(s.x1, s.y1).first;
        const double noonShadow = std::abs(std::tan(rad(c.lat - sun.declination)));
        EXPECT_NEAR(sun.altitude, deg(std::atan(1 / (1 + noonShadow))), 1e-7);
        ++asr;
    }
    EXPECT_GT(az, 50u);
    EXPECT_GT(alt, 200u);
    EXPECT_GT(asr, 20u);
}

} // namespace

namespace {

// ---------------------------------------------------------------- overlays on every plane

// The sun at azimuth az (from the south, west positive) with declination
// decl, on the side of the zenith it reaches first from the horizon.
Vec sunAt(double lat, double az, double decl) {
    const double a = std::sin(rad(lat)), b = -std::cos(rad(lat)) * std::cos(rad(az));
    const double h = std::asin(std::sin(rad(decl)) / std::hypot(a, b)) - std::atan2(b, a);
    return {std::cos(h) * std::cos(rad(az)), std::cos(h) * std::sin(rad(az)), std::sin(h)};
}

// Whether the real sun of a drawn point (the direction from it through the
// tip, in front of the plane: s or -s of the sun the family computed) is one
// the family draws: above the horizon, and on the family's line.
bool onFamily(const std::string& layer, const SunPlace& sun, double lat) {
    // An azimuth line is cut where it crosses the horizon, at altitude 0.
    if (!(sun.altitude > (layer == "azimut" ? -1e-7 : 0))) return false;
    if (layer == "azimut") return offMultiple(sun.azimuth, 15) < 1e-6; // A and A + 180: one line
    if (layer == "almucantarat") return offMultiple(sun.altitude, 10) < 1e-6;
    if (layer == "Asr") {
        const double noonShadow = std::abs(std::tan(rad(lat - sun.declination)));
        return std::abs(sun.altitude - deg(std::atan(1 / (1 + noonShadow)))) < 1e-6;
    }
    // Qibla: the default location's bearing, or the opposite direction.
    const double b = bearing(lat, 0, 21.42527, 39.81638);
    return offMultiple(sun.azimuth + 180 - b, 180) < 1e-6;
}

TEST(FlatOverlays, EveryPlaneDrawsTheRealShadowsOfItsSuns) {
    // Each family on planes reclined past the horizontal and on the horizontal
    // plane. A row with a sun names a shadow the family must draw (the sun in
    // front of the plane and above the horizon); every point drawn must be the
    // shadow of a real sun of the family.
    // The bearing of the default location from north is the azimuth from the
    // south of the direction opposite it.
    const double awayFromMecca = bearing(45, 0, 21.42527, 39.81638);
    const double none = std::nan("");
    struct Fixture {
        const char* box;
        const char* layer;
        PlaneCase c;
        double sunAz, sunDecl; // none: no particular shadow
        double x, y;           // that shadow, as worked out apart (none: not given)
    };
    const Fixture rows[] = {
        // Reclined 120: the lit side is above the horizon line y = L tan i = -0.1732.
        {"ckAz", "azimut", {45, 0, 120, 0.1}, -90, 23.4, -0.1701, 0.0577},
        {"CkQibla", "Quibla", {45, 0, 120, 0.1}, none, none, none, none},
        {"ckAlt", "almucantarat", {45, 0, 120, 0.1}, none, none, none, none},
        {"ckAsr", "Asr", {45, 0, 120, 0.1}, none, none, none, none},
        // Leaning forward past the horizontal: the same side rule.
        {"ckAz", "azimut", {45, 0, -120, 0.1}, none, none, none, none},
        {"CkQibla", "Quibla", {45, 0, -120, 0.1}, none, none, none, none},
        // The horizontal plate: a computed sun below the horizon stands for the
        // opposite one, on the same line. The lines -90 and 90 are one line
        // there, so the due east sun is drawn either way; the line -75 is also
        // the line 105, which only the evening suns north of west draw.
        {"ckAz", "azimut", {45, 0, 90, 0.1}, -90, 23.4, -0.1474, 0},
        {"ckAz", "azimut", {45, 0, 90, 0.1}, 105, 23.4, none, none},
        {"CkQibla", "Quibla", {45, 0, 90, 0.1}, awayFromMecca, 23.4, none, none},
    };
    for (const Fixture& f : rows) {
        SCOPED_TRACE(describe(f.c) + " " + f.layer);
        FlatRun p(f.c);
        p.frame(-1, 1, 1, -1);
        p.tick({f.box});
        p.run();
        const std::vector<Seg> segs = p.lines(f.layer);
        EXPECT_GT(segs.size(), 50u);
        size_t wrong = 0;
        for (const Seg& s : segs) {
            wrong += !onFamily(f.layer, p.suns(s.x1, s.y1).first, f.c.lat);
            wrong += !onFamily(f.layer, p.suns(s.x2, s.y2).first, f.c.lat);
        }
        EXPECT_EQ(wrong, 0u);
        if (std::isnan(f.sunAz)) continue;
        const Vec sun = sunAt(f.c.lat, f.sunAz, f.sunDecl);
        ASSERT_GT(dot(sun, p.model().n), 0); // in front of the plane, and up:
        ASSERT_GT(sun[2], 0);
        const auto xy = p.model().shadow(sun, f.c.L);
        if (!std::isnan(f.x)) {
            EXPECT_NEAR(xy[0], f.x, 1e-4);
            EXPECT_NEAR(xy[1], f.y, 1e-4);
        }
        EXPECT_LT(distanceToDrawn(segs, xy[0], xy[1]), 1e-7) << xy[0] << " " << xy[1];
    }
}

// ---------------------------------------------------------------- the horizontal plane

// What a Run drew, in drawing order, with the layers by name.
struct Drawing {
    std::string kinds;
    std::vector<std::tuple<double, double, double, double, int32_t, std::string>> lines;
    std::vector<std::tuple<double, double, std::string>> texts;
    std::vector<std::tuple<char, double, double, double, double, int32_t>> shapes;
    bool operator==(const Drawing&) const = default;
};
Drawing drawing(const FlatRun& p) {
    Drawing d{p.zire->DrawKinds(), {}, {}, {}};
    for (const LineRecord& r : p.zire->LineRecords())
        d.lines.emplace_back(r.X1, r.Y1, r.X2, r.Y2, r.Color, p.zire->layerName(r.layer));
    for (const ShapeRecord& r : p.zire->ShapeRecords()) d.shapes.emplace_back(r.Kind, r.X1, r.Y1, r.X2, r.Y2, r.Color);
    for (const TextRecord& r : p.zire->TextRecords()) d.texts.emplace_back(r.X1, r.Y1, r.Text);
    return d;
}

// A reclination typed beyond a half turn names the plane of the reduced
// angle: 300 is -60, -300 is 60. Every hour-line end is the shadow of a real
// sun of the typed plane (the model plane takes the typed angle through its
// sines and cosines): in front of the plane and above the horizon.
TEST(FlatPlaneEntries, BeyondAHalfTurnHourLinesAreRealShadows) {
    for (double typed : {300.0, -300.0}) {
        SCOPED_TRACE(typed);
        FlatRun p({45, 20, typed, 0.1});
        p.frame(-1, 1, 1, -1);
        p.set("TxtHour", 1);
        p.tick({"chkOreAstronomiche"});
        p.run();
        expectHourLineEndsAreRealShadows(p);
    }
}

TEST(FlatHorizontalPlane, MinusNinetyDrawsTheDialOfNinety) {
    // 90 and -90 are one horizontal plane with the gnomon standing on it; at
    // 10 h the shadow falls west of the meridian line, never where 14 h falls.
    const std::vector<std::vector<const char*>> boxes = {
        {"chkOreAstronomiche", "ck_babiloniche"},
        {"chkOreAstronomiche", "ckRomani", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Italiche", "ckTemp",
         "ck_Triangolo", "CkQibla", "ckAsr", "ckAz", "ckAlt"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.size());
        Drawing up;
        {
            FlatRun p({45, 0, 90, 0.1});
            p.frame(-1, 1, 1, -1);
            for (const char* box : b) p.chk(box).setValue(1);
            p.run();
            up = drawing(p);
            // The 10 h line: the sun of 10 h, H = -30, casts its points.
            size_t ten = 0;
            for (const Seg& s : p.lines("oreastro"))
                ten += std::abs(p.suns(s.x1, s.y1).first.hourAngle + 30) < 1e-6 && s.x1 < 0;
            EXPECT_GT(ten, 100u);
        }
        FlatRun q({45, 0, -90, 0.1});
        q.frame(-1, 1, 1, -1);
        for (const char* box : b) q.chk(box).setValue(1);
        q.run();
        EXPECT_GT(up.lines.size(), 1000u);
        EXPECT_TRUE(drawing(q) == up);
    }
}

// A horizontal plate has no declination: whatever declination is typed, it
// draws the dial of D 0, the one a Run of the panel it leaves (its
// declination box shows "0") draws. The style triangle folds to the same side.
TEST(FlatHorizontalPlane, TheTypedDeclinationChangesNothing) {
    auto run = [](double decl, double recl) {
        FlatRun p({45, decl, recl, 0.1});
        p.frame(-1, 1, 1, -1);
        p.tick({"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Sustilare", "ck_Triangolo"});
        p.run();
        EXPECT_EQ(p.txt("txtDecl").Text(), "0");
        return drawing(p);
    };
    const Drawing level = run(0, 90);
    EXPECT_EQ(level.shapes.size(), 2u); // the centre and the tip
    for (double recl : {90.0, -90.0})
        for (double decl : {-38.3937, -90.0, -153.8206, 120.0, 180.0}) {
            SCOPED_TRACE(::testing::Message() << "D " << decl << ", i " << recl);
            EXPECT_TRUE(run(decl, recl) == level);
        }
}

// Beyond the polar circle a winter day has no sunrise: none of its Italic,
// Babylonian or temporary hours is lit, while the polar day keeps its whole
// circle as day arc. Every end drawn is the shadow of a sun above the horizon
// (the sun in front of the plate through the tip) standing on a line of the
// family, its hour angle taken within half a turn of noon; the summer suns
// that never set still draw their lines.
TEST(FlatUnequalHours, NoHourOfADayWithoutSunrise) {
    struct Plate {
        PlaneCase c;
        double x1, x2, y1, y2;
    } plates[] = {
        {{80, -161.258, -153.613, 0.242}, -2.66, 2.105, 1.306, -2.554},
        {{70, 25, 40, 0.1}, -1, 1, 1, -1},
        {{90, 0, 60, 0.1}, -1, 1, 1, -1},
    };
    struct Family {
        const char* box;
        const char* layer;
        double (*line)(double, double);
        double first, last;
    } families[] = {{"ckTemp", "Temp", twelfths, 0, 12},
                    {"ck_Italiche", "Ita", fromSunset, 4, 22},
                    {"ck_babiloniche", "Bab", fromSunrise, 0, 12}};
    for (const Plate& pl : plates) {
        for (const Family& f : families) {
            SCOPED_TRACE(describe(pl.c) + " " + f.layer);
            FlatRun p(pl.c);
            p.set("txtLON", -31.8), p.set("TxtFuso", -2);
            p.frame(pl.x1, pl.x2, pl.y1, pl.y2);
            p.tick({f.box});
            p.run();
            size_t below = 0, offLine = 0, polarDay = 0;
            for (const Seg& s : p.lines(f.layer))
                for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                    const SunPlace sun = p.suns(x, y).first;
                    below += sun.altitude < -1e-6;
                    const double c = -std::tan(rad(pl.c.lat)) * std::tan(rad(sun.declination));
                    const double H0 = c <= -1 ? kPi : std::acos(c);
                    const double n = f.line(rad(sun.hourAngle), H0);
                    offLine += !(std::abs(n - std::round(n)) < 1e-6 && n > f.first - 1e-6 && n < f.last + 1e-6);
                    polarDay += c < -1;
                }
            EXPECT_EQ(below, 0u);
            EXPECT_EQ(offLine, 0u);
            EXPECT_GT(polarDay, 20u);
        }
    }
}

} // namespace

namespace {

// Just beyond the polar circle (66.56 degrees for the solstices' 23.445) the
// first days of the winter sweep have no sunrise while the rest of the year
// has its sunrise and sunset. None of those days draws an hour: every end and
// middle of every segment is the shadow of a sun above the horizon (the sun
// in front of the plate through the tip) standing on a line of the family,
// with the day arc of its own declination. Plates facing the afternoon and
// the evening, where the suns opposite those of the winter night would fall.
TEST(FlatUnequalHours, JustBeyondThePolarCircleNoWinterNightDrawsAnHour) {
    struct Family {
        const char* box;
        const char* layer;
        double (*line)(double, double);
        double first, last;
    } families[] = {{"ck_babiloniche", "Bab", fromSunrise, 0, 12},
                    {"ck_Italiche", "Ita", fromSunset, 4, 22},
                    {"ckTemp", "Temp", twelfths, 0, 12}};
    size_t drawn = 0;
    for (double lat : {66.7, 66.9, 67.0})
        for (const PlaneCase& c : {PlaneCase{lat, 90, 0, 0.1}, PlaneCase{lat, 120, 30, 0.1}, PlaneCase{lat, 60, 60, 0.1}})
            for (const Family& f : families) {
                SCOPED_TRACE(describe(c) + " " + f.layer);
                FlatRun p(c);
                p.frame(-1, 1, 1, -1);
                p.tick({f.box});
                p.run();
                size_t wrong = 0;
                for (const Seg& s : p.lines(f.layer)) {
                    ++drawn;
                    // A middle is the shadow of a sun above the horizon too; it
                    // need not lie on the line where the line bends sharply, at
                    // the edge of the polar day (the day arc changes fast there).
                    for (const auto& [x, y, middle] : {std::tuple{s.x1, s.y1, false},
                                                       {(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2, true},
                                                       {s.x2, s.y2, false}}) {
                        const SunPlace sun = p.suns(x, y).first;
                        const double cH = -std::tan(rad(lat)) * std::tan(rad(sun.declination));
                        const double H0 = cH <= -1 ? kPi : std::acos(cH);
                        bool on = middle;
                        for (double wrap : {-360.0, 0.0, 360.0}) {
                            const double n = f.line(rad(sun.hourAngle + wrap), H0);
                            on = on || (std::abs(n - std::round(n)) < 1e-6 && n > f.first - 1e-6 && n < f.last + 1e-6);
                        }
                        if (!(sun.altitude > -1e-6 && on) && wrong++ == 0)
                            ADD_FAILURE() << "no sun of the family casts (" << x << ", " << y << ") of the segment ("
                                          << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
                    }
                }
                EXPECT_EQ(wrong, 0u);
            }
    EXPECT_GT(drawn, 5000u);
}

} // namespace

namespace {

// A substyle steeper than half a right angle is the frame's whole chord of
// the line through the foot along the polar axis's projection on the plate,
// (-cos phi sin D, sin phi cos i + cos phi cos D sin i): every drawn end and
// middle lies on that line, and the drawing runs from one edge of the frame
// to the other, neither short of an edge nor beyond it. Plates from 48 to 76
// degrees of slope, and one just shallower than 45 (sampled along x) whose
// drawing stays on the line.
TEST(FlatConstruction, SteepSubstyleIsTheFramesWholeChord) {
    struct Case {
        double lat, decl, recl;
        bool steep;
    };
    const Case cases[] = {{45, 35, 0, true},  {45, 40, 0, true},   {45, 60, 0, true},  {45, 70, 30, true},
                          {45, -50, 30, true}, {45, 20, 30, true}, {30, 80, 0, false}};
    const double x1 = -0.73, x2 = 0.91, y1 = 0.67, y2 = -0.88, L = 0.2;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lat " << c.lat << " D " << c.decl << " Z " << c.recl);
        FlatRun r(PlaneCase{c.lat, c.decl, c.recl, L});
        r.frame(x1, x2, y1, y2);
        r.tick({"ck_Sustilare"});
        r.run();
        const double phi = rad(c.lat), D = rad(c.decl), i = rad(c.recl);
        const double vx = -std::cos(phi) * std::sin(D), vy = std::sin(phi) * std::cos(i) + std::cos(phi) * std::cos(D) * std::sin(i);
        const double ux = vx / std::hypot(vx, vy), uy = vy / std::hypot(vx, vy);
        ASSERT_EQ(std::abs(uy) > std::abs(ux), c.steep);
        const auto segs = r.lines("Line");
        ASSERT_FALSE(segs.empty());
        double lo = INFINITY, hi = -INFINITY, covered = 0;
        for (const Seg& g : segs)
            for (const auto& [x, y] : {std::pair{g.x1, g.y1}, {(g.x1 + g.x2) / 2, (g.y1 + g.y2) / 2}, {g.x2, g.y2}}) {
                EXPECT_LT(std::abs(x * uy - y * ux), 1e-9) << x << " " << y;
                lo = std::min(lo, x * ux + y * uy), hi = std::max(hi, x * ux + y * uy);
            }
        for (const Seg& g : segs) covered += std::hypot(g.x2 - g.x1, g.y2 - g.y1);
        if (!c.steep) continue;
        // The frame's chord of the line: t u for t from tLo to tHi.
        double tLo = -INFINITY, tHi = INFINITY;
        for (const auto& [u, a, b] : {std::tuple{ux, x1, x2}, {uy, y2, y1}}) {
            if (u == 0) continue;
            tLo = std::max(tLo, std::min(a / u, b / u)), tHi = std::min(tHi, std::max(a / u, b / u));
        }
        EXPECT_NEAR(lo, tLo, 1e-9);
        EXPECT_NEAR(hi, tHi, 1e-9);
        EXPECT_NEAR(covered, tHi - tLo, 1e-9);
    }
}

} // namespace
