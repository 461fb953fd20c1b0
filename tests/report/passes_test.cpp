// Day lengths, sun passes and the hand-over to the hour tables, against
// bisection and a scan of the sun over a vector model of the plane.
#include "Oracle.h"
#include "ReportFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
using namespace rt;
using oracle::deg;
using oracle::rad;

// "8h 34' 23 ''" in hours.
double hmsHours(const std::string& s) {
    int h = 0, m = 0, sec = 0;
    EXPECT_EQ(std::sscanf(s.c_str(), "%dh %d' %d ''", &h, &m, &sec), 3) << s;
    return h + m / 60.0 + sec / 3600.0;
}
// "7 42" in hours.
double hmHours(const std::string& s) {
    int h = 0, m = 0;
    EXPECT_EQ(std::sscanf(s.c_str(), "%d %d", &h, &m), 2) << s;
    return h + m / 60.0;
}

// The sun lines of one pass, from its "Sun's declination = " line on.
struct Pass {
    double delta = 0;
    std::string rise, set;
    std::vector<std::pair<std::string, std::string>> windows;
    std::string end; // the text that ended the passes, if any
};
std::vector<Pass> passes(const std::vector<Line>& lines) {
    std::vector<Pass> out;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& t = lines[k].text;
        if (t.rfind("Sun's declination = ", 0) == 0) {
            out.emplace_back();
            out.back().delta = std::strtod(t.c_str() + 20, nullptr);
        } else if (out.empty()) {
            continue;
        } else if (t.rfind("Sunrise at ", 0) == 0) {
            out.back().rise = t.substr(11);
        } else if (t.rfind("Sunset at ", 0) == 0) {
            out.back().set = t.substr(10);
        } else if (t.rfind("Sun on dial at ", 0) == 0) {
            out.back().windows.push_back({t.substr(15), ""});
        } else if (t.rfind("Sun off dial at ", 0) == 0) {
            out.back().windows.back().second = t.substr(16);
        } else if (t == "Sun off dial all the day " || t == "Sun down all day ") {
            out.back().end = t;
        }
    }
    return out;
}

// The report's clock times are apparent time rounded to 0.01 h and then cut
// to the minute (one minute below possible).
void expectClose(const std::string& printed, double hours) {
    const double got = hmHours(printed);
    EXPECT_GE(got - hours, -1.3 / 60 - 0.3 / 60) << printed << " vs " << hours;
    EXPECT_LE(got - hours, 0.3 / 60 + 0.3 / 60) << printed << " vs " << hours;
}

TEST(ReportDays, DayLengthsAgreeWithBisection) {
    for (double lat : {0.0, 45.0, 52.0, 60.0}) {
        SCOPED_TRACE(lat);
        ReportProgram p;
        p.place(lat, 0);
        p.run();
        const auto lines = p.data();
        const oracle::Dial sky(lat, 0, 0);
        const double shortest = -2 * oracle::riseHourAngle(sky, rad(-23.445)) * 12 / oracle::kPi;
        const double longest = -2 * oracle::riseHourAngle(sky, rad(23.445)) * 12 / oracle::kPi;
        const double s = hmsHours(after(lines, "Shortest day:    ")), l = hmsHours(after(lines, "Longest day:    "));
        EXPECT_LE(s, shortest + 1e-6);
        EXPECT_GE(s, shortest - 1.0 / 3600 - 1e-6);
        EXPECT_LE(l, longest + 1e-6);
        EXPECT_GE(l, longest - 1.0 / 3600 - 1e-6);
        EXPECT_EQ(lines[*find(lines, "Shortest day:    ")].color, RGB(255, 255, 255));
    }
    ReportProgram p;
    p.place(45, 0);
    p.run();
    auto lines = p.data();
    EXPECT_EQ(after(lines, "Shortest day:    "), "8h 34' 23 ''");
    EXPECT_EQ(after(lines, "Longest day:    "), "15h 25' 36 ''");
    p.place(0, 0);
    p.run();
    lines = p.data();
    EXPECT_EQ(after(lines, "Shortest day:    "), "12h 0' 0 ''");
    // Beyond the polar circle: the fixed texts.
    p.place(70, 0);
    p.run();
    lines = p.data();
    EXPECT_TRUE(find(lines, "Shortest day:   0 h "));
    EXPECT_TRUE(find(lines, "Longest day:   24 h "));
}

