// The reflection dial's driver order, its data panel, the light-spot marker's
// printout, the hour numerals and the solstice reports.
#include "mirror_support.h"

#include "common/Colors.h"
#include "glyphs/Glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mt;

namespace {

struct CommaLocale {
    CommaLocale() { setLocaleDecimalSeparator(','); }
    ~CommaLocale() { setLocaleDecimalSeparator('.'); }
};

TEST(MirrorDriver, FamiliesRunInTheirOrderAndEveryRunMarksReportsAndWritesThePanel) {
    MirrorRun t;
    t.model(45.7438, -14.57, 0, 0.5, 0, 90, -7.6438, -1);
    t.frame(-1.5, 1.5, 2.5, -0.3);
    t.set("TxtInizio", 6), t.set("TxtFine", 18);
    t.tick({"chkOreAstronomiche", "ckRomani", "ckArabi", "Ck_DayLightCurves", "ck_Equinoziale"});
    DrawMirrorDial();
    const daZire& z = *t.zire;
    // Layers in the order of their first line.
    std::vector<std::string> order;
    for (const auto& r : z.LineRecords()) {
        std::string name = z.layerName(r.layer);
        if (name == "Line") name = r.Color == Palette16(13) ? "star" : "numeral";
        if (order.empty() || order.back() != name) order.push_back(name);
    }
    const std::vector<std::string> want = {"oreastro", "numeral", "soltices", "+-20.15\u00b0", "+-11.47\u00b0", "eq",
                                           "star"};
    EXPECT_EQ(order, want);
    EXPECT_EQ(t.count('B'), 0u); // the frame box is clear
    // Both numeral boxes: the Roman numerals twice, no Arabic digit, no orange line.
    size_t numeralStrokes = 0;
    for (const auto& r : z.LineRecords()) numeralStrokes += z.layerName(r.layer) == "Line" && r.Color == Palette16(7);
    MirrorRun once;
    once.model(45.7438, -14.57, 0, 0.5, 0, 90, -7.6438, -1);
    once.frame(-1.5, 1.5, 2.5, -0.3);
    once.set("TxtInizio", 6), once.set("TxtFine", 18);
    once.tick({"ckRomani"});
    DrawMirrorDial();
    size_t single = 0;
    for (const auto& r : once.zire->LineRecords())
        single += once.zire->layerName(r.layer) == "Line" && r.Color == Palette16(7);
    EXPECT_GT(single, 20u);
    EXPECT_EQ(numeralStrokes, 2 * single);
    EXPECT_TRUE(t.lines("23.445").empty());
    // Nothing ticked: "G", the marker, the data panel and both reports.
    MirrorRun bare;
    bare.model(45, 0, 0, 1, 0, 0);
    bare.chk("ckFrame").setValue(0);
    DrawMirrorDial();
    const auto texts = bare.texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "G");
    EXPECT_EQ(bare.zire->LineRecords().size(), 10u); // the star
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sundial plane"), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "fi = 45\u00b0"), 2);
    // The frame only while its box is ticked (the bare panel has no handler clearing it).
    MirrorRun framed;
    framed.model(45, 0, 0, 1, 0, 0);
    framed.chk("ckFrame").setValue(1);
    DrawMirrorDial();
    EXPECT_EQ(framed.count('B'), 1u);
    EXPECT_EQ(framed.zire->DrawKinds()[0], 'B');
}

// The orange chosen line comes with the curves only while no numeral box is
// ticked: the numerals sit on that declination instead.
TEST(MirrorDriver, ChosenLineOnlyWithoutNumerals) {
    for (auto [boxes, drawn] : {std::pair{std::vector<const char*>{"Ck_DayLightCurves"}, true},
                                {std::vector<const char*>{"Ck_DayLightCurves", "ckArabi"}, false},
                                {std::vector<const char*>{"Ck_DayLightCurves", "ckRomani"}, false},
                                {std::vector<const char*>{"Ck_DayLightCurves", "ckRomani", "ckArabi"}, false}}) {
        SCOPED_TRACE(boxes.size() == 2 ? boxes[1] : std::to_string(boxes.size()) + " boxes");
        MirrorRun t;
        t.model(45.7438, -14.57, 0, 0.5, 0, 90, -7.6438, -1);
        t.frame(-1.5, 1.5, 2.5, -0.3);
        t.set("TxtInizio", 6), t.set("TxtFine", 18);
        t.set("txtLineofdeclination", 20);
        for (const char* b : boxes) t.chk(b).setValue(1);
        DrawMirrorDial();
        const auto chosen = t.lines("20");
        EXPECT_EQ(!chosen.empty(), drawn);
        for (const auto& s : chosen) EXPECT_EQ(s.color, RGB(255, 127, 39));
        EXPECT_FALSE(t.lines("soltices").empty()); // the curves themselves are drawn
    }
}

