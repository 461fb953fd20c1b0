// Almucantars, azimuth lines, Asr and Qibla lines on vertical and horizontal
// planes, checked by turning every drawn point back into the sun's direction.
#include "engines/vertical/Vertical.h"
#include "plane_run_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

using namespace planerun;

namespace {

struct PlaneCase {
    double lat, decl, L, recl; // recl 0: the vertical dial type; 90: a horizontal flat dial
};

void setUp(VerticalRun& p, const PlaneCase& c) {
    p.place(c.lat, c.decl, c.L);
    if (c.recl != 0) p.flat(c.recl);
}

// The end points of the segments, with the sun that casts each. A segment runs
// from the newer point back to the previous one; only the newer end has passed
// every test when the family keeps the previous point whatever it was.
template <class F>
void forEachEnd(const VerticalRun& p, const char* layer, const PlaneCase& c, F&& f, bool newerOnly = false) {
    const Plane plane(c.recl == 90 ? 0 : c.decl, c.recl);
    for (const Seg& s : p.lines(layer)) {
        f(s.x1, s.y1, sunPlace(plane.towardsSun(s.x1, s.y1, c.L), c.lat));
        if (!newerOnly) f(s.x2, s.y2, sunPlace(plane.towardsSun(s.x2, s.y2, c.L), c.lat));
    }
}

TEST(Almucantars, PointsLieOnCirclesOfEqualAltitude) {
    for (const PlaneCase c :
         {PlaneCase{45, -14.57, 0.2, 0}, PlaneCase{45, 0, 0.2, 90}, PlaneCase{30, 50, 0.3, 0}}) {
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " decl " << c.decl << " recl " << c.recl);
        VerticalRun p;
        setUp(p, c);
        Almucantars();
        std::set<int> altitudes;
        forEachEnd(p, "almucantarat", c, [&](double x, double y, const SunPlace& sun) {
            EXPECT_LT(offMultiple(sun.altitude, 10), 1e-6);
            altitudes.insert(int(std::lround(sun.altitude)));
            if (c.recl == 0) { // on a wall: y^2 = tan^2 h (L^2 + x^2)
                const double t = std::tan(rad(std::lround(sun.altitude)));
                EXPECT_NEAR(y * y, t * t * (c.L * c.L + x * x), 1e-8 * (1 + y * y));
            }
        });
        const int top = c.lat == 45 ? 60 : 80;
        std::set<int> expected;
        for (int h = 10; h <= top; h += 10) expected.insert(h);
        if (c.lat == 30 && c.recl == 0) continue; // a declining wall misses some altitudes inside the frame
        EXPECT_EQ(altitudes, expected);
    }
}

TEST(Almucantars, ColourLayerAndGates) {
    VerticalRun p;
    p.place(45, 0, 0.2);
    Almucantars();
    const auto segs = p.lines("almucantarat");
    ASSERT_FALSE(segs.empty());
    EXPECT_EQ(segs[0].color, Colore(7));
    for (const Seg& s : segs) EXPECT_LT(std::hypot(s.x1 - s.x2, s.y1 - s.y2), 0.01);

    // A panel reclination of 90 under the vertical dial type: a wall facing south.
    VerticalRun q;
    q.place(45, 30, 0.2);
    dial().gReclination = 90;
    Almucantars();
    EXPECT_EQ(dial().gDeclRad, 0);
    EXPECT_EQ(q.lines("almucantarat").size(), segs.size());

    for (const char* def : {"0", "-3", ""}) {
        VerticalRun r;
        r.place(45, 0, 0.2);
        r.txt("txt_Definition").setText(def);
        Almucantars();
        EXPECT_TRUE(r.zire->LineRecords().empty()) << def;
    }
}