// The report's day uses the sun's centre on the geometric horizon. Almanac
// figures for the 2025 June solstice (python3-ephem): the geometric day at 45
// degrees, and the refracted upper-limb days.
TEST(ReportDays, SanityBandAgainstTheSky) {
    constexpr double kGeometricLongest45 = 15 + 25 / 60.0 + 38 / 3600.0;
    struct Refracted {
        double lat, hours;
    };
    constexpr Refracted kRefracted[] = {{0, 12 + 7.8 / 60},
                                        {45, 15 + 37 / 60.0 + 48 / 3600.0},
                                        {52, 16 + 44 / 60.0 + 56 / 3600.0},
                                        {60, 18 + 53 / 60.0 + 25 / 3600.0}};
    ReportProgram p;
    p.place(45, 0);
    p.run();
    EXPECT_NEAR(hmsHours(after(p.data(), "Longest day:    ")), kGeometricLongest45, 1.0 / 60);
    for (const auto& r : kRefracted) {
        SCOPED_TRACE(r.lat);
        p.place(r.lat, 0);
        p.run();
        const double day = hmsHours(after(p.data(), "Longest day:    "));
        EXPECT_GE((r.hours - day) * 60, 5);
        EXPECT_LE((r.hours - day) * 60, 30);
    }
    // 21 June 2025 at 45 N: the sun reaches the prime vertical (a south wall's
    // "on" time) at 7.712 h apparent solar time.
    p.place(45, 0);
    p.run();
    const auto ps = passes(p.data());
    ASSERT_FALSE(ps.empty());
    ASSERT_FALSE(ps[0].windows.empty());
    expectClose(ps[0].windows[0].first, 7.712);
}

TEST(ReportPasses, CountsAndCriticalLines) {
    struct Case {
        double D;
        std::vector<double> deltas;
    };
    // A south wall: the critical declination of the dial (34.24) exceeds |D|,
    // so the passes run for +23.445, then for plus and minus the critical
    // declination of the sun (0 here). A west wall: +23.445 and -23.445.
    const Case cases[] = {{0, {23.445, 0, 0}}, {90, {23.445, -23.445}}};
    for (const auto& c : cases) {
        ReportProgram p;
        p.place(45, c.D);
        p.run();
        const auto lines = p.data();
        const auto ps = passes(lines);
        ASSERT_EQ(ps.size(), c.deltas.size()) << c.D;
        for (size_t k = 0; k < ps.size(); ++k) EXPECT_NEAR(ps[k].delta, c.deltas[k], 1e-9);
        EXPECT_EQ(count(lines, "critical declination of the dial = "), c.deltas.size());
        EXPECT_EQ(after(lines, "critical declination of the dial = "), "\u00B134.24\u00B0");
        EXPECT_EQ(lines[*find(lines, "Sun's declination = ")].color, Palette16(11));
        EXPECT_EQ(lines[*find(lines, "critical declination of the dial = ")].color, Palette16(7));
    }
    ReportProgram p;
    p.place(45, 0);
    p.run();
    const auto lines = p.data();
    EXPECT_EQ(after(lines, "critical declination of the sun = "), "\u00B10\u00B0");
    EXPECT_EQ(after(lines, "critical reclination of the dial = "), "45\u00B0");
    EXPECT_EQ(after(lines, "substyle hour = "), "12");
}