TEST(MirrorDriver, LaterFamiliesFollowTheMarkerInTheirOrder) {
    MirrorRun t;
    t.model(45.7438, -14.57, 0, 0.5, 0, 90, -7.6438, -1);
    t.frame(-1.5, 1.5, 2.5, -0.3);
    t.tick({"ck_Equinoziale", "ck_Orizzonte", "ck_Triangolo", "ck_Lemniscate", "CheckL", "ck_Sustilare",
            "ck_Italiche", "ck_babiloniche", "ckTemp"});
    DrawMirrorDial();
    const daZire& z = *t.zire;
    std::vector<std::string> order;
    for (const auto& r : z.LineRecords()) {
        const std::string name = z.layerName(r.layer);
        if (name == "Line") continue; // the marks' strokes
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    }
    const std::vector<std::string> want = {"eq",         "Horizon",     "limite", "ortostilo", "10cm", "lemniscata",
                                           "lemniscates", "orasus", "Ita",    "Bab",       "Temp"};
    EXPECT_EQ(order, want);
}

TEST(MirrorDriver, DataPanelShowsTheTypedValuesWhileTheBoxesGetZero) {
    CommaLocale comma;
    MirrorRun t;
    t.model(45.5, -14.57, -90, 0.5, 12.5, 0, -7.25, -1);
    t.form.opt("OptHorizontal").setValue(true);
    DrawMirrorDial();
    EXPECT_EQ(t.txt("txtDecl").Text(), "0");
    EXPECT_EQ(t.txt("txtmirror_dec").Text(), "0");
    const auto texts = t.texts();
    auto it = std::find(texts.begin(), texts.end(), "lat 45,5 \u00b0");
    ASSERT_NE(it, texts.end());
    const std::vector<std::string> got(it - 2, it + 10);
    const std::vector<std::string> want = {"",
                                           "Sundial plane",
                                           "lat 45,5 \u00b0",
                                           "lon -7,25 \u00b0",
                                           "d   -14,57 \u00b0",
                                           "dial inclination   -90 \u00b0",
                                           "gn  0,5",
                                           "Mirror plane",
                                           "md   12,5 \u00b0",
                                           "mirror inclination   90 \u00b0",
                                           "mirror coordinates",
                                           "x0, y0, z0   0  -0,5  0"};
    EXPECT_EQ(got, want);
}

TEST(MirrorMarker, PrintsTheSpotItsTimeAndTheAnglesBetweenThePlanes) {
    CommaLocale comma;
    MirrorRun t;
    const Model m = t.model(45, 0, 0, 1, 0, 30);
    t.set("txtAO", 22.5), t.set("txtDelta", 10);
    MarkMirrorSpot();
    const auto texts = t.texts();
    ASSERT_EQ(texts.size(), 19u);
    EXPECT_EQ(texts[0], " 13.5");
    const auto spot = m.spot(22.5, 10);
    const auto star = t.lines("Line");
    ASSERT_EQ(star.size(), 10u);
    // The star's point at 0 degrees lies one 25th of the mirror distance east of the spot.
    EXPECT_NEAR(star[7].x2 - 0.04, spot[0], 1e-6);
    EXPECT_NEAR(star[7].y2, spot[1], 1e-6);
    EXPECT_EQ(texts[2], "Sundial plane");
    EXPECT_EQ(texts[3], "HA, Delta   22,5 \u00b0  10 \u00b0");
    EXPECT_EQ(texts[4], "Sundial time  13.5");
    EXPECT_EQ(texts[6], "Angle between planes 150 \u00b0");
    EXPECT_EQ(texts[7], "Angle between planes 30 \u00b0");
    EXPECT_EQ(texts[8], "Angle between inclinations 30 \u00b0");
    EXPECT_EQ(texts[9], "nx   0");
    EXPECT_EQ(texts[10], "ny   0,5");
    EXPECT_EQ(t.zire->TextRecords()[0].X1, t.zire->LineRecords()[7].X2 - 0.04);
    // Parallel planes: the angles read -180 and 0.
    MirrorRun p;
    p.model(45, 0, 0, 1, 0, 0);
    MarkMirrorSpot();
    EXPECT_EQ(p.texts()[6], "Angle between planes -180 \u00b0");
    EXPECT_EQ(p.texts()[7], "Angle between planes 0 \u00b0");
    for (auto [ao, label] : {std::pair{"0", " 12"}, {"-60", " 8"}}) {
        MirrorRun q;
        q.model(45, 0, 0, 1, 0, 30);
        q.txt("txtAO").setText(ao);
        MarkMirrorSpot();
        EXPECT_EQ(q.texts()[0], label);
    }
}

