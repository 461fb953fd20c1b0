// Typed values of the reflection dial that sit exactly on a special place: a
// mirror whose normal points at a celestial pole, a level mirror. Each draws
// and prints as the values a hair either side do, judged by vector optics.
#include "mirror_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace mt;

namespace {

constexpr double kTolDeg = 5.7e-5; // 1e-6 rad
constexpr double kHair = 1e-4;     // degrees either side of the exact value

// A mirror declined 180 and inclined by the latitude on a wall at latitude
// lat: its normal points at the north celestial pole.
struct PoleCase {
    const char* what;
    double lat, D;
};
const PoleCase kPoleCases[] = {{"latitude 45, south wall", 45, 0}, {"latitude 49.421, wall declined 41.9", 49.421, 41.9}};

// The angle between the mirror's normal and the celestial pole, degrees.
double offPole(const Model& m) {
    const V pole = sunDir(m.lat, 0, 90);
    return std::acos(std::clamp(dot(m.n(), pole), -1.0, 1.0)) * 180 / std::numbers::pi;
}

TEST(MirrorNormalAtThePole, SubstyleHourLineIsTheNoonLineAsBesideThePole) {
    for (const PoleCase& c : kPoleCases) {
        std::vector<size_t> counts;
        for (double hair : {-kHair, 0.0, kHair}) {
            SCOPED_TRACE(std::string(c.what) + ", inclination off the latitude by " + std::to_string(hair));
            MirrorRun t;
            const Model m = t.model(c.lat, c.D, 0, 1, 180, c.lat + hair);
            if (hair == 0) {
                EXPECT_LT(offPole(m), 1e-5);
            }
            t.frame(-4, 4, 4, -4);
            t.tick({"ck_Sustilare"});
            DrawMirrorDial();
            const auto segs = t.lines("orasus");
            counts.push_back(segs.size());
            // Every drawn spot is the reflection of a noon sun (or its
            // opposite, the sun at midnight with the declination turned).
            int bad = 0;
            for (const Seg& s : segs)
                for (auto [x, y] : {std::pair{s.x1, s.y1}, {s.x2, s.y2}}) {
                    const auto suns = m.suns(x, y);
                    bad += !(angleGap(suns[0].hourAngle, 0) < kTolDeg || angleGap(suns[1].hourAngle, 180) < kTolDeg);
                }
            EXPECT_EQ(bad, 0);
            const auto texts = t.texts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Substyle hour = 12h  0"), texts.end());
        }
        EXPECT_GT(counts[1], 1000u);
        for (size_t side : {counts[0], counts[2]}) EXPECT_LE(std::max(side, counts[1]) - std::min(side, counts[1]), 1u);
    }
}

// The reflected horizon: the horizontal plane through the mirror turned by the
// mirror, met with the wall. With the normal at the pole it is the meridian's
// normal plane: parallel to a south wall, so it meets it nowhere and nothing is
// drawn near the dial; a declining wall meets it in an upright line.
TEST(MirrorNormalAtThePole, HorizonIsWhereTheReflectedHorizonMeetsTheWall) {
    for (const PoleCase& c : kPoleCases) {
        for (double hair : {-kHair, 0.0, kHair}) {
            SCOPED_TRACE(std::string(c.what) + ", latitude off by " + std::to_string(hair));
            MirrorRun t;
            Model m = t.model(c.lat + hair, c.D, 0, 1, 180, c.lat);
            const V up{0, 1, 0};
            const V zr = 2 * dot(m.n(), up) * m.n() - up; // the reflected horizon plane's normal
            // That plane in dial coordinates: a x + b y = k.
            const double a = dot(zr, m.u()), b = dot(zr, m.v()), k = dot(zr, m.M());
            t.frame(-4, 4, 4, -4);
            t.tick({"ck_Orizzonte"});
            DrawMirrorDial();
            const auto segs = t.lines("Horizon");
            if (std::hypot(a, b) < 1e-5) {
                for (const Seg& s : segs) EXPECT_GT(std::min(std::hypot(s.x1, s.y1), std::hypot(s.x2, s.y2)), 1e6);
                for (const auto& r : t.zire->ShapeRecords())
                    if (r.Kind == 'C') {
                    EXPECT_GT(std::hypot(r.X1, r.Y1), 1e6) << "a horizon mark on the dial";
                }
                continue;
            }
            ASSERT_EQ(segs.size(), 1u);
            const Seg& s = segs[0];
            EXPECT_GT(std::hypot(s.x2 - s.x1, s.y2 - s.y1), 7.9); // across the frame
            for (auto [x, y] : {std::pair{s.x1, s.y1}, {s.x2, s.y2}})
                EXPECT_NEAR((a * x + b * y - k) / std::hypot(a, b), 0, 1e-6);
        }
    }
}

// The angle between the inclinations, cos r cos i + sin r sin i cos(D - d),
// still turns with d on a level mirror (i = 90): there it is sin r cos(D - d).
double inclinationAngle(const std::vector<std::string>& texts) {
    const std::string lead = "Angle between inclinations ";
    for (std::string s : texts)
        if (s.rfind(lead, 0) == 0) {
            std::replace(s.begin(), s.end(), ',', '.');
            return std::stod(s.substr(lead.size()));
        }
    ADD_FAILURE() << "no angle between the inclinations";
    return 0;
}

TEST(MirrorLevel, AngleBetweenInclinationsTakesTheTypedDeclination) {
    const double D = 100.24, r = 38.15, d = 20;
    const double want = std::acos(std::sin(rad(r)) * std::cos(rad(D - d))) * 180 / std::numbers::pi;
    for (double i : {90 - kHair, 90.0, 90 + kHair}) {
        SCOPED_TRACE(i);
        MirrorRun t;
        t.model(45, D, r, 1, d, i);
        DrawMirrorDial();
        if (i == 90) {
            EXPECT_EQ(t.txt("txtmirror_dec").Text(), "0"); // a level mirror has no declination
        }
        EXPECT_NEAR(inclinationAngle(t.texts()), want, 1e-3);
    }
}

} // namespace

