// Unequal hours, substyle hour, horizon, construction and the two one-shot
// tools of the reflection dial: drawn points reflected back to their suns,
// anchors computed apart, and the tools' event table.
#include "mirror_support.h"

#include "app/MainWindow.h"
#include "common/Colors.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace mt;

namespace {

constexpr double kTolDeg = 5.7e-5; // 1e-6 rad

double sunsetHourAngle(double lat, double delta) {
    return deg(std::acos(-std::tan(rad(lat)) * std::tan(rad(delta))));
}

// Hour count of the sun (H, delta) for a family, or NaN where the sun neither rises nor sets.
double hourCount(const std::string& layer, double lat, double H, double delta) {
    const double c = -std::tan(rad(lat)) * std::tan(rad(delta));
    if (!(std::fabs(c) < 1)) return NAN;
    const double H0 = sunsetHourAngle(lat, delta);
    auto wrap = [](double a) { return a - 360 * std::floor(a / 360); };
    if (layer == "Ita") return wrap(H - H0 + 360) / 15;  // hours since sunset
    if (layer == "Bab") return wrap(H + H0) / 15;        // hours since sunrise
    return 6 * (H / H0 + 1);                             // twelfths of the day
}

bool onHourGrid(double count, double first, double last, double sub) {
    for (double c : {count, count + 24, count - 24})
        if (c >= first - 1e-6 && c <= last + 1e-6 && offMultiple(c - first, 1 / sub) < kTolDeg / 15) return true;
    return false;
}

TEST(MirrorUnequalHours, EveryDrawnPointCountsAnHourOfItsFamily) {
    struct Config {
        double lat, D, r, L, d, i;
    };
    for (const Config c : {Config{45.7438, -14.57, 0, 0.5, 0, 90}, Config{40, 20, 30, 0.5, -15, 50}}) {
        MirrorRun t;
        const Model m = t.model(c.lat, c.D, c.r, c.L, c.d, c.i);
        t.frame(-3, 3, 3, -3);
        t.set("TxtHour", 2), t.set("TxtInizio", 10), t.set("TxtFine", 15);
        t.tick({"ck_Italiche", "ck_babiloniche", "ckTemp"});
        DrawMirrorDial();
        for (const char* layer : {"Ita", "Bab", "Temp"}) {
            const double first = std::string(layer) == "Temp" ? 0 : 10, last = std::string(layer) == "Temp" ? 12 : 15;
            const auto segs = t.lines(layer);
            EXPECT_GT(segs.size(), 100u) << layer;
            int bad = 0;
            for (const Seg& s : segs)
                for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                    bool ok = false;
                    for (const auto& p : m.suns(x, y))
                        ok |= std::fabs(p.declination) <= 23.445 + kTolDeg &&
                              onHourGrid(hourCount(layer, c.lat, p.hourAngle, p.declination), first, last, 2);
                    bad += !ok;
                }
            EXPECT_EQ(bad, 0) << layer << " lat " << c.lat;
        }
    }
}

TEST(MirrorUnequalHours, NoSpotWhereTheSunNeitherRisesNorSetsAndNoJoinAcrossTheGap) {
    // At 70 degrees the solstice days have no sunrise: each hour line breaks
    // into runs that are never joined across the gap.
    MirrorRun t;
    const Model m = t.model(70, 0, 0, 1, 0, 90);
    t.frame(-30, 30, 30, -30);
    // Hours up to noon keep the hour angle within half a turn.
    t.set("TxtHour", 1), t.set("TxtInizio", 8), t.set("TxtFine", 12);
    t.tick({"ck_babiloniche"});
    DrawMirrorDial();
    // Both ends of every segment belong to one hour line: nothing joins the
    // last spot of a line to the first after the gap of the next.
    auto counts = [&](double x, double y) {
        std::vector<double> out;
        for (const auto& p : m.suns(x, y)) {
            const double c = hourCount("Bab", 70, p.hourAngle, p.declination);
            if (onHourGrid(c, 8, 12, 1)) out.push_back(std::round(c));
        }
        return out;
    };
    const auto segs = t.lines("Bab");
    ASSERT_GT(segs.size(), 100u);
    int bad = 0;
    for (const Seg& s : segs) {
        const auto a = counts(s.x1, s.y1), b = counts(s.x2, s.y2);
        bool shared = false;
        for (double ca : a)
            for (double cb : b) shared |= ca == cb;
        bad += !shared;
    }
    EXPECT_EQ(bad, 0);
    // A zero subdivision reads as whole hours.
    MirrorRun z;
    z.model(45, 0, 0, 1, 0, 90);
    z.tick({"ck_Italiche", "ck_babiloniche", "ckTemp"});
    z.set("TxtHour", 1);
    DrawMirrorDial();
    std::vector<size_t> whole;
    for (const char* layer : {"Ita", "Bab", "Temp"}) whole.push_back(z.lines(layer).size());
    z.zire->Clear();
    z.set("TxtHour", 0);
    DrawMirrorDial();
    for (const char* layer : {"Ita", "Bab", "Temp"}) {
        EXPECT_GT(whole.front(), 0u);
        EXPECT_EQ(z.lines(layer).size(), whole.front()) << layer;
        whole.erase(whole.begin());
    }
}