TEST(AzimuthLines, PointsLieOnVerticalsOfTheirAzimuth) {
    // Every drawn point is the shadow of a real sun: the direction from the
    // point through the tip stands above the horizon (it is in front of the
    // plane by construction) at the line's azimuth or the opposite one, whose
    // shadow line on the plane is the same. On the wall turned away from the
    // morning sun such opposite suns draw whole lines.
    for (const PlaneCase c :
         {PlaneCase{45, 60, 1, 0}, PlaneCase{45, -14.57, 0.2, 0}, PlaneCase{40, 0, 0.2, 90}}) {
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " decl " << c.decl << " recl " << c.recl);
        VerticalRun p;
        setUp(p, c);
        p.chk("ckAz").setValue(1);
        AzimuthLines();
        std::set<int> azimuths;
        forEachEnd(
            p, "azimut", c,
            [&](double x, double, const SunPlace& sun) {
                EXPECT_GT(sun.altitude, -1e-9); // 0 where the line is cut at the horizon
                EXPECT_LT(offMultiple(sun.azimuth, 15), 1e-6);
                const double A = 15.0 * std::lround(sun.azimuth / 15);
                azimuths.insert(int(A));
                if (c.recl == 0) {
                    EXPECT_NEAR(x, c.L * std::tan(rad(A - c.decl)), 1e-7 * (1 + std::abs(x)));
                }
            },
            true);
        EXPECT_GE(azimuths.size(), 5u);
        if (!p.zire->LineRecords().empty()) {
            EXPECT_EQ(p.zire->LineRecords()[0].Color, Colore(6));
        }
    }
}

TEST(AzimuthLines, TheOppositeSunsLineIsDrawnWhole) {
    // At latitude 45 on a wall declining 40 west the line of azimuth -75 is
    // cast on summer evenings by the sun at azimuth 105: x = L tan(-115 deg)
    // from about y = -0.158 up to the horizon.
    VerticalRun p;
    p.place(45, 40, 0.2);
    p.chk("ckAz").setValue(1);
    AzimuthLines();
    const double x = 0.2 * std::tan(rad(-115));
    EXPECT_NEAR(x, 0.428901, 1e-6);
    double top = -1, bottom = 0;
    for (const Seg& s : p.lines("azimut"))
        if (std::abs(s.x1 - x) < 1e-9 && std::abs(s.x2 - x) < 1e-9) {
            top = std::max({top, s.y1, s.y2});
            bottom = std::min({bottom, s.y1, s.y2});
        }
    EXPECT_NEAR(bottom, -0.158, 0.002);
    EXPECT_NEAR(top, -0.001, 0.002);
}

// Every drawn azimuth segment lies inside the frame and is the shadow of a real
// sun: both ends and the middle are cast by a sun above the horizon, within the
// solstices, and both ends lie on the shadow line of one multiple of 15 degrees
// of azimuth (the vertical plane through the tip at that azimuth, which also
// holds the opposite one). The line is judged by distance rather than by the
// azimuth itself, which is ill-conditioned near the point under the zenith.
void expectRealAzimuthSegments(VerticalRun& p, const PlaneCase& c, size_t& drawn) {
    const double x1 = Val(p.txt("x1txt").Text()), x2 = Val(p.txt("x2txt").Text());
    const double y1 = Val(p.txt("y1txt").Text()), y2 = Val(p.txt("y2txt").Text());
    const Plane plane(std::abs(c.recl) == 90 ? 0 : c.decl, std::abs(c.recl) == 90 ? 90 : c.recl);
    const Vec tip = mul(c.L, plane.n);
    for (const Seg& s : p.lines("azimut")) {
        ++drawn;
        long line[2] = {0, 0};
        const double xs[3] = {s.x1, s.x2, (s.x1 + s.x2) / 2}, ys[3] = {s.y1, s.y2, (s.y1 + s.y2) / 2};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "point (" << xs[k] << ", " << ys[k] << ")");
            EXPECT_TRUE(x1 - 1e-9 <= xs[k] && xs[k] <= x2 + 1e-9 && y2 - 1e-9 <= ys[k] && ys[k] <= y1 + 1e-9);
            const SunPlace sun = sunPlace(plane.towardsSun(xs[k], ys[k], c.L), c.lat);
            EXPECT_GT(sun.altitude, -1e-7);
            EXPECT_LT(std::abs(sun.declination), 23.445 + 1e-3);
            if (k == 2) continue;
            line[k] = std::lround(sun.azimuth / 15);
            const double A = rad(15.0 * line[k]);
            const Vec fromTip = add(add(mul(xs[k], plane.x), mul(ys[k], plane.y)), mul(-1, tip));
            EXPECT_LT(std::abs(dot(fromTip, Vec{-std::sin(A), std::cos(A), 0})), 1e-9 * (1 + norm(fromTip)));
        }
        EXPECT_EQ((line[0] - line[1]) % 12, 0) << line[0] << " " << line[1];
    }
}