// The windows in which the sun is above the horizon and in front of the plane,
// against a scan, over planes of every orientation and the solstices and equinox.
TEST(ReportPasses, SunOnDialWindowsAgreeWithAScan) {
    int checked = 0;
    for (double recl : {-30.0, 0.0, 30.0, 60.0}) {
        for (double D = -165; D <= 180; D += 15) {
            for (double delta : {23.445, 0.0, -23.445}) {
                SCOPED_TRACE(std::to_string(D) + " " + std::to_string(recl) + " " + std::to_string(delta));
                ReportProgram p;
                p.place(45, D, recl);
                p.chk("ckFunction").setValue(1);
                p.txt("txtLineofdeclination").setText(NumToText(delta));
                p.run(recl == 0 ? "mnuVertSph" : "mnuUni");
                const auto ps = passes(p.data());
                ASSERT_FALSE(ps.empty());
                const Pass& first = ps[0];
                const auto want = oracle::litWindows(oracle::Dial(45, D, recl), rad(delta));
                if (want.empty()) {
                    EXPECT_EQ(first.end, "Sun off dial all the day ");
                    EXPECT_TRUE(first.windows.empty());
                } else {
                    ASSERT_EQ(first.windows.size(), want.size());
                    for (size_t k = 0; k < want.size(); ++k) {
                        expectClose(first.windows[k].first, want[k].first);
                        expectClose(first.windows[k].second, want[k].second);
                    }
                }
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 288);
}

TEST(ReportPasses, Anchors) {
    struct Case {
        double D, recl, delta;
        std::string rise, set;
        std::vector<std::pair<std::string, std::string>> windows;
        std::string end;
    };
    const Case cases[] = {
        {0, 0, 23.445, "4 17", "19 42", {{"7 42", "16 17"}}, ""},
        // A north wall sees the sun twice in summer, and not at all in winter.
        {180, 0, 23.445, "4 17", "19 42", {{"4 17", "7 42"}, {"16 17", "19 42"}}, ""},
        {180, 0, -23.445, "7 42", "16 17", {}, "Sun off dial all the day "},
        // A flat plane facing north of west, tilted back: lit from sunrise to sunset.
        {165, 30, 23.445, "4 17", "19 42", {{"4 17", "19 42"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.D) + " " + std::to_string(c.delta));
        ReportProgram p;
        p.place(45, c.D, c.recl);
        p.chk("ckFunction").setValue(1);
        p.txt("txtLineofdeclination").setText(NumToText(c.delta));
        p.run(c.recl == 0 ? "mnuVertSph" : "mnuUni");
        const auto lines = p.data();
        const auto ps = passes(lines);
        ASSERT_FALSE(ps.empty());
        EXPECT_EQ(ps[0].rise, c.rise);
        EXPECT_EQ(ps[0].set, c.set);
        EXPECT_EQ(ps[0].windows, c.windows);
        EXPECT_EQ(ps[0].end, c.end);
        if (!c.end.empty()) {
            // The text ends the passes: nothing of the pass follows it.
            EXPECT_EQ(ps.size(), 1u);
            EXPECT_FALSE(find(lines, "substyle hour = "));
        }
    }
    // Wall 30 W at the summer solstice: on the wall 9.925 to 19.307 h.
    ReportProgram p;
    p.place(45, 30);
    p.run();
    const auto ps = passes(p.data());
    ASSERT_EQ(ps[0].windows.size(), 1u);
    expectClose(ps[0].windows[0].first, 9.925);
    expectClose(ps[0].windows[0].second, 19.307);
}

TEST(ReportPasses, SouthernLatitudeEndsAfterTheDayLengths) {
    ReportProgram p;
    p.place(-45, 0);
    p.chk("ckFunction").setValue(1);
    p.run();
    const auto lines = p.data();
    EXPECT_EQ(lines.back().text.rfind("Longest day:    ", 0), 0u);
    EXPECT_EQ(hmsHours(after(lines, "Longest day:    ")), hmsHours("15h 25' 36 ''"));
}

// At the pole (typed 90, a hair past the right angle through the stored pi)
// a sun north of the equator never sets and one south of it never rises, as a
// hair short of the pole.
TEST(ReportPasses, AtThePoleTheSunStaysUpOrDownAsBesideIt) {
    for (double D : {0.0, 30.0}) {
        std::vector<std::string> verdicts[2];
        for (int k = 0; k < 2; ++k) {
            ReportProgram p;
            p.place(k == 0 ? 90 : 89.9999, D);
            p.run();
            for (const Pass& ps : passes(p.data())) {
                const bool up = ps.rise.empty() && ps.end != "Sun down all day ";
                verdicts[k].push_back(ps.delta > 0 ? (up ? "up" : "not up") : (ps.end == "Sun down all day " ? "down" : "not down"));
            }
        }
        SCOPED_TRACE(D);
        ASSERT_FALSE(verdicts[1].empty());
        EXPECT_EQ(verdicts[0], verdicts[1]);
        EXPECT_EQ(verdicts[0].front(), "up");
    }
}

TEST(ReportPasses, TangentPlanesWhileNoPlaneDialWasUsed) {
    ReportProgram p;
    p.place(45, 20);
    p.txt("TxtRadius").setText("1");
    p.run("mnuCCs", 0);
    const auto lines = p.data();
    const size_t k = *find(lines, "Tangent lighted planes ");
    EXPECT_EQ(lines[k - 1].text, " ");
    // beta = asin(R / (L + R)) = 30 degrees.
    EXPECT_EQ(lines[k + 1].text, "A_m : -10");
    EXPECT_EQ(lines[k + 2].text, "A_s : 50");
    EXPECT_EQ(lines[k + 3].text, "Declination of the left limit plane:  80\u00B0");
    EXPECT_EQ(lines[k + 4].text, "Declination of the right limit plane:  -40\u00B0");
    EXPECT_FALSE(find(lines, "Sun's declination = "));
    EXPECT_EQ(k + 5, lines.size());
}

// A wall (or a cylinder's axis plane) facing north is typed 180, -180 or a
// hair either side: the tangent planes are the same planes, so their
// declinations print as the same numbers, each within (-180, 180].
TEST(ReportPasses, TangentPlanesOfAWallFacingNorth) {
    const double beta = deg(std::asin(1.0 / 3)); // R 1, L 2
    auto reduce = [](double a) { return a - 360 * std::ceil((a - 180) / 360); };
    for (const char* type : {"mnuMirror", "mnuCCs"})
        for (double D : {180.0, -180.0, 179.9999, 180.0001, -179.9999, 540.0, 170.0}) {
            SCOPED_TRACE(std::string(type) + " " + std::to_string(D));
            ReportProgram p;
            p.place(45, D);
            p.txt("TxtStilo").setText("2");
            p.txt("TxtRadius").setText("1");
            p.run(type, 0);
            const auto lines = p.data();
            const double want[] = {reduce(D - beta), reduce(D + beta), reduce(D - beta + 90),
                                   reduce(D + beta - 90)};
            const char* labels[] = {"A_m : ", "A_s : ", "Declination of the left limit plane:  ",
                                    "Declination of the right limit plane:  "};
            for (int k = 0; k < 4; ++k) {
                const double got = number(lines, labels[k]);
                EXPECT_GT(got, -180) << labels[k];
                EXPECT_LE(got, 180) << labels[k];
                // Two decimals; a value a hair past the half turn may round to either end.
                EXPECT_NEAR(std::remainder(got - want[k], 360.0), 0, 0.006) << labels[k];
                if (std::abs(std::abs(want[k]) - 180) > 0.01) {
                    EXPECT_NEAR(got, want[k], 0.006) << labels[k];
                }
            }
        }
}

TEST(ReportHandOver, TablesFollowOnlyForAnUprightPlaneDialWithF) {
    struct Case {
        const char* type;
        double recl;
        int f;
        int16_t flag;
        bool tables;
    };
    const Case cases[] = {
        {"mnuVertSph", 0, 1, 1, true},  {"mnuVertSph", 0, 0, 1, false}, {"mnuCCs", 0, 1, 1, true},
        {"mnuCCs", 0, 1, 0, false},     {"mnuUni", 30, 1, 1, false},
        // A reclination left in the hidden box of a vertical dial changes
        // nothing: the dial stands upright and has its tables.
        {"mnuVertSph", 30, 1, 1, true}, {"mnuCCs", 90, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.recl) + " " + std::to_string(c.f));
        ReportProgram p;
        p.place(45, 10, c.recl);
        p.chk("ckFunction").setValue(c.f);
        p.run(c.type, c.flag);
        const auto lines = p.data();
        EXPECT_EQ(bool(find(lines, "HA-AO-AH")), c.tables);
        if (c.recl != 0 && std::string(c.type) != "mnuUni") {
            EXPECT_FALSE(find(lines, "Vertical equivalent dial :"));
            EXPECT_EQ(after(lines, "Reclination "), "0\u00B0");
        }
    }
}

// The first pass's verdict: its windows, or the text that ended the passes.
std::string verdict(const Pass& pass) {
    std::string v = pass.end;
    for (const auto& [from, to] : pass.windows) v += from + "-" + to + " ";
    return v;
}

// A plane facing straight down (reclination exactly -90, typed also as 270)
// never sees a sun above the horizon; one facing straight up sees it all day.
// The exact value answers as the oracle and as a plane 1e-4 degrees either side.
TEST(ReportPasses, PlaneFacingStraightDownOrUp) {
    // The diagram at latitude 23.5495, D -180, reclination -90, summer solstice.
    {
        ReportProgram p;
        p.place(23.5495, -180, -90);
        p.run("mnuDia");
        const auto ps = passes(p.data());
        ASSERT_FALSE(ps.empty());
        EXPECT_EQ(ps[0].end, "Sun off dial all the day ");
        EXPECT_TRUE(ps[0].windows.empty());
    }
    int compared = 0;
    for (double lat : {23.5495, 45.0, 5.0}) {
        for (double D : {-180.0, 0.0, 37.0}) {
            for (double recl : {-90.0, 270.0, 90.0}) {
                for (double delta : {23.445, 0.0, -23.445}) {
                    auto firstPass = [&](double r) {
                        ReportProgram p;
                        p.place(lat, D, r);
                        p.chk("ckFunction").setValue(1);
                        p.txt("txtLineofdeclination").setText(NumToText(delta));
                        p.run("mnuDia");
                        const auto ps = passes(p.data());
                        return ps.empty() ? Pass{} : ps[0];
                    };
                    const std::string what = std::to_string(lat) + " " + std::to_string(D) + " " +
                                             std::to_string(recl) + " " + std::to_string(delta);
                    SCOPED_TRACE(what);
                    const Pass exact = firstPass(recl);
                    const auto want = oracle::litWindows(oracle::Dial(lat, D, recl), rad(delta));
                    if (want.empty()) {
                        EXPECT_EQ(exact.end, "Sun off dial all the day ") << verdict(exact);
                        EXPECT_TRUE(exact.windows.empty());
                    } else {
                        ASSERT_EQ(exact.windows.size(), want.size());
                        for (size_t k = 0; k < want.size(); ++k) {
                            expectClose(exact.windows[k].first, want[k].first);
                            expectClose(exact.windows[k].second, want[k].second);
                        }
                    }
                    const std::string below = verdict(firstPass(recl - 1e-4)), above = verdict(firstPass(recl + 1e-4));
                    EXPECT_TRUE(verdict(exact) == below || verdict(exact) == above)
                        << verdict(exact) << " | " << below << " | " << above;
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 81);
}

// Numbers of the report read as numbers: a latitude within [-90, 90], an
// angle worked out from the typed one without the noise of its arithmetic.
TEST(ReportPlaneData, AnglesPrintAsTheyRead) {
    {
        // At the equator a south wall is the equator's plane: its style points
        // at the south pole, as a declination 1e-4 degrees away nearly says.
        ReportProgram p;
        p.place(0, 0);
        p.run();
        const auto lines = p.data();
        EXPECT_EQ(after(lines, "Latitude f0  "), "-90\u00B0");
        EXPECT_EQ(after(lines, "Style elevation  "), "-90\u00B0");
        ReportProgram q;
        q.place(0, 1e-4);
        q.run();
        const auto near = q.data();
        EXPECT_NEAR(number(near, "Latitude f0  "), -90, 1e-3);
        EXPECT_NEAR(number(near, "Style elevation  "), -90, 1e-3);
    }
    {
        // 90 - 89.243 is 0.757000000000005 in binary arithmetic.
        ReportProgram p;
        p.place(45, 10, 89.243, 15.18925, 1);
        p.run("mnuUni");
        const auto lines = p.data();
        EXPECT_EQ(after(lines, "Reclination "), "89.243\u00B0");
        EXPECT_EQ(after(lines, "Inclination "), "0.757\u00B0");
        EXPECT_EQ(after(lines, "longitude correction:    "), "0.757 m");
        EXPECT_EQ(after(lines, "height of the style  =  "), "<missing>");
    }
    {
        ReportProgram p;
        p.place(23.757, 10, 90);
        p.run("mnuUni");
        EXPECT_EQ(after(p.data(), "height of the style  =  "), "23.757\u00B0");
    }
}
} // namespace

// A north wall on the equator holds the polar style square to it: the sun is
// on it all day while north of the equator and never while south of it, and
// its substyle points up (180 degrees), as on the walls just north.
TEST(ReportPasses, NorthWallOnTheEquator) {
    for (double D : {180.0, -180.0, 540.0}) {
        for (double delta : {16.0, -16.0}) {
            SCOPED_TRACE(std::to_string(D) + " " + std::to_string(delta));
            ReportProgram p;
            p.place(0, D);
            p.chk("ckFunction").setValue(1);
            p.txt("txtLineofdeclination").setText(NumToText(delta));
            p.run("mnuVertSph");
            const auto lines = p.data();
            EXPECT_EQ(after(lines, "Substyle distance  : "), "180°");
            EXPECT_EQ(after(lines, "substyle hour angle : "), "180°");
            const auto ps = passes(lines);
            ASSERT_FALSE(ps.empty());
            const auto want = oracle::litWindows(oracle::Dial(0, 180, 0), rad(delta));
            if (want.empty()) {
                EXPECT_EQ(ps[0].end, "Sun off dial all the day ");
                EXPECT_TRUE(ps[0].windows.empty());
            } else {
                ASSERT_EQ(ps[0].windows.size(), want.size());
                for (size_t k = 0; k < want.size(); ++k) {
                    expectClose(ps[0].windows[k].first, want[k].first);
                    expectClose(ps[0].windows[k].second, want[k].second);
                }
            }
        }
    }
}

// A plane turned by a half turn a hair off the meridian on the equator: its
// normal lies on the horizon a hair from the pole, at an hour angle of
// -+90 degrees exactly (the stored pi's sine of the half turn once moved it
// by 0.0135 degrees).
TEST(ReportPlaneData, HalfTurnedPlaneOffTheMeridianOnTheEquator) {
    for (double D : {1e-4, -1e-4, 180.0001}) {
        for (double recl : {180.0, -180.0}) {
            if (D == 180.0001 && recl < 0) continue;
            SCOPED_TRACE(NumToText(D) + " " + NumToText(recl));
            ReportProgram p;
            p.place(0, D, D == 180.0001 ? 0 : recl);
            p.run("mnuUni");
            const auto lines = p.data();
            const oracle::Dial dial(0, D, D == 180.0001 ? 0 : recl);
            const double H = deg(dial.hourAngle(dial.plane.n));
            EXPECT_NEAR(std::fabs(H), 90, 1e-7);
            EXPECT_NEAR(number(lines, "substyle hour angle : "), H, 1e-5);
            EXPECT_NEAR(number(lines, "substyle hour = "), 12 + H / 15, 1e-6);
        }
    }
}