TEST(MirrorSubstyle, LineOnTheHourCircleOfTheMirrorNormalAndItsText) {
    struct Case {
        double d, i, lineDeg;
        const char* text;
    };
    const Case cases[] = {{-30, 0, -39.2315, "Substyle hour = 9h  23"},
                          {30, 0, 39.2315, "Substyle hour = 2h  36"},
                          {150, 0, -39.2315, "Substyle hour = 9h  23"},
                          {30, 20, 29.8940, "Substyle hour = 1h  59"},
                          // A mirror declined 90 degrees: the line stands at the normal's hour too.
                          {90, 40, 59.3179, "Substyle hour = 3h  57"},
                          {0, 0, 0, "Substyle hour = 12h  0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MirrorRun t;
        const Model m = t.model(45, 0, 0, 1, c.d, c.i);
        t.frame(-10, 10, 10, -10);
        t.tick({"ck_Sustilare"});
        DrawMirrorDial();
        const auto texts = t.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end());
        const auto segs = t.lines("orasus");
        ASSERT_GT(segs.size(), 10u);
        int bad = 0;
        for (const Seg& s : segs) {
            const auto p = m.suns(s.x1, s.y1);
            bad += !(offMultiple(p[0].hourAngle - c.lineDeg, 180) < 2e-4);
        }
        EXPECT_EQ(bad, 0);
    }
}

TEST(MirrorHorizon, EndsOnTheFrameOnTheReflectedHorizonWithItsMarksInOrder) {
    MirrorRun t;
    t.model(45, 30, 0, 1, 0, 60);
    t.frame(-1, 1, 1, -1);
    t.tick({"ck_Orizzonte"});
    DrawMirrorHorizon();
    const auto h = t.lines("Horizon");
    ASSERT_EQ(h.size(), 1u);
    EXPECT_NEAR(h[0].x1, 0.577350, 1e-6);
    EXPECT_NEAR(h[0].y1, 1, 1e-6);
    EXPECT_NEAR(h[0].x2, 1, 1e-6);
    EXPECT_NEAR(h[0].y2, 0.633975, 1e-6);
    EXPECT_NEAR(0.433013 * h[0].x1 + 0.5 * h[0].y1, 0.75, 1e-6);
    EXPECT_EQ(t.zire->DrawKinds(), "C" + std::string(20, 'L') + "CL");
    // The half disc at the left end, a closed sector facing +x.
    const auto& disc = t.zire->ShapeRecords()[0];
    EXPECT_NEAR(disc.X1, 0.577350, 1e-6);
    EXPECT_NEAR(disc.Y1, -1, 1e-6);
    EXPECT_NEAR(disc.X2, 0.04, 1e-12);
}