TEST(AzimuthLines, SegmentsAreCutAtTheFrame) {
    // Near the equator the sun due west stands 82.5 and 87.9 degrees high on
    // two successive days of the sweep; their shadows fall 1.80 and 6.58 m
    // below the foot, and the frame ends 2.067 m below it. The line of
    // azimuth 90 runs down to the frame's edge and no further.
    const PlaneCase c{6.2991, 48.636, 0.178, 0};
    VerticalRun p;
    setUp(p, c);
    p.frame(-1.481, 1.184, 0.104, -2.067);
    p.chk("ckAz").setValue(1);
    AzimuthLines();
    size_t drawn = 0;
    expectRealAzimuthSegments(p, c, drawn);
    const double x = 0.178 * std::tan(rad(90 - 48.636));
    EXPECT_NEAR(x, 0.1567, 1e-4);
    double bottom = 0;
    size_t onTheLine = 0;
    for (const Seg& s : p.lines("azimut"))
        if (std::abs(s.x1 - x) < 1e-6 && std::abs(s.x2 - x) < 1e-6) {
            ++onTheLine;
            bottom = std::min({bottom, s.y1, s.y2});
        }
    EXPECT_GT(onTheLine, 10u);
    EXPECT_NEAR(bottom, -2.067, 1e-12);
}

TEST(AzimuthLines, LinesPassingTheZenithRunToTheFrame) {
    // At latitude 10 the sun of each azimuth from -75 to 75 passes the zenith
    // between two days of the sweep: its shadow on the wall runs down to
    // infinity there (the last shadows before lie 40 to 300 m below the foot),
    // so each line reaches the bottom of the frame, however tall, with no
    // segment across the gap from the last shadow to the next one.
    for (const double bottom : {-3.0, -50.0, -1000.0}) {
        SCOPED_TRACE(bottom);
        const PlaneCase c{10, 0, 0.2, 0};
        VerticalRun p;
        setUp(p, c);
        p.frame(-3, 3, 0.5, bottom);
        p.chk("ckAz").setValue(1);
        AzimuthLines();
        size_t drawn = 0;
        expectRealAzimuthSegments(p, c, drawn);
        for (int a = -75; a <= 75; a += 15) {
            const double x = 0.2 * std::tan(rad(a));
            double low = 0;
            for (const Seg& s : p.lines("azimut"))
                if (std::abs(s.x1 - x) < 1e-6 && std::abs(s.x2 - x) < 1e-6) low = std::min({low, s.y1, s.y2});
            EXPECT_NEAR(low, bottom, 1e-9) << "azimuth " << a;
        }
    }
}

TEST(AzimuthLines, ALineAlongTheFramesEdgeIsOutside) {
    // On a wall facing south the noon line is x = 0; a frame with its left or
    // right edge there leaves it out, as it leaves out a point on an edge.
    for (const bool left : {true, false}) {
        VerticalRun p;
        p.place(45, 0, 0.2);
        p.frame(left ? 0 : -1, left ? 1 : 0, 0.5, -1.5);
        p.chk("ckAz").setValue(1);
        AzimuthLines();
        size_t noon = 0, drawn = 0;
        for (const Seg& s : p.lines("azimut")) {
            ++drawn;
            noon += s.x1 == 0 && s.x2 == 0;
        }
        EXPECT_GT(drawn, 100u) << left;
        EXPECT_EQ(noon, 0u) << left;
    }
}