namespace {

// The construction's dotted side from G to the mirror's pole (where the line
// of the mirror's normal through its centre meets the plane) stands upright
// when the pole lies straight above or below G: it is still dotted all along.
struct UprightCase {
    const char* what;
    double lat, D, r, L, d, i;
    double hairBox; // 0: the hair moves d, 1: i
};
const UprightCase kUpright[] = {
    // (On an upright wall the construction stops at the limit line and the
    // bars, as on a wall facing due south.)
    {"mirror declined 180 on a reclined south wall", 45, 0, 10, 1, 180, 50, 0},
    {"mirror declined -180 on a reclined south wall", 45, 0, 10, 1, -180, 50, 0},
    {"mirror facing down on a reclined east wall", 9.47, -90, 30.34, 1.21, 0, -90, 1},
};

TEST(MirrorConstructionUpright, SideFromGToThePoleIsDottedEveryMillimetre) {
    for (const UprightCase& c : kUpright)
        for (double hair : {-kHair, 0.0, kHair}) {
            SCOPED_TRACE(std::string(c.what) + ", off by " + std::to_string(hair));
            MirrorRun t;
            const double d = c.d + (c.hairBox == 0 ? hair : 0), i = c.i + (c.hairBox == 1 ? hair : 0);
            Model m = t.model(c.lat, c.D, c.r, c.L, d, i);
            if (std::fabs(i) == 90) m.d = 0; // a level mirror's declination box reads 0
            t.frame(-4, 4, 4, -4);
            t.tick({"ck_Triangolo"});
            DrawMirrorDial();
            const V N = m.N(), n = m.n(), M = m.M();
            const V P = M + (-dot(M, N) / dot(n, N)) * n;
            const double up = dot(P, m.u()), vp = dot(P, m.v());
            ASSERT_LT(std::fabs(up), 1e-3);
            ASSERT_GT(std::fabs(vp), 0.5);
            std::vector<double> along; // ordinates of the dots on G - pole
            for (const auto& p : t.zire->PointRecords()) {
                const double x = p.X1, y = -p.Y1;
                if (std::fabs(x - up * y / vp) < 1e-6 && y * vp >= -1e-9 && std::fabs(y) <= std::fabs(vp) + 1e-9)
                    along.push_back(std::fabs(y));
            }
            std::sort(along.begin(), along.end());
            ASSERT_GT(along.size(), 2u);
            EXPECT_LT(along.front(), 1.001e-3);
            EXPECT_GT(along.back(), std::fabs(vp) - 1.001e-3);
            for (size_t k = 1; k < along.size(); ++k) EXPECT_LT(along[k] - along[k - 1], 1.001e-3);
        }
}

} // namespace