TEST(MirrorHorizon, EndsSatisfyTheReflectedZenithPlaneOnOtherPlanes) {
    struct Config {
        double lat, D, r, L, d, i;
    };
    for (const Config c : {Config{40, 20, 30, 0.5, -15, 50}, Config{45.7438, -14.57, 0, 0.5, 25, 30}}) {
        MirrorRun t;
        const Model m = t.model(c.lat, c.D, c.r, c.L, c.d, c.i);
        t.frame(-2, 2, 2, -2);
        t.tick({"ck_Orizzonte"});
        DrawMirrorHorizon();
        const auto h = t.lines("Horizon");
        ASSERT_EQ(h.size(), 1u);
        const V up{0, 1, 0}, n = m.n();
        const V zr = 2 * dot(n, up) * n - up;
        for (auto [x, y] : {std::pair{h[0].x1, h[0].y1}, std::pair{h[0].x2, h[0].y2}})
            EXPECT_NEAR(x * dot(m.u(), zr) + y * dot(m.v(), zr), dot(m.M(), zr), 1e-6);
    }
    // A level horizon that misses the frame draws nothing.
    MirrorRun t;
    t.model(45, 0, 0, 1, 0, 90);
    t.frame(-1, 1, 2, 1);
    t.tick({"ck_Orizzonte"});
    DrawMirrorHorizon();
    for (const Seg& s : t.lines("Horizon")) EXPECT_FALSE(-1 < s.x1 && s.x1 < 1 && 1 < s.y1 && s.y1 < 2);
}

TEST(MirrorSunSymbol, TwentyRaysAndTheDisc) {
    MirrorRun t;
    DrawSunSymbol(0, 0, 1, 11);
    const auto rays = t.lines("Line");
    ASSERT_EQ(rays.size(), 20u);
    EXPECT_NEAR(rays[17].x1, 1, 1e-12); // O(360)
    EXPECT_NEAR(rays[17].y1, 0, 1e-9);
    EXPECT_NEAR(rays[7].x2, -1, 1e-9); // O(180)
    EXPECT_NEAR(rays[2].y2, 0.6, 1e-9); // I(90), reaching the plot as -0.6
    EXPECT_NEAR(t.zire->LineRecords()[2].Y2, -0.6, 1e-9);
    for (const Seg& s : rays) EXPECT_EQ(s.color, Palette16(11));
    ASSERT_EQ(t.zire->ShapeRecords().size(), 1u);
    EXPECT_NEAR(t.zire->ShapeRecords()[0].X2, 0.6, 1e-12);
    EXPECT_EQ(t.zire->DrawKinds(), std::string(20, 'L') + "C");
}

TEST(MirrorConstruction, PoleFoldedTriangleOrdinateAndTheirListing) {
    MirrorRun t;
    const Model m = t.model(45, 20, 30, 0.5, -15, 50);
    t.frame(-2, 2, 2, -2);
    MirrorTriangle();
    const auto texts = t.texts();
    auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has("Distance between G and Pole 0.32425"));
    EXPECT_TRUE(has("Distance between Mirror and Pole 0.59593"));
    EXPECT_TRUE(has("Distance between Mirror and G 0.5"));
    EXPECT_TRUE(has("Mirror Pole 2D coo x,y -0.21971 : -0.23846"));
    EXPECT_TRUE(has("Mirror inclination 50\u00b0"));
    EXPECT_TRUE(has("Mirror declination -15\u00b0"));
    EXPECT_TRUE(has("Mirror ordinate 0.28868"));
    EXPECT_TRUE(has(" 0.28868"));
    EXPECT_NEAR(dial().gHorizonY, 0.5 * std::tan(rad(30)), 1e-6);
    // The mirror plane's trace and the ordinate.
    const V n = m.n();
    const auto limit = t.lines("limite");
    ASSERT_GT(limit.size(), 1000u);
    for (const Seg& s : limit) {
        EXPECT_NEAR(s.x1 * dot(m.u(), n) + s.y1 * dot(m.v(), n), dot(m.M(), n), 1e-6);
        EXPECT_NEAR(0.36869 * s.x1 + 0.40014 * s.y1, 0.41951, 2e-5);
    }
    const auto ord = t.lines("mirrorordinate");
    ASSERT_EQ(ord.size(), 1u);
    EXPECT_NEAR(ord[0].y1, 0.28868, 1e-5);
    // F: at L from G, as far from the pole as the mirror centre is.
    const auto side = t.lines("ortostilo");
    ASSERT_EQ(side.size(), 2u);
    EXPECT_NEAR(side[1].x1, -0.36771, 1e-5);
    EXPECT_NEAR(side[1].y1, 0.33880, 1e-5);
    EXPECT_NEAR(std::hypot(side[1].x1 + 0.21971, side[1].y1 + 0.23846), 0.59593, 1e-5);
    size_t circles = 0, points = 0;
    for (char k : t.zire->DrawKinds()) circles += k == 'C', points += k == 'P';
    EXPECT_EQ(circles, 4u);
    EXPECT_GT(points, 300u);

    // A second plane: D 0, r 30, d 20, i 45, L 1.
    MirrorRun u;
    u.model(45, 0, 30, 1, 20, 45);
    u.frame(-2, 2, 2, -2);
    MirrorTriangle();
    const auto more = u.texts();
    EXPECT_NE(std::find(more.begin(), more.end(), "Mirror Pole 2D coo x,y 0.26033 : -0.30155"), more.end());
    EXPECT_NE(std::find(more.begin(), more.end(), "Distance between Mirror and Pole 1.07643"), more.end());
    EXPECT_NE(std::find(more.begin(), more.end(), "Mirror ordinate 0.57735"), more.end());
    // sin d = sin D: the construction all the same, its trace level on the
    // plane (the table of such mirrors is in mirror_exact_values_test.cpp).
    MirrorRun same;
    same.model(45, 20, 30, 1, 20, 45);
    same.frame(-8, 8, 8, -8);
    MirrorTriangle();
    const auto level = same.lines("limite");
    ASSERT_FALSE(level.empty());
    for (const Seg& s : level) EXPECT_NEAR(s.y1, level[0].y1, 1e-9);
    EXPECT_FALSE(same.texts().empty());
}

