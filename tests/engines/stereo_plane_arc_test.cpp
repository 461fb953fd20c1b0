// The dial plane's arc on the stereographic diagram is the part of the plane's
// great circle above the horizon, whatever way the plane is typed: a
// reclination beyond a right angle names the same plane as (D + 180, +-180 - i).
#include "engines/stereo_support.h"

#include <gtest/gtest.h>

using namespace st;

namespace {

struct PlaneArc {
    double x, y, r, start, end; // diagram coordinates, angles counter-clockwise
};

PlaneArc drawArc(double lat, double D, double recl) {
    Diagram t;
    t.set({{"txtLAT", NumToText(lat).c_str()},
           {"txtDecl", NumToText(D).c_str()},
           {"txtReclinZ", NumToText(recl).c_str()},
           {"TxtRadius", "0.4"}});
    t.run();
    for (const auto& a : t.circles(Palette16(15)))
        if (a.r != 0.002) return {a.x, a.y, a.r, a.start, a.end};
    ADD_FAILURE() << "no dial-plane arc";
    return {};
}

Pt middle(const PlaneArc& a) {
    double sweep = a.end - a.start;
    if (sweep < 0) sweep += 2 * kPi;
    const double t = a.start + sweep / 2;
    return {a.x + a.r * std::cos(t), a.y + a.r * std::sin(t)};
}

// The same arc: circle and ends (angles compared round the turn).
void expectSameArc(const PlaneArc& a, const PlaneArc& b, double tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.r, b.r, tol) << what;
    EXPECT_NEAR(std::remainder(a.start - b.start, 2 * kPi), 0, 1e-4) << what;
    EXPECT_NEAR(std::remainder(a.end - b.end, 2 * kPi), 0, 1e-4) << what;
}

} // namespace

TEST(StereoPlaneArc, EquivalentPlanesDrawTheSameArc) {
    struct Pair {
        double lat, D1, i1, D2, i2;
    };
    const Pair pairs[] = {
        {54.2667, -1.323, 120, 178.677, 60},
        {54.2667, -1.323, -120, 178.677, -60},
        // Both faces of one upright plane.
        {14.8275, 4.86, 180, 4.86, 0},
        {14.8275, 4.86, -180, 4.86, 0},
        {45, 30, 150, -150, 30},
        {45, -60, -135, 120, -45},
        {5, 100, 95, -80, 85},
        {66, -170, 170, 10, 10},
    };
    for (const Pair& p : pairs) {
        const std::string what = NumToText(p.lat) + ": " + NumToText(p.D1) + " " + NumToText(p.i1) + " / " +
                                 NumToText(p.D2) + " " + NumToText(p.i2);
        expectSameArc(drawArc(p.lat, p.D1, p.i1), drawArc(p.lat, p.D2, p.i2), 1e-6, what);
    }
    // The measured case: the arc about (4.64, 40.21) mm of radius 402.04 mm.
    const PlaneArc a = drawArc(54.2667, -1.323, 120);
    EXPECT_NEAR(std::hypot(a.x, a.y), 0.04048, 1e-4);
    EXPECT_NEAR(a.r, 0.40204, 1e-4);
}