namespace {

// The limit line is the trace of the mirror's plane on the dial plane: the
// points x u + y v of the plane with n . (P - M) = 0. Drawn in the square
// frame +-h, every end of its segments lies on that line, and the segments
// cover its chord across the frame but for a step at each edge. Returns how
// many segments there are.
size_t expectLimitLineIsTheTrace(const MirrorRun& t, const Model& m, double h) {
    const V n = m.n();
    const double a = dot(n, m.u()), b = dot(n, m.v()), k = dot(n, m.M()), w = std::hypot(a, b);
    // The line as p0 + s e, clipped to the frame (Liang-Barsky).
    const double p0[2] = {k * a / (w * w), k * b / (w * w)}, e[2] = {-b / w, a / w};
    double s0 = -1e300, s1 = 1e300;
    for (int c = 0; c < 2; ++c) {
        if (e[c] == 0) {
            EXPECT_LT(std::fabs(p0[c]), h) << "the trace misses the frame";
            continue;
        }
        const double sa = (-h - p0[c]) / e[c], sb = (h - p0[c]) / e[c];
        s0 = std::max(s0, std::min(sa, sb)), s1 = std::min(s1, std::max(sa, sb));
    }
    EXPECT_LT(s0, s1 - 1) << "the trace crosses the frame over a metre at least";
    std::vector<std::pair<double, double>> cover;
    const auto segs = t.lines("limite");
    for (const Seg& g : segs) {
        for (auto [x, y] : {std::pair{g.x1, g.y1}, {g.x2, g.y2}}) EXPECT_NEAR((a * x + b * y - k) / w, 0, 1e-6);
        auto along = [&](double x, double y) { return (x - p0[0]) * e[0] + (y - p0[1]) * e[1] - s0; };
        cover.push_back(std::minmax(along(g.x1, g.y1), along(g.x2, g.y2)));
    }
    if (cover.empty()) {
        ADD_FAILURE() << "no limit line";
        return 0;
    }
    std::sort(cover.begin(), cover.end());
    double reached = cover.front().first;
    EXPECT_LT(reached, 1e-3);
    for (const auto& [from, to] : cover) {
        EXPECT_LE(from, reached + 1e-9) << "a gap in the limit line";
        reached = std::max(reached, to);
    }
    EXPECT_GT(reached, s1 - s0 - 1e-3);
    return segs.size();
}

// On a wall facing north it crosses the frame from side to side, as on every wall.
TEST(MirrorConstructionTrace, LimitLineCrossesTheFrameOnAWallFacingNorth) {
    for (double D : {179.9999, 180.0, -179.9999, 179.99}) {
        SCOPED_TRACE(D);
        MirrorRun t;
        const Model m = t.model(45, D, 0, 1, 20, 50);
        t.frame(-4, 4, 4, -4);
        t.tick({"ck_Triangolo"});
        DrawMirrorDial();
        expectLimitLineIsTheTrace(t, m, 4);
    }
}

// A mirror typed upright and declined exactly 180 stands level with a plane of
// constant Z, so the trace keeps one Z all along (the stored pi leaves it
// moving 1e9 m along the plane a metre of Z); on a plane facing east or
// reclined past the vertical it crosses the frame all the same, as the
// mirror and the plane a hair off each way draw it, and in as many steps.
struct TraceCase {
    const char* what;
    double lat, D, r, d, i;
    int hairBox; // the value moved a hair: 0 D, 1 d, 2 i
};
const TraceCase kLevelTraces[] = {
    {"plane facing east reclined past the nadir, mirror facing north", 0, -90, -127.8687, 180, 0, 0},
    {"the same, the mirror moved", 0, -90, -127.8687, 180, 0, 1},
    {"the same, the mirror tilted", 0, -90, -127.8687, 180, 0, 2},
    {"plane reclined past the zenith, mirror facing north", -9.8157, 51.1203, 114.1928, 180, 0, 1},
    {"wall reclined, mirror facing north", 40.4434, 50.139, -84.3903, 180, 0, 1},
    // Upright and facing due south the mirror keeps one Z exactly: the trace
    // has no step in Z at all, yet crosses the frame as a hair beside it.
    {"plane reclined under the horizon, mirror facing south", 0, -4.1713, -49.7439, 0, 0, 1},
    {"the same, the mirror tilted", 0, -4.1713, -49.7439, 0, 0, 2},
    {"plane turned past the vertical, mirror facing south", 19.0099, 151.4954, 165.5274, 0, 0, 1},
    {"plane reclined towards the nadir, mirror tilted", -13.9249, 174.377, -153.8541, 0, 0, 2},
    // Tilted a hair on a plane facing north (sin 180 of the stored pi, 4e-10)
    // q is 1e-15: X taken from Z would lose millimetres.
    {"plane facing north reclined, mirror facing south tilted", 0, -180, 49.0821, 0, 0, 2},
};

TEST(MirrorConstructionTrace, LimitLineOfAMirrorLevelWithAPlaneOfConstantZCrossesTheFrame) {
    for (const TraceCase& c : kLevelTraces) {
        std::vector<size_t> counts;
        for (double hair : {-kHair, 0.0, kHair}) {
            SCOPED_TRACE(std::string(c.what) + ", off by " + std::to_string(hair));
            MirrorRun t;
            const Model m = t.model(c.lat, c.D + (c.hairBox == 0 ? hair : 0), c.r, 1, c.d + (c.hairBox == 1 ? hair : 0),
                                    c.i + (c.hairBox == 2 ? hair : 0));
            t.frame(-4, 4, 4, -4);
            t.tick({"ck_Triangolo"});
            DrawMirrorDial();
            counts.push_back(expectLimitLineIsTheTrace(t, m, 4));
            // The bars at the frame's foot come with the trace.
            EXPECT_EQ(t.lines("10cm").size(), 1u);
            EXPECT_EQ(t.lines("ortostilo").size(), 2u);
        }
        for (size_t side : {counts[0], counts[2]}) EXPECT_LE(std::max(side, counts[1]) - std::min(side, counts[1]), 1u);
    }
}

// An upright mirror on an upright wall meets it in a vertical line: drawn up
// the frame with the bars, and no pole, as the mirror tilted a hair either
// way draws it and as every upright wall stops.
TEST(MirrorConstructionTrace, UprightMirrorOnAnUprightWallDrawsItsVerticalTraceAndStops) {
    const struct {
        double lat, D, d;
    } walls[] = {{-19.5303, -87.1426, 0}, {58.7905, 111.5964, 180}, {45, 30, 50}};
    for (const auto& w : walls) {
        std::vector<size_t> counts;
        for (double hair : {-kHair, 0.0, kHair}) {
            SCOPED_TRACE("D " + std::to_string(w.D) + ", mirror tilted " + std::to_string(hair));
            MirrorRun t;
            const Model m = t.model(w.lat, w.D, 0, 1, w.d, hair);
            t.frame(-4, 4, 4, -4);
            t.tick({"ck_Triangolo"});
            DrawMirrorDial();
            counts.push_back(expectLimitLineIsTheTrace(t, m, 4));
            EXPECT_EQ(t.lines("10cm").size(), 1u);
            EXPECT_EQ(t.lines("ortostilo").size(), 1u);
            EXPECT_TRUE(t.lines("mirrorordinate").empty());
            EXPECT_TRUE(t.zire->PointRecords().empty()) << "the triangle to the pole is drawn";
        }
        for (size_t side : {counts[0], counts[2]}) EXPECT_LE(std::max(side, counts[1]) - std::min(side, counts[1]), 1u);
    }
}

// A mirror declined as the plane (sin d = sin D: the same declination, or
// its supplement) meets it all the same: the construction is drawn whole, as
// the mirror or the plane turned a hair either way draws it. The commonest
// set-up, a mirror and a wall both facing due south, comes first.
TEST(MirrorConstructionTrace, MirrorDeclinedAsThePlaneDrawsItsConstructionAsBesideIt) {
    const TraceCase cases[] = {
        {"wall and mirror facing due south", 40, 0, 0, 0, 40, 1},
        {"wall and mirror facing due south, the wall moved", 40, 0, 0, 0, 40, 0},
        {"plane reclined, both facing due south", 40, 0, 30, 0, 40, 1},
        {"plane reclined, both facing due south, the plane moved", 40, 0, 30, 0, 40, 0},
        {"wall and mirror declined 30", 45, 30, 0, 30, 20, 1},
        {"plane reclined forward, mirror declined to the supplement", 45, 30, -25, 150, 10, 1},
        {"plane facing north reclined, mirror facing north", 45, 180, 20, 180, 50, 0},
    };
    for (const TraceCase& c : cases) {
        std::vector<std::map<std::string, size_t>> counts;
        for (double hair : {-kHair, 0.0, kHair}) {
            SCOPED_TRACE(std::string(c.what) + ", off by " + std::to_string(hair));
            MirrorRun t;
            const Model m = t.model(c.lat, c.D + (c.hairBox == 0 ? hair : 0), c.r, 1, c.d + (c.hairBox == 1 ? hair : 0),
                                    c.i);
            t.frame(-8, 8, 8, -8);
            t.tick({"ck_Triangolo"});
            DrawMirrorDial();
            expectLimitLineIsTheTrace(t, m, 8);
            EXPECT_EQ(t.lines("10cm").size(), 1u);
            std::map<std::string, size_t> n;
            for (const char* layer : {"ortostilo", "mirrorordinate"}) n[layer] = t.lines(layer).size();
            n["circles"] = t.zire->ShapeRecords().size();
            n["texts"] = t.texts().size();
            counts.push_back(n);
        }
        // The bars, and on a reclined plane the pole, the folded triangle, the
        // mirror ordinate and the listing, as on either side.
        EXPECT_EQ(counts[1], counts[0]) << c.what;
        EXPECT_EQ(counts[1], counts[2]) << c.what;
        EXPECT_GE(counts[1]["ortostilo"], 1u) << c.what;
    }
}

// A mirror parallel to the plane meets it nowhere: no limit line, the bars
// as beside it.
TEST(MirrorConstructionTrace, MirrorParallelToThePlaneHasNoTrace) {
    for (double hair : {-kHair, 0.0, kHair}) {
        SCOPED_TRACE(hair);
        MirrorRun t;
        t.model(40, 0, 0, 1, hair, 0);
        t.frame(-2.5, 2.5, 2.5, -2.5);
        t.tick({"ck_Triangolo"});
        DrawMirrorDial();
        EXPECT_TRUE(t.lines("limite").empty());
        EXPECT_EQ(t.lines("10cm").size(), 1u);
        EXPECT_EQ(t.lines("ortostilo").size(), 1u);
    }
}

} // namespace