TEST(MirrorConstruction, LimitLineOnAFloorTakesTheSpotsCoordinates) {
    MirrorRun t;
    const Model m = t.model(45, 0, 90, 1, 30, -45);
    t.frame(-3, 3, 3, -3);
    MirrorTriangle();
    const auto limit = t.lines("limite");
    ASSERT_GT(limit.size(), 100u);
    for (const Seg& s : limit) EXPECT_NEAR(-0.353553 * s.x1 + 0.612372 * s.y1, -0.707107, 2e-6);
    const V n = m.n();
    for (const Seg& s : limit) EXPECT_NEAR(s.x1 * dot(m.u(), n) + s.y1 * dot(m.v(), n), dot(m.M(), n), 1e-5);
}

TEST(MirrorConstruction, FarPoleAndHugeFrameStayWithinTheCaps) {
    MirrorRun t;
    t.model(45, 0, 30, 1, 20, 0.001);
    t.frame(-1000, 1000, 1000, -1000);
    MirrorTriangle();
    EXPECT_LT(t.zire->DrawKinds().size(), size_t(3000000));
    EXPECT_FALSE(t.texts().empty());
}

TEST(MirrorAzimuth, LineOfOneSunAzimuthWithoutTheDaysThatNeverReachIt) {
    {
        MirrorRun t;
        t.model(45, 0, 0, 1, 0, 90);
        t.frame(-5, 5, 5, -5);
        t.set("TextAzimut", 30);
        DrawMirrorAzimuthLine();
        const auto segs = t.lines("azimut");
        ASSERT_GT(segs.size(), 800u);
        // A horizontal mirror before a south wall: the vertical xg = L tan 30.
        for (const Seg& s : segs) EXPECT_NEAR(s.x1, 0.577350, 1e-6);
        EXPECT_EQ(t.texts().back(), " 30");
        EXPECT_EQ(t.chk("ckAz").Value(), 0);
    }
    MirrorRun t;
    const Model m = t.model(5, 0, 0, 1, 0, 90);
    t.frame(-50, 50, 50, -50);
    t.set("TextAzimut", 80);
    DrawMirrorAzimuthLine();
    const auto segs = t.lines("azimut");
    ASSERT_GT(segs.size(), 100u);
    for (const Seg& s : segs)
        for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
            const auto p = m.suns(x, y);
            EXPECT_LT(std::fabs(p[0].declination), 11.18);
            EXPECT_LT(offMultiple(p[0].azimuth - 80, 180), 1e-4);
        }
}