TEST(MirrorMarker, IgnoresStandardTimeAndClearsTheStarToolsBox) {
    MirrorRun a, b;
    for (MirrorRun* r : {&a, &b}) {
        r->model(45, 0, 0, 1, 0, 90, 10, 0);
        r->set("txtAO", 0);
    }
    b.tick({"ck_Etna"});
    int clicks = 0;
    b.chk("ckMirror").setValue(1);
    b.chk("ckMirror").Click = [&] { ++clicks; };
    MarkMirrorSpot();
    a.zire.swap(b.zire);
    MarkMirrorSpot();
    a.zire.swap(b.zire);
    EXPECT_EQ(b.chk("ckMirror").Value(), 0);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(a.lines("Line").size(), 10u);
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(a.lines("Line")[k].x1, b.lines("Line")[k].x1);
}

// The numerals along the chosen declination, replayed from the vector model.
TEST(MirrorNumerals, OneNumeralPerHourInsideTheFrameOfTheKindTicked) {
    struct Case {
        const char* box;
        double first, last;
    };
    for (const Case c : {Case{"ckRomani", 6, 18}, Case{"ckArabi", 6, 18}, Case{"ckArabi", 0, 26.5}}) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.first));
        MirrorRun t;
        const Model m = t.model(45, 10, 0, 1, 0, 90);
        t.frame(-5, 5, 6, -1);
        t.set("TxtInizio", c.first), t.set("TxtFine", c.last);
        t.set("txtLineofdeclination", 20);
        t.tick({c.box});
        DrawMirrorHourNumerals();
        MirrorRun e;
        e.model(45, 10, 0, 1, 0, 90);
        int drawn = 0;
        std::vector<double> hours;
        for (double H = (c.first - 12) * 15; H <= (c.last - 12) * 15; H += 15) {
            const auto p = m.spot(H, 20);
            if (!(-5 < p[0] && p[0] < 5 && -1 < p[1] && p[1] < 6)) continue;
            double n = 12 + H / 15;
            if (n > 12) n -= 12;
            double x = p[0], y = p[1];
            if (std::string(c.box) == "ckRomani")
                DrawRomanNumeral(x, y, kPi / 2, int(n), 1);
            else
                ArabicNumber(x, y, 90, n, n >= 10 && n <= 12 ? 2 : 1);
            ++drawn;
            hours.push_back(n);
        }
        EXPECT_GE(drawn, 8);
        // Hours before 1 and after 24 are passed on as they are.
        if (c.first == 0) {
            EXPECT_EQ(hours.front(), 0);
            EXPECT_GE(hours.back(), 13);
        }
        const auto& got = t.zire->LineRecords();
        const auto& want = e.zire->LineRecords();
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].X1, want[k].X1, 1e-7);
            EXPECT_NEAR(got[k].Y2, want[k].Y2, 1e-7);
            EXPECT_EQ(got[k].Color, want[k].Color);
        }
    }
}

// On and off times by bisection on the definitions: the sun above the
// horizon and in front of the mirror.
double crossing(double lat, double decl, const V& n, double a, double b) {
    auto lit = [&](double hours) {
        const V s = sunDir(lat, (hours - 12) * 15, decl);
        return s.y > 0 && dot(s, n) > 0;
    };
    const bool start = lit(a);
    for (int k = 0; k < 60; ++k) {
        const double mid = (a + b) / 2;
        (lit(mid) == start ? a : b) = mid;
    }
    return a;
}