TEST(AzimuthLines, EveryDrawnPointIsARealShadowInsideTheFrame) {
    // Vertical walls, tilted and horizontal planes with frames of every size
    // and place, from the tropics, where the sun crosses the zenith, to the
    // polar circle; the sweep leaves the frame and crosses the horizon.
    std::mt19937 rng(35);
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::vector<PlaneCase> cases{{45, 40, 0.2, 0},  {6.2991, 48.636, 0.178, 0}, {10, 0, 0.3, 90},
                                 {20, 0, 0.2, -90}, {45, 20, 0.5, 120},         {40, -30, 0.3, -40}};
    std::vector<std::array<double, 4>> frames(cases.size(), std::array<double, 4>{-1, 1, 0.5, -1.5});
    for (int k = 0; k < 40; ++k) {
        const double lat = k % 4 == 0 ? u(0.5, 23.4) : u(0.5, 66);
        const int kind = k % 3; // vertical, tilted, horizontal
        const double recl = kind == 0 ? 0 : kind == 2 ? 90 : u(-170, 170);
        cases.push_back({lat, kind == 2 ? 0 : u(-180, 180), u(0.05, 1), recl});
        frames.push_back({u(-3, 0), u(0, 3), u(-1, 3), u(-4, 0)});
    }
    size_t drawn = 0;
    for (size_t k = 0; k < cases.size(); ++k) {
        const PlaneCase& c = cases[k];
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " decl " << c.decl << " L " << c.L << " recl "
                                        << c.recl << " frame " << frames[k][0] << " " << frames[k][1] << " "
                                        << frames[k][2] << " " << frames[k][3]);
        VerticalRun p;
        setUp(p, c);
        p.frame(frames[k][0], frames[k][1], frames[k][2], frames[k][3]);
        p.chk("ckAz").setValue(1);
        AzimuthLines();
        expectRealAzimuthSegments(p, c, drawn);
    }
    EXPECT_GT(drawn, 5000u);
}

TEST(AzimuthLines, GatesStillSetTheSharedValues) {
    VerticalRun p;
    p.place(45, 0, 0.2);
    p.txt("txtDecl").setText("200");
    p.txt("TxtStilo").setText("0.3");
    dial().gReclinationRad = 0.4;
    AzimuthLines(); // box clear
    EXPECT_TRUE(p.zire->LineRecords().empty());
    EXPECT_EQ(dial().gDeclDeg, -160);
    EXPECT_NEAR(dial().gDeclRad, rad(-160), 1e-9);
    EXPECT_EQ(dial().gStyle, 0.3);
    EXPECT_EQ(dial().gReclinationRad, 0);
}

TEST(AzimuthLines, OnTheEquatorTheLinesAreTheLimitOfTheirNeighbours) {
    // At latitude 0 the lines are drawn as latitudes just above it draw them:
    // every end a real sun on the vertical circle of its azimuth, and about
    // as many segments as at latitude 0.0001.
    for (const PlaneCase c : {PlaneCase{0, 20, 0.1, 0}, PlaneCase{0, 0, 0.2, 0}, PlaneCase{0, -35, 0.2, 30},
                              PlaneCase{0, 0, 0.3, 90}}) {
        SCOPED_TRACE(testing::Message() << "decl " << c.decl << " recl " << c.recl);
        size_t counts[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            PlaneCase at = c;
            at.lat = k == 0 ? 0 : 1e-4;
            VerticalRun p;
            setUp(p, at);
            p.frame(-1, 1, 1, -1);
            p.chk("ckAz").setValue(1);
            AzimuthLines();
            expectRealAzimuthSegments(p, at, counts[k]);
        }
        EXPECT_GT(counts[0], 500u);
        EXPECT_NEAR(double(counts[0]), double(counts[1]), 0.02 * double(counts[1]));
    }
}