// Over planes of every reclination the arc's middle lies inside the horizon
// circle and is a direction above the horizon, on the plane's great circle.
TEST(StereoPlaneArc, MiddleLiesAboveTheHorizon) {
    int checked = 0;
    for (double lat : {14.8275, 45.0, 54.2667}) {
        const Sky sky(lat, 0.4);
        const Circle hz = horizonImage(sky);
        for (double D = -165; D <= 180; D += 35) {
            for (double recl = -175; recl <= 180; recl += 25) {
                const std::string what = NumToText(lat) + " " + NumToText(D) + " " + NumToText(recl);
                const PlaneArc a = drawArc(lat, D, recl);
                const Pt m = middle(a);
                EXPECT_LT(std::hypot(m.x - hz.x, m.y - hz.y), hz.r) << what;
                const V3 dir = sky.unproject(m);
                EXPECT_GT(sky.altitude(dir), 0) << what;
                EXPECT_NEAR(dot(unit(dir), planeNormal(D, recl)), 0, 1e-6) << what;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 3 * 10 * 15);
}

// At an exact reclination of 0, +-90 or +-180 the arc is the one a
// reclination 1e-4 degrees away draws, on one side at least. At +-90 the
// plane's circle is the horizon itself and the two sides differ.
TEST(StereoPlaneArc, ExactReclinationsDrawAsANeighbour) {
    for (double lat : {14.8275, 45.0})
        for (double D : {4.86, -120.0, 180.0})
            for (double recl : {0.0, 90.0, -90.0, 180.0, -180.0}) {
                const std::string what = NumToText(lat) + " " + NumToText(D) + " " + NumToText(recl);
                const PlaneArc exact = drawArc(lat, D, recl);
                bool matched = false;
                for (double e : {-1e-4, 1e-4}) {
                    const PlaneArc near = drawArc(lat, D, recl + e);
                    matched = matched || (std::fabs(std::remainder(exact.start - near.start, 2 * kPi)) < 1e-3 &&
                                          std::fabs(std::remainder(exact.end - near.end, 2 * kPi)) < 1e-3 &&
                                          std::fabs(exact.r - near.r) < 1e-3);
                }
                EXPECT_TRUE(matched) << what;
            }
}

// The equivalent horizontal dial's latitude reads within [-90, 90]: a wall
// facing south at the equator has its style on the south pole.
TEST(StereoPlaneArc, ListedLatitudeOfTheEquivalentDial) {
    for (double D : {0.0, 1e-4}) {
        Diagram t;
        t.chk("ckFunction").setValue(1);
        t.set({{"txtLAT", "0"}, {"txtDecl", NumToText(D).c_str()}, {"txtReclinZ", "0"}, {"TxtRadius", "0.4"}});
        t.run();
        std::vector<std::string> lat;
        for (const std::string& s : t.texts())
            if (s.rfind("Latitude =  ", 0) == 0) lat.push_back(s.substr(12));
        ASSERT_EQ(lat.size(), 2u);
        if (D == 0)
            EXPECT_EQ(lat[1], "-90");
        else
            EXPECT_NEAR(Val(lat[1]), -90, 1e-3);
    }
}

namespace {

std::vector<Pt> drawDots(double lat, double D, double recl, std::vector<int> colours) {
    Diagram t;
    t.set({{"txtLAT", NumToText(lat).c_str()},
           {"txtDecl", NumToText(D).c_str()},
           {"txtReclinZ", NumToText(recl).c_str()},
           {"TxtRadius", "0.4"}});
    t.run();
    std::vector<Pt> out;
    for (int c : colours)
        for (Pt p : t.points(Palette16(c))) out.push_back(p);
    return out;
}

} // namespace

// A horizontal plane's circle is the horizon itself. Its dots are not left to
// rounding: they are the half a plane tilted 1e-4 degrees keeps above the
// horizon, on one side at least, and each is a direction on the horizon.
TEST(StereoPlaneArc, HorizontalPlaneDotsAreTheHalfANeighbourKeeps) {
    for (double lat : {14.8275, 45.0})
        for (double D : {20.0, -120.0})
            for (double recl : {90.0, -90.0, 270.0}) {
                const std::string what = NumToText(lat) + " " + NumToText(D) + " " + NumToText(recl);
                const std::vector<Pt> exact = drawDots(lat, D, recl, {11, 13});
                ASSERT_FALSE(exact.empty()) << what;
                const Sky sky(lat, 0.4);
                // Every dot on the horizon, but the celestial pole's mark.
                for (Pt p : exact) {
                    const double alt = sky.altitude(sky.unproject(p));
                    if (std::fabs(alt - rad(lat)) > 1e-9) {
                        EXPECT_NEAR(alt, 0, 1e-6) << what;
                    }
                }
                bool matched = false;
                for (double e : {-1e-4, 1e-4}) {
                    const std::vector<Pt> near = drawDots(lat, D, recl + e, {11, 13});
                    matched = matched || (std::abs(double(near.size()) - double(exact.size())) <= 4 &&
                                          covered(exact, near, 1e-3) && covered(near, exact, 1e-3));
                }
                EXPECT_TRUE(matched) << what << ": " << exact.size() << " dots";
            }
}

// The arc of the substyle hour angle s runs from noon to s, dotted: a plane
// and its mirror image about the meridian (D and -D) have s and -s, so their
// arcs are mirror images, whatever the size of s, and at s = 0 (D 0) the
// letter S still marks noon as it does beside it.
TEST(StereoSubstyleArc, MirrorImagePlanesDrawMirrorImageArcs) {
    for (double D : {30.0, 100.0, 150.0, 175.0}) {
        const std::string what = "D " + NumToText(D);
        const std::vector<Pt> east = drawDots(45, D, 30, {8}), west = drawDots(45, -D, 30, {8});
        ASSERT_FALSE(east.empty()) << what;
        EXPECT_NEAR(double(east.size()), double(west.size()), 1) << what;
        std::vector<Pt> mirrored;
        for (Pt p : west) mirrored.push_back({-p.x, p.y});
        EXPECT_TRUE(covered(east, mirrored, 0.01)) << what;
        EXPECT_TRUE(covered(mirrored, east, 0.01)) << what;
    }
    auto glyphLines = [](double D) {
        Diagram t;
        t.set({{"txtLAT", "45"}, {"txtDecl", NumToText(D).c_str()}, {"txtReclinZ", "30"}, {"TxtRadius", "0.4"}});
        t.run();
        return t.lines(Palette16(8)).size() + t.lines(RGB(192, 192, 192)).size();
    };
    EXPECT_EQ(glyphLines(0), glyphLines(1e-4));
    EXPECT_GT(glyphLines(0), 0u);
}