namespace {

// An east wall turned over (reclined 180, facing west) with a mirror whose
// normal is nearly parallel to it: the mirror's pole, where the normal's line
// meets the plane, runs off to one side of G or to the other as the wall
// turns by a hair either way, and the folded mirror centre F, a right angle
// from G - pole, turns over with it. Both sides are the fold the vector model
// gives; the turned wall typed exactly 180 or -180 is one plane.
TEST(MirrorConstructionTurnedWall, FoldedCentreFollowsThePoleThroughInfinity) {
    std::vector<std::array<double, 2>> folds;
    for (double Z : {179.9999, -179.9999, 180.0, -180.0}) {
        SCOPED_TRACE(Z);
        MirrorRun t;
        const double Zrun = Z == -180 ? 180 : Z; // Run reduces the tilt into (-180, 180]
        const Model m = t.model(30, -90, Zrun, 1, 0, 70);
        t.frame(-4, 4, 4, -4);
        t.tick({"ck_Triangolo"});
        DrawMirrorDial();
        std::array<double, 2> F{0, 0};
        for (const Seg& s : t.lines("ortostilo"))
            if (s.x2 == 0 && s.y2 == 0) F = {s.x1, s.y1};
        EXPECT_NEAR(std::hypot(F[0], F[1]), 1, 1e-9);
        folds.push_back(F);
        if (std::fabs(Z) == 180) continue; // the normal lies in the plane: no pole of its own
        const V N = m.N(), n = m.n(), M = m.M();
        const V P = M + (-dot(M, N) / dot(n, N)) * n;
        const double up = dot(P, m.u()), vp = dot(P, m.v()), w = std::hypot(up, vp);
        EXPECT_GT(w, 1e5);
        // M turned a right angle about the axis G -> pole into the plane.
        EXPECT_NEAR(F[0], vp / w, 1e-6);
        EXPECT_NEAR(F[1], -up / w, 1e-6);
    }
    EXPECT_NEAR(folds[0][0], -folds[1][0], 1e-6);
    EXPECT_NEAR(folds[0][1], -folds[1][1], 1e-6);
    EXPECT_EQ(folds[2], folds[3]);
    // Exactly turned, the normal lies in the plane: the fold is one of the two.
    auto gap = [&](size_t a, size_t b) { return std::hypot(folds[a][0] - folds[b][0], folds[a][1] - folds[b][1]); };
    EXPECT_LT(std::min(gap(2, 0), gap(2, 1)), 1e-6);
}

} // namespace