// On the equator the line is the limit of its neighbours' lines: every drawn
// point, reflected back to its sun (s or -s), sees the sun at the typed
// azimuth (or 180 degrees from it, as tan Az alone enters), and the line is
// the one latitude 1e-4 draws.
TEST(MirrorAzimuth, OnTheEquatorTheLineIsTheLimitOfItsNeighbours) {
    struct Case {
        double D, r, L, d, i, Az;
    };
    const Case cases[] = {{0, 0, 1, 0, 90, 30},    {0, 0, 1, 0, 90, -45},   {0, 0, 1, 0, 90, 120},
                          {30, 20, 0.8, -20, 50, 20}, {30, 20, 0.8, -20, 50, -70}, {0, 90, 1, 30, 70, 45},
                          {-60, -30, 1.2, 10, -60, -30}, {170, 10, 1, 160, 30, 60}};
    for (const Case& c : cases) {
        std::vector<Seg> exact;
        for (const double lat : {0.0, 1e-4, -1e-4}) {
            SCOPED_TRACE(::testing::Message() << "lat " << lat << " D " << c.D << " r " << c.r << " d " << c.d
                                              << " i " << c.i << " Az " << c.Az);
            MirrorRun t;
            const Model m = t.model(lat, c.D, c.r, c.L, c.d, c.i);
            t.frame(-20, 20, 20, -20);
            t.set("TextAzimut", c.Az);
            DrawMirrorAzimuthLine();
            const auto segs = t.lines("azimut");
            ASSERT_GT(segs.size(), 20u);
            for (const Seg& s : segs)
                for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                    const auto p = m.suns(x, y);
                    EXPECT_LT(std::fabs(p[0].declination), 23.45);
                    EXPECT_LT(offMultiple(p[0].azimuth - c.Az, 180), 1e-4) << x << " " << y;
                }
            if (lat == 0) {
                exact = segs;
                continue;
            }
            ASSERT_EQ(segs.size(), exact.size());
            double gap = 0;
            for (size_t k = 0; k < segs.size(); ++k)
                gap = std::max({gap, std::hypot(segs[k].x1 - exact[k].x1, segs[k].y1 - exact[k].y1),
                                std::hypot(segs[k].x2 - exact[k].x2, segs[k].y2 - exact[k].y2)});
            // The latitude's 1e-4 degrees moves the spots near the zenith
            // (declination 0.005) by millimetres; the noon line was metres away.
            EXPECT_LT(gap, 5e-3);
        }
    }
}

TEST(MirrorStar, MarksTheSpotHandsItOverAndPrintsItsPanel) {
    MirrorRun t;
    const Model m = t.model(45, 0, 0, 1, 160, 80);
    t.set("txtAO", 15), t.set("txtDelta", 10);
    t.txt("txtV1").setText("  ");
    std::tm when{};
    when.tm_year = 126, when.tm_mon = 5, when.tm_mday = 21, when.tm_hour = 14, when.tm_min = 30, when.tm_isdst = -1;
    t.host.wall = std::chrono::system_clock::from_time_t(std::mktime(&when));
    MirrorStarTool();
    EXPECT_EQ(t.txt("Text_x").Text(), "0.21852");
    EXPECT_EQ(t.txt("Text_z").Text(), "0.7688");
    EXPECT_EQ(t.txt("txtV1").Text(), "14.5");
    const auto spot = m.spot(15, 10);
    EXPECT_NEAR(spot[0], 0.218523, 1e-6);
    EXPECT_NEAR(spot[1], 0.768803, 1e-6);
    // The mirror recovered from the handed-over spot: the bisector of the rays.
    const V toSpot = unit(0.21852 * m.u() + 0.7688 * m.v() - m.M());
    const V nn = unit(toSpot + sunDir(45, 15, 10));
    EXPECT_NEAR(deg(std::asin(nn.y)), 79.99991, 2e-5);
    EXPECT_NEAR(deg(std::atan2(-nn.x, nn.z)), 159.99976, 2e-4);
    const auto texts = t.texts();
    ASSERT_EQ(texts.size(), 28u); // two labels and 26 lines
    EXPECT_EQ(texts[0], " 13");
    EXPECT_EQ(texts[1], "14.5");
    EXPECT_EQ(texts[4], "Sundial plane");
    EXPECT_EQ(texts[14], "Small Cyan Star");
    EXPECT_EQ(texts[15], "xg, yg   0.21852  0.7688");
    EXPECT_EQ(t.chk("ckMirror").Value(), 0);
    MirrorRun q;
    q.model(45, 0, 0, 1, 160, 80);
    q.set("txtAO", -37.5);
    q.txt("txtV1").setText("9.123456");
    MirrorStarTool();
    EXPECT_EQ(q.texts()[0], " 9.5");
    EXPECT_EQ(q.texts()[1], "9.1235");
    EXPECT_EQ(q.txt("txtV1").Text(), "9.123456");
}

} // namespace