TEST(AsrLine, ShadowIsTheStickPlusItsNoonShadow) {
    // Latitude 10 and Mecca have many days with the noon sun north of the
    // zenith, where the noon shadow must still lengthen the Asr shadow.
    for (const PlaneCase c : {PlaneCase{10, 0, 0.2, 90}, PlaneCase{21.42527, 0, 0.2, 0},
                              PlaneCase{45, -14.57, 0.2, 0}, PlaneCase{0, 20, 0.2, 0}}) {
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " decl " << c.decl << " recl " << c.recl);
        VerticalRun p;
        setUp(p, c);
        p.chk("ckAsr").setValue(1);
        AsrLine();
        size_t ends = 0, tropical = 0;
        forEachEnd(p, "Asr", c, [&](double x, double y, const SunPlace& sun) {
            ++ends;
            const double noonShadow = std::abs(std::tan(rad(c.lat - sun.declination)));
            EXPECT_NEAR(sun.altitude, deg(std::atan(1 / (1 + noonShadow))), 1e-6);
            EXPECT_GT(sun.hourAngle, 0);
            if (c.recl == 90) {
                EXPECT_NEAR(std::hypot(x, y), c.L * (1 + noonShadow), 1e-9);
            }
            tropical += sun.declination > c.lat;
        });
        EXPECT_GT(ends, 100u);
        if (c.recl == 90 && c.lat < 23) {
            EXPECT_GT(tropical, 10u);
        }
        for (const Seg& s : p.lines("Asr")) EXPECT_EQ(s.color, RGB(0, 193, 97));
    }
}

TEST(AsrLine, HorizontalPlaneAlsoMarksPoints) {
    VerticalRun p;
    setUp(p, {45, 0, 0.2, 90});
    p.chk("ckAsr").setValue(1);
    AsrLine();
    EXPECT_FALSE(p.lines("Asr").empty());
    ASSERT_GT(p.count('P'), 100u);
    EXPECT_EQ(p.zire->PointRecords()[0].Color, RGB(78, 203, 174));
}

TEST(AsrLine, SetsSharedValuesWithTheBoxClear) {
    VerticalRun p;
    p.place(45, 0, 0.5);
    p.txt("txtDecl").setText("200");
    dial().gReclinationRad = 0.7;
    dial().gHorizonY = 3;
    AsrLine();
    EXPECT_TRUE(p.zire->DrawKinds().empty());
    EXPECT_EQ(dial().gReclinationRad, 0);
    EXPECT_EQ(dial().gHorizonY, 0);
    EXPECT_NEAR(dial().gDeclRad, rad(-160), 1e-9); // not folded here, only reduced into (-180, 180]
    EXPECT_EQ(dial().gStyleLen, 0.5);

    VerticalRun q; // the flat dial keeps its own reclination
    q.place(45, 0, 0.5);
    q.flat(30);
    AsrLine();
    EXPECT_NEAR(dial().gReclinationRad, rad(30), 1e-9);
    EXPECT_NEAR(dial().gHorizonY, 0.5 * std::tan(rad(30)), 1e-9);
}

struct QiblaCase {
    const char* name;
    double lat, lonWest, decl, expectedBearing; // expectedBearing < 0: no reference figure
    bool drawn = true;
};

void runQibla(VerticalRun& p, const QiblaCase& c) {
    p.place(c.lat, c.decl, 0.2);
    p.set("txtLON", c.lonWest);
    dial().gHorizonY = 0; // as the Asr line leaves it in a Run of the vertical dial
    p.chk("CkQibla").setValue(1);
    DrawQiblaLine();
}