std::vector<std::string> verdicts(const std::vector<std::string>& block) {
    auto it = std::find_if(block.begin(), block.end(), [](const std::string& s) { return s.rfind("Sun's", 0) == 0; });
    return it == block.end() ? std::vector<std::string>{} : std::vector<std::string>(it + 1, block.end());
}

// At a pole (typed 90 or -90, a hair past the right angle through the stored
// pi) the summer sun stays up and the winter sun down, as a hair short of it.
TEST(MirrorReports, AtAPoleTheSolsticeSunsAreTheNeighbours) {
    for (double pole : {90.0, -90.0}) {
        std::vector<std::string> firsts[2];
        for (int k = 0; k < 2; ++k) {
            const double lat = k == 0 ? pole : pole * (1 - 1e-6);
            SCOPED_TRACE(lat);
            MirrorRun t;
            t.model(lat, 0, 0, 1, 0, 0);
            dial().gLatRad = lat * dial().gPi / 180;
            MirrorSolsticeReports();
            const auto all = t.texts();
            const auto second = std::find(all.begin() + 1, all.end(), "");
            ASSERT_NE(second, all.end());
            const auto june = verdicts({all.begin(), second}), december = verdicts({second, all.end()});
            ASSERT_FALSE(june.empty());
            ASSERT_FALSE(december.empty());
            firsts[k] = {june.front(), december.front()};
        }
        EXPECT_EQ(firsts[0], firsts[1]);
        // June's sun (+23.445) circles the north pole's sky and never the south's.
        EXPECT_EQ(firsts[0], (std::vector<std::string>{pole > 0 ? "Sun up all day" : "Sun down all day",
                                                       pole > 0 ? "Sun down all day" : "Sun up all day"}));
    }
}