namespace {

// On the equator a vertical mirror's normal lies in the horizon, which is
// there the hour circle of 6 h: the hour angle of the substyle's line is a
// quarter turn, east or west, as the latitudes a hair north take it (the
// sign of tan d). The line runs up the solstices' declinations from the
// southern one at that hour angle; the other quarter turn traces the same
// hour circle from the northern solstice, its spots half a step off and its
// end at the frame elsewhere.
TEST(MirrorEquator, SubstyleHourLineOfAVerticalMirrorIsTheOneAHairNorth) {
    struct Case {
        double D, r, d;
    } cases[] = {{-123.9539, -16.6272, 127.6118}, {-123.9539, -16.6272, -127.6118}, {20, 10, 40}, {20, 10, -40}};
    for (const Case& c : cases) {
        const double northHour = (std::sin(rad(c.d)) > 0 ? 1 : -1) * (std::cos(rad(c.d)) > 0 ? 1 : -1) * 90;
        std::vector<size_t> counts;
        for (double lat : {0.0, kHair}) {
            SCOPED_TRACE(::testing::Message() << "D " << c.D << " r " << c.r << " md " << c.d << " latitude " << lat);
            MirrorRun t;
            const Model m = t.model(lat, c.D, c.r, 1, c.d, 0);
            t.frame(-4, 4, 4, -4);
            t.tick({"ck_Sustilare"});
            DrawMirrorDial();
            const auto segs = t.lines("orasus");
            counts.push_back(segs.size());
            if (lat != 0) continue;
            ASSERT_GT(segs.size(), 100u);
            // Each spot is the reflection of the sun at that hour angle and
            // at a declination of the line's steps, -23.445 + 0.02 k (or of
            // its opposite, the hour angle turned a half turn and the
            // declination negated).
            int bad = 0;
            for (const Seg& s : segs)
                for (auto [x, y] : {std::pair{s.x1, s.y1}, {s.x2, s.y2}}) {
                    const auto suns = m.suns(x, y);
                    const sungeo::SunPlace& sun = angleGap(suns[0].hourAngle, northHour) < 1 ? suns[0] : suns[1];
                    const double step = (sun.declination + 23.445) / 0.02;
                    bad += !(angleGap(sun.hourAngle, northHour) < kTolDeg && std::fabs(step - std::round(step)) < 1e-4);
                }
            EXPECT_EQ(bad, 0);
        }
        EXPECT_LE(std::max(counts[0], counts[1]) - std::min(counts[0], counts[1]), 1u);
    }
}

} // namespace