TEST(QiblaLine, SunStandsInTheDirectionOfTheLocation) {
    const QiblaCase cases[] = {{"London", 51.5074, 0.1278, 0, 119.0},
                               {"New York", 40.7128, 74.006, 0, 58.5},
                               // Turned away from the morning sun of the line: the
                               // evening sun opposite the location draws it.
                               {"London, wall turned west", 51.5074, 0.1278, 60, -1},
                               // The sun stands at the bearing on mornings with a
                               // declination from 3.3 to 23.4 degrees.
                               {"Azores", 39.2483, 28.4642, -15.58, -1},
                               {"equator", 0, 0, 0, -1},
                               {"equator, far east", 0, -100, -30, -1}};
    for (const QiblaCase& c : cases) {
        SCOPED_TRACE(c.name);
        VerticalRun p;
        runQibla(p, c);
        const double b = bearing(c.lat, -c.lonWest, 21.42527, 39.81638);
        if (c.expectedBearing > 0) {
            EXPECT_NEAR(b, c.expectedBearing, 0.1);
        }
        // The line serves the direction and its opposite alike.
        const double wAz = std::atan(std::tan(rad(b - 180)) * std::sin(rad(c.lat)));
        auto onTheLine = [&](double H, double decl) {
            const double expectH =
                deg(wAz - std::asin(std::sin(wAz) * std::tan(rad(decl)) / std::tan(rad(c.lat))));
            return offMultiple(H - expectH, 360) < 1e-6;
        };
        size_t ends = 0;
        forEachEnd(p, "Quibla", {c.lat, c.decl, 0.2, 0}, [&](double, double, const SunPlace& sun) {
            ++ends;
            EXPECT_LT(offMultiple(sun.azimuth + 180 - b, 180), 1e-6);
            EXPECT_GT(sun.altitude, 0);
            // The real sun is the one the line was computed for, or its
            // opposite (hour angle + 180, declination negated).
            if (c.lat != 0) {
                EXPECT_TRUE(onTheLine(sun.hourAngle, sun.declination) ||
                            onTheLine(sun.hourAngle + 180, -sun.declination))
                    << sun.hourAngle << " " << sun.declination;
            }
        });
        if (c.drawn) {
            EXPECT_GT(ends, 50u);
        } else {
            EXPECT_EQ(ends, 0u);
        }
        for (const Seg& s : p.lines("Quibla")) EXPECT_EQ(s.color, Palette16(10));
    }
}

TEST(QiblaLine, MorningSunAtTheBearingCastsItsShadow) {
    // delta 13.55, H -79.73: the sun stands at the Qibla bearing 16.41 degrees
    // high and lights the wall; its shadow falls at (-2.5956, -0.7796).
    VerticalRun p;
    runQibla(p, {"Azores", 39.2483, 28.4642, -15.58, -1});
    p.set("TxtStilo", 0.518);
    dial().gStyle = 0.518;
    p.zire->Clear();
    DrawQiblaLine();
    const Point expected = wallShadow(rad(39.2483), rad(-15.58), 0.518, rad(-79.73), rad(13.55));
    EXPECT_NEAR(expected.x, -2.5956, 5e-3);
    EXPECT_NEAR(expected.y, -0.7796, 5e-3);
    double nearest = 1e9;
    for (const Seg& s : p.lines("Quibla"))
        nearest = std::min(nearest, std::hypot(s.x1 - expected.x, s.y1 - expected.y));
    EXPECT_LT(nearest, 0.01);
}

TEST(QiblaLine, WritesTheLocationFirst) {
    for (const char* loc : {"Mecca", ""}) {
        VerticalRun p;
        p.place(45, 0, 0.2);
        p.txt("txtLocation").setText(loc);
        DrawQiblaLine(); // box clear: texts only
        EXPECT_TRUE(p.zire->LineRecords().empty());
        EXPECT_EQ(p.texts(), (std::vector<std::string>{"", "", loc}));
        ASSERT_EQ(p.zire->TextRecords().size(), 3u);
        EXPECT_EQ(p.zire->TextRecords()[1].X1, -7.5);
        EXPECT_EQ(p.zire->TextRecords()[1].Y1, 0.75);
    }
}

} // namespace