TEST(MirrorReports, SolsticeBlocksStateTheSunOnTheDial) {
    struct Case {
        double lat, d, i;
        std::vector<std::string> june, december;
    };
    const Case cases[] = {
        {45, 0, 0, {"Sunrise at 4 17", "Sunset at 19 42", "Sun on dial at 7 42", "Sun off dial at 16 17"},
         {"Sunrise at 7 42", "Sunset at 16 17", "Sun on dial at 7 42", "Sun off dial at 16 17"}},
        {45, 30, 20, {"Sunrise at 4 17", "Sunset at 19 42", "Sun on dial at 8 34", "Sun off dial at 19 23"}, {}},
        {45, -40, 60, {}, {"Sunrise at 7 42", "Sunset at 16 17", "Sun on dial at 7 42", "Sun off dial at 16 3"}},
        {70, 0, 0, {"Sun up all day", "Sun on dial at 6 36", "Sun off dial at 17 23"}, {"Sun down all day"}},
        {0, 0, 0, {"Sunrise at 6 0", "Sunset at 18 0", "Sun off dial all the day"},
         {"Sunrise at 6 0", "Sunset at 18 0", "Sun on dial at 6 0", "Sun off dial at 18 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat + c.d / 1000 + c.i / 1e6);
        MirrorRun t;
        t.model(c.lat, 0, 0, 1, c.d, c.i);
        dial().gLatRad = c.lat * dial().gPi / 180;
        MirrorSolsticeReports();
        const auto all = t.texts();
        const auto second = std::find(all.begin() + 1, all.end(), "");
        ASSERT_NE(second, all.end());
        const std::vector<std::string> june(all.begin(), second), december(second, all.end());
        if (!c.june.empty()) {
            EXPECT_EQ(verdicts(june), c.june);
        }
        if (!c.december.empty()) {
            EXPECT_EQ(verdicts(december), c.december);
        }
        EXPECT_EQ(june[1], "fi = " + NumToText(c.lat) + "\u00b0");
        EXPECT_EQ(december.back() == "Sun down all day", c.lat == 70);
    }
    // The equator's vertical south mirror faces the south pole: f0 is -90.
    MirrorRun t;
    t.model(0, 0, 0, 1, 0, 0);
    dial().gLatRad = 0;
    MirrorSolsticeReports();
    EXPECT_EQ(t.texts()[4], "f0 = -90\u00b0");
    EXPECT_EQ(dial().gScratchAngle, 90);
}

TEST(MirrorReports, OnDialTimesAgreeWithTheDefinitions) {
    struct Case {
        double lat, d, i, decl;
        const char *on, *off;
    };
    const Case cases[] = {{45, 0, 0, 23.445, "Sun on dial at ", "Sun off dial at "},
                          {45, 30, 20, 23.445, "Sun on dial at ", "Sun off dial at "},
                          {45, -40, 60, -23.445, "Sun on dial at ", "Sun off dial at "}};
    for (const Case& c : cases) {
        MirrorRun t;
        t.model(c.lat, 0, 0, 1, c.d, c.i);
        dial().gLatRad = c.lat * dial().gPi / 180;
        MirrorSolsticeReports();
        const auto all = t.texts();
        const auto second = std::find(all.begin() + 1, all.end(), "");
        const auto block = c.decl > 0 ? verdicts({all.begin(), second}) : verdicts({second, all.end()});
        ASSERT_GE(block.size(), 4u);
        auto hours = [](const std::string& s, const char* label) {
            const std::string rest = s.substr(std::string(label).size());
            return std::stod(rest) + std::stod(rest.substr(rest.find(' '))) / 60;
        };
        const V n = normal(c.d, c.i);
        const double noon = 12;
        const double on = crossing(c.lat, c.decl, n, 0.001, noon), off = crossing(c.lat, c.decl, n, noon, 23.999);
        EXPECT_NEAR(hours(block[2], c.on), on, 0.03);
        EXPECT_NEAR(hours(block[3], c.off), off, 0.03);
    }
}

// A mirror facing north, its normal near the lower meridian, opens its
// window around midnight: a June sun stands before it in the morning and
// again in the evening. Both parts are stated, whichever midnight the
// window is counted from (a hair either side of the half turn).
TEST(MirrorReports, AWindowAroundMidnightGivesTheMorningAndTheEvening) {
    const double lat = 25.681, decl = 23.445;
    for (const double d : {180.0, 179.9999, -179.9999, 175.0, -170.0}) {
        SCOPED_TRACE(d);
        MirrorRun t;
        t.model(lat, 0, 0, 1, d, 0);
        dial().gLatRad = lat * dial().gPi / 180;
        MirrorSolsticeReports();
        const auto all = t.texts();
        const auto second = std::find(all.begin() + 1, all.end(), "");
        const auto june = verdicts({all.begin(), second});
        ASSERT_EQ(june.size(), 6u) << ::testing::PrintToString(june);
        auto hours = [](const std::string& s, const char* label) {
            EXPECT_EQ(s.rfind(label, 0), 0u) << s;
            const std::string rest = s.substr(std::string(label).size());
            return std::stod(rest) + std::stod(rest.substr(rest.find(' '))) / 60;
        };
        const V n = normal(d, 0);
        const double sunrise = hours(june[0], "Sunrise at "), sunset = hours(june[1], "Sunset at ");
        EXPECT_NEAR(hours(june[2], "Sun on dial at "), sunrise, 0.02);
        EXPECT_NEAR(hours(june[3], "Sun off dial at "), crossing(lat, decl, n, 6, 12), 0.03);
        EXPECT_NEAR(hours(june[4], "Sun on dial at "), crossing(lat, decl, n, 12, 18.5), 0.03);
        EXPECT_NEAR(hours(june[5], "Sun off dial at "), sunset, 0.02);
        // In December the window closes long before sunrise: off all day,
        // as the sun model finds it at every minute of the day.
        const auto december = verdicts({second, all.end()});
        ASSERT_EQ(december.size(), 3u) << ::testing::PrintToString(december);
        EXPECT_EQ(december[2], "Sun off dial all the day");
        for (double h = 0; h < 24; h += 1.0 / 60) {
            const V s = sunDir(lat, (h - 12) * 15, -decl);
            EXPECT_FALSE(s.y > 0 && dot(s, n) > 0) << h;
        }
    }
}

// A mirror declined exactly 0 or 180 degrees has its normal in the meridian,
// at the hour angle 0 or 180 as the normal leans towards or beyond the pole.
// The reports' m0 and the substyle hour take it from the normal's components;
// the oracle is the hour angle of the normal built here with its westward
// component exactly 0. The verdicts agree with a minute-by-minute scan of the
// definitions (the sun above the horizon and in front of the mirror) where
// the lit minutes form one stretch: the report names one window, and a
// window across midnight that the day meets at both ends is not named.
TEST(MirrorReports, NormalInTheMeridianTakesItsHourAngleFromItsComponents) {
    struct Case {
        const char* what;
        double lat, D, r, L, d, i, lon, zone;
        bool etna;
    };
    const Case cases[] = {
        // Its normal 0.7 degrees from the south pole: in June the sun never
        // faces the mirror, in December it does all day.
        {"normal beyond the pole, reclined wall, standard time", 45.8514, -159.126, -62.953, 1.777, 0, -46.574, 5.4972,
         0, true},
        {"facing south, normal beyond the pole", 45, 0, 0, 1, 0, -80, 0, 0, false},
        {"facing north, normal beyond the pole", 45, 0, 0, 1, 180, -80, 0, 0, false},
        {"facing north, normal below the pole", 45.8514, 0, 0, 1, 180, 60, 0, 0, false},
        {"facing -180, normal below the pole", 45, 0, 0, 1, -180, 60, 0, 0, false},
        {"facing south, normal towards the equator", 45, 0, 0, 1, 0, 20, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MirrorRun t;
        t.model(c.lat, c.D, c.r, c.L, c.d, c.i, c.lon, c.zone);
        t.frame(-5, 5, 5, -5);
        t.tick({"ck_Sustilare"});
        if (c.etna) t.tick({"ck_Etna"});
        DrawMirrorDial();

        // Towards the equator's upper meridian point; the westward part is 0.
        const double p = rad(c.lat), i = rad(c.i), south = std::cos(rad(c.d)) > 0 ? 1 : -1;
        const double want = deg(std::atan2(0.0, std::cos(p) * std::sin(i) + std::sin(p) * south * std::cos(i)));
        const auto texts = t.texts();
        // 12 + want / 15 hours, on the dial's clock of 1 to 12 h.
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Substyle hour = 12h  0"), texts.end());
        int blocks = 0;
        for (const std::string& s : texts) {
            if (s.rfind("m0 = ", 0) != 0) continue;
            ++blocks;
            EXPECT_NEAR(std::stod(s.substr(5)), want, 1e-4) << s;
        }
        EXPECT_EQ(blocks, 2);

        for (const double decl : {23.445, -23.445}) {
            SCOPED_TRACE(decl);
            double on = -1, off = -1;
            int stretches = 0;
            bool was = false;
            for (int m = 0; m < 24 * 60; ++m) {
                const double h = m / 60.0;
                const V s = sunDir(c.lat, (h - 12) * 15, decl);
                const bool lit = s.y > 0 && dot(s, normal(c.d, c.i)) > 0;
                if (lit && !was) ++stretches, on = h;
                if (lit) off = h;
                was = lit;
            }
            std::vector<std::string> block;
            const auto head = std::find(texts.begin(), texts.end(), "Sun's declination = " + NumToText(decl) + "\u00b0");
            ASSERT_NE(head, texts.end());
            block.assign(head + 1, std::find(head + 1, texts.end(), ""));
            ASSERT_GE(block.size(), 3u);
            if (stretches == 0) {
                EXPECT_EQ(block[2], "Sun off dial all the day") << ::testing::PrintToString(block);
            } else if (stretches == 1) {
                ASSERT_EQ(block.size(), 4u) << ::testing::PrintToString(block);
                auto hours = [](const std::string& s, const char* label) {
                    EXPECT_EQ(s.rfind(label, 0), 0u) << s;
                    const std::string rest = s.substr(std::string(label).size());
                    return std::stod(rest) + std::stod(rest.substr(rest.find(' '))) / 60;
                };
                EXPECT_NEAR(hours(block[2], "Sun on dial at "), on, 0.03);
                EXPECT_NEAR(hours(block[3], "Sun off dial at "), off, 0.03);
            }
        }
    }
}

// A mirror whose normal points exactly at a celestial pole: the sun is in
// front of it all day on the pole's side of the equator and never on the
// other. Oracle: the sign of s . n, minute by minute, with the normal from
// plain vector maths; the verdicts equal those of the inclination 1e-4
// degrees either side, and f0, the normal's declination, lies in [-90, 90].
TEST(MirrorReports, NormalAtACelestialPoleAnswersAsItsNeighbours) {
    struct Case {
        double lat, D, r, d, i;
    };
    const Case cases[] = {{45, 0, 0, 180, 45},   {45, 30, 20, 180, 45}, {40, 0, 0, 180, 40}, {30, -50, 60, 180, 30},
                          {60, 0, 90, 180, 60},  {0, 0, 0, 180, 0},     {0, 0, 0, -180, 0},  {-45, 0, 0, 0, 45},
                          {-30, 120, -40, 0, 30}};
    auto hours = [](const std::string& s, const char* label) {
        EXPECT_EQ(s.rfind(label, 0), 0u) << s;
        const std::string rest = s.substr(std::min(s.size(), std::string(label).size()));
        return std::stod(rest) + std::stod(rest.substr(rest.find(' '))) / 60;
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> exact;
        for (const double e : {0.0, -1e-4, 1e-4}) {
            const double i = c.i + e;
            SCOPED_TRACE(::testing::Message() << "lat " << c.lat << " d " << c.d << " i " << i);
            MirrorRun t;
            t.model(c.lat, c.D, c.r, 1, c.d, i);
            dial().gLatRad = c.lat * dial().gPi / 180;
            MirrorSolsticeReports();
            const auto all = t.texts();
            const auto second = std::find(all.begin() + 1, all.end(), "");
            ASSERT_NE(second, all.end());
            const std::vector<std::string> blocks[] = {{all.begin(), second}, {second, all.end()}};
            const V n = normal(c.d, i);
            const double want = deg(std::asin(n.y * std::sin(rad(c.lat)) - n.z * std::cos(rad(c.lat))));
            for (int b = 0; b < 2; ++b) {
                const double decl = b == 0 ? 23.445 : -23.445;
                SCOPED_TRACE(decl);
                ASSERT_GE(blocks[b].size(), 6u);
                const std::string f0 = blocks[b][4];
                ASSERT_EQ(f0.rfind("f0 = ", 0), 0u) << f0;
                EXPECT_NEAR(std::stod(f0.substr(5)), want, 1e-3) << f0;
                int lit = 0;
                double on = -1, off = -1;
                for (int m = 0; m < 24 * 60; ++m) {
                    const V s = sunDir(c.lat, (m / 60.0 - 12) * 15, decl);
                    if (s.y > 0 && dot(s, n) > 0) {
                        if (!lit++) on = m / 60.0;
                        off = m / 60.0;
                    }
                }
                const auto v = verdicts(blocks[b]);
                ASSERT_GE(v.size(), 3u) << ::testing::PrintToString(v);
                if (lit == 0) {
                    EXPECT_EQ(v[2], "Sun off dial all the day") << ::testing::PrintToString(v);
                } else {
                    ASSERT_EQ(v.size(), 4u) << ::testing::PrintToString(v);
                    EXPECT_NEAR(hours(v[2], "Sun on dial at "), on, 0.03);
                    EXPECT_NEAR(hours(v[3], "Sun off dial at "), off, 0.03);
                }
                if (e == 0) exact.push_back(v);
                else EXPECT_EQ(verdicts(blocks[b]), exact[b]);
            }
        }
    }
}

// Off the meridian the normal's hour angle takes its quadrant from the signs
// of its westward and meridian parts, and stays in (-180, 180]. The oracle is
// the hour angle of the normal vector itself: its westward component against
// its component towards the equator's upper meridian point.
TEST(MirrorReports, NormalOffTheMeridianKeepsItsQuadrant) {
    const double lat = 45;
    // Facing south and leaning down, beyond the pole (about +-140.8 degrees);
    // facing north and leaning up, towards the equator (about +-39.2 degrees).
    const struct {
        double d, i;
    } cases[] = {{30, -60}, {-30, -60}, {150, 60}, {-150, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << ", i " << c.i);
        MirrorRun t;
        t.model(lat, 0, 0, 1, c.d, c.i);
        t.frame(-5, 5, 5, -5);
        DrawMirrorDial();
        const V n = normal(c.d, c.i), west = {-1, 0, 0},
                equator = {0, std::cos(rad(lat)), std::sin(rad(lat))};
        const double want = deg(std::atan2(dot(n, west), dot(n, equator)));
        int blocks = 0;
        for (const std::string& s : t.texts()) {
            if (s.rfind("m0 = ", 0) != 0) continue;
            ++blocks;
            const double m0 = std::stod(s.substr(5));
            EXPECT_GT(m0, -180) << s;
            EXPECT_LE(m0, 180) << s;
            EXPECT_NEAR(m0, want, 1e-4) << s;
        }
        EXPECT_EQ(blocks, 2);
    }
}
} // namespace
