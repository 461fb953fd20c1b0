// The stereographic diagram checked against a model of the projection built
// from 3D vectors (sun, pole, horizon, the plane's normal), not against its
// own formulas.
#include "engines/stereo_support.h"

#include "persist/Dictionary.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "forms/Host.h"
#include "glyphs/Glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace st;

namespace {
constexpr double kTol = 1e-6;
const int32_t kEquator = Palette16(9), kWinter = Palette16(12), kSummer = Palette16(4), kHorizon = Palette16(14),
              kPlaneArc = Palette16(15), kGrey = Palette16(8), kRing = Palette16(5), kUser = RGB(255, 127, 39);

// The dial-plane arc: the palette-15 circle that is not the 0.002 centre mark.
Diagram::Arc planeArc(const Diagram& t) {
    for (const auto& a : t.circles(kPlaneArc))
        if (a.r != 0.002) return a;
    ADD_FAILURE() << "no dial-plane arc";
    return {};
}
void expectCircle(const Diagram::Arc& a, Circle c, const char* what) {
    EXPECT_NEAR(a.x, c.x, kTol) << what;
    EXPECT_NEAR(a.y, c.y, kTol) << what;
    EXPECT_NEAR(a.r, c.r, kTol) << what;
}
// The middle of an arc (counter-clockwise from start to end).
Pt arcMiddle(const Diagram::Arc& a) {
    double sweep = a.end - a.start;
    if (sweep < 0) sweep += 2 * kPi;
    const double t = a.start + sweep / 2;
    return {a.x + a.r * std::cos(t), a.y + a.r * std::sin(t)};
}
Pt arcEnd(const Diagram::Arc& a, bool start) {
    const double t = start ? a.start : a.end;
    return {a.x + a.r * std::cos(t), a.y + a.r * std::sin(t)};
}

TEST(StereoDiagram, FixedCirclesFollowTheSky) {
    for (double lat : {45.0, 3.0, 30.0}) {
        Diagram t;
        t.set({{"txtLAT", lat == 45 ? "45" : lat == 3 ? "3" : "30"}, {"TxtRadius", "1"}});
        t.run();
        const Sky sky(lat, 1);
        SCOPED_TRACE(lat);
        // Equator: three half circles on the noon side, the middle one R.
        const auto eq = t.circles(kEquator);
        ASSERT_EQ(eq.size(), 3u);
        EXPECT_NEAR(eq[1].r, parallelImage(sky, 0).r, kTol);
        for (const auto& a : eq) {
            EXPECT_EQ(a.start, 0);
            EXPECT_EQ(a.end, 3.141592654);
            EXPECT_EQ(a.fill, 1);
            EXPECT_EQ(a.aspect, -1);
        }
        // Solstice arcs: the daylight part of the parallels of 23.445.
        for (auto [colour, delta] : {std::pair{kWinter, -23.445}, std::pair{kSummer, 23.445}}) {
            const auto arcs = t.circles(colour);
            ASSERT_GE(arcs.size(), 1u);
            const auto& a = arcs[0];
            expectCircle(a, parallelImage(sky, delta), "solstice");
            const double H0 = setHourAngle(sky, delta);
            for (bool start : {true, false}) {
                const Pt e = arcEnd(a, start);
                EXPECT_NEAR(deg(sky.altitude(sky.unproject(e))), 0, 1e-6);
                // Counter-clockwise from the setting point (west, x > 0).
                EXPECT_EQ(e.x > 0, start);
            }
            EXPECT_GT(sky.altitude(sky.unproject(arcMiddle(a))), 0);
            double sweep = a.end - a.start;
            if (sweep < 0) sweep += 2 * kPi;
            EXPECT_NEAR(sweep, 2 * H0, 1e-6);
        }
        // Horizon: a full circle and its centre point.
        const auto hz = t.circles(kHorizon);
        ASSERT_EQ(hz.size(), 1u);
        expectCircle(hz[0], horizonImage(sky), "horizon");
        EXPECT_EQ(hz[0].end, 0);
        // South, north points and zenith on the y axis.
        EXPECT_NEAR(hz[0].y + hz[0].r, sky.project(kSouth).y, kTol);
        EXPECT_NEAR(hz[0].y - hz[0].r, sky.project(kNorth).y, kTol);
        const auto zen = t.points(Palette16(15));
        ASSERT_FALSE(zen.empty());
        EXPECT_NEAR(zen[0].y, sky.project(sky.up).y, kTol);
        // Dotted horizon only below 6 degrees, each point twice, on the horizon.
        std::vector<Pt> dots;
        for (Pt d : t.points(Colore(14)))
            if (std::fabs(std::hypot(d.x - hz[0].x, d.y - hz[0].y) - hz[0].r) < 1e-6) dots.push_back(d);
        if (lat < 6) {
            ASSERT_GT(dots.size(), 100u);
            EXPECT_EQ(dots.size() % 2, 0u);
            // 2 x 4 Rw / 0.005 + 1 passes, each plotted twice.
            EXPECT_NEAR(double(dots.size()), 2 * (4 * t.circles(kWinter)[0].r / 0.005), 4);
            for (size_t k = 0; k < dots.size(); k += 2) ASSERT_EQ(dots[k].x, dots[k + 1].x);
        } else {
            EXPECT_TRUE(dots.empty());
        }
    }
}

TEST(StereoDiagram, AnchorValuesAtLatitude45) {
    Diagram t;
    t.set({{"txtLAT", "45"}, {"TxtRadius", "1"}, {"txtDecl", "0"}});
    t.run();
    const auto w = t.circles(kWinter)[0], s = t.circles(kSummer)[0], h = t.circles(kHorizon)[0];
    EXPECT_NEAR(w.r, 1.523658, kTol);
    EXPECT_NEAR(s.r, 0.656315, kTol);
    EXPECT_NEAR(w.start, 0.448563, kTol);
    EXPECT_NEAR(w.end, 2.693029, kTol);
    EXPECT_NEAR(s.start, 5.834622, kTol);
    EXPECT_NEAR(s.end, 3.590156, kTol);
    EXPECT_NEAR(h.y, 1, kTol);
    EXPECT_NEAR(h.r, 1.414214, kTol);
    EXPECT_NEAR(h.y + h.r, 2.414214, kTol);
    EXPECT_NEAR(h.y - h.r, -0.414214, kTol);
}

TEST(StereoDiagram, HorizonAtLatitude3) {
    Diagram t;
    t.set({{"txtLAT", "3"}, {"TxtRadius", "1"}});
    t.run();
    const auto h = t.circles(kHorizon)[0];
    EXPECT_NEAR(h.y, 19.081137, kTol);
    EXPECT_NEAR(h.r, 19.107323, kTol);
}

// The listing's value after a label, or NAN.
double listed(const Diagram& t, const std::string& label, int skip = 0) {
    for (const std::string& l : t.texts())
        if (l.rfind(label, 0) == 0 && skip-- == 0) return Val(l.substr(label.size()));
    return NAN;
}

struct PlaneCase {
    double lat, d, i;
    // Anchors (NAN where the table has none).
    double latP, s, xc, yc, r, arcFrom, arcTo;
};

TEST(StereoDialPlane, CircleArcAndSubstyleFollowThePlanesNormal) {
    const double N = NAN;
    const PlaneCase cases[] = {
        {45, 30, 0, -37.761244, 39.231520, -0.816497, -1.000000, 1.632993, 26.89895, 108.68574},
        {45, -60, 40, 10.584292, -42.446138, -3.611755, 3.948986, 5.444196, 307.33353, 334.20343},
        {40, 0, 0, -50, 0, 0, -0.839100, 1.305407, 40, 140},
        // A horizontal plane: its circle is the horizon and it has no substyle
        // offset, whatever its declination.
        {45, 30, 90, 45, 0, 0, 1.000000, 1.414214, N, N},
        {45, -14.57, 90, 45, 0, 0, 1.000000, 1.414214, N, N},
        // Leaning forward past the latitude: the substyle is midnight.
        {45, 0, -60, -75, 180, 0, 0.267949, 1.035276, N, N},
        {52, 70, 20, N, N, N, N, N, N, N},
        {30, -120, -30, N, N, N, N, N, N, N},
        {60, 150, 50, N, N, N, N, N, N, N},
    };
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << " " << c.d << " " << c.i);
        Diagram t;
        t.chk("ckFunction").setValue(1);
        t.set({{"txtLAT", NumToText(c.lat).c_str()},
               {"txtDecl", NumToText(c.d).c_str()},
               {"txtReclinZ", NumToText(c.i).c_str()},
               {"TxtRadius", "1"}});
        t.run();
        const Sky sky(c.lat, 1);
        const V3 n = planeNormal(c.d, c.i);
        const auto arc = planeArc(t);
        const Circle want = greatCircleImage(sky, n);
        expectCircle(arc, want, "plane circle");
        if (!std::isnan(c.xc)) expectCircle(arc, {c.xc, c.yc, c.r}, "anchor");
        // s is the hour angle of the normal.
        const double sWant = deg(std::atan2(dot(n, sky.w), dot(n, sky.q)));
        EXPECT_NEAR(std::remainder(deg(dial().gStereoS) - sWant, 360), 0, 1e-6);
        if (!std::isnan(c.s)) {
            EXPECT_NEAR(std::remainder(deg(dial().gStereoS) - c.s, 360), 0, 1e-6);
            EXPECT_NEAR(std::remainder(listed(t, "s, substyle hour angle =  ") - c.s, 360), 0, 1e-4);
            EXPECT_NEAR(listed(t, "Latitude =  ", 1) - c.latP, 0, 1e-4);
        }
        const double sunLat = deg(std::asin(dot(n, sky.p)));
        EXPECT_NEAR(listed(t, "Latitude =  ", 1), std::round(sunLat * 1e4) / 1e4, 1.5e-4);
        // The horizon crossings are the images of +-(n x up): product R^2, opposite.
        const double x1 = dial().gFrameX1, x2 = dial().gFrameX2;
        const double y1 = listed(t, "y1 =  "), y2 = listed(t, "y2 =  ");
        const V3 h = cross(n, sky.up);
        if (dot(h, h) > 1e-6) {
            const Pt a = sky.project(h), b = sky.project(scale(h, -1));
            const bool firstIsA = std::hypot(x1 - a.x, y1 - a.y) < std::hypot(x1 - b.x, y1 - b.y);
            const Pt p1 = firstIsA ? a : b, p2 = firstIsA ? b : a;
            EXPECT_NEAR(x1, p1.x, kTol);
            EXPECT_NEAR(x2, p2.x, kTol);
            EXPECT_NEAR(y1, p1.y, 1e-4);
            EXPECT_NEAR(y2, p2.y, 1e-4);
            EXPECT_NEAR(p1.x * p2.x + p1.y * p2.y, -1, 1e-9);
            // The arc runs between the two crossings, its middle above the horizon
            // and its points lighting the plane's face.
            for (bool start : {true, false}) {
                const Pt e = arcEnd(arc, start);
                EXPECT_NEAR(deg(sky.altitude(sky.unproject(e))), 0, 1e-5);
            }
            const V3 mid = sky.unproject(arcMiddle(arc));
            EXPECT_GT(sky.altitude(mid), 0);
            EXPECT_NEAR(dot(unit(mid), n), 0, 1e-9);
        }
        if (!std::isnan(c.arcFrom)) {
            EXPECT_NEAR(deg(arc.start), c.arcFrom, 1e-5);
            EXPECT_NEAR(deg(arc.end), c.arcTo, 1e-5);
        }
        // The dots of the plane's circle lie on it and inside the horizon.
        const auto hz = horizonImage(sky);
        for (int32_t colour : {Palette16(11), Palette16(13)})
            for (Pt p : t.points(colour)) {
                if (p.x == 0 && std::fabs(p.y - hz.y) < 1e-9) continue; // the horizon's centre mark
                EXPECT_NEAR(std::hypot(p.x - arc.x, p.y - arc.y), arc.r, 1e-9);
                EXPECT_LT(std::hypot(p.x - hz.x, p.y - hz.y), hz.r + 1e-6);
            }
    }
}

TEST(StereoDialPlane, EveryVerticalPlanesCirclePassesThroughTheZenith) {
    for (double lat : {10.0, 45.0, 66.0})
        for (double d = -165; d <= 180; d += 15) {
            if (std::fabs(d) == 90) continue;
            Diagram t;
            t.set({{"txtLAT", NumToText(lat).c_str()}, {"txtDecl", NumToText(d).c_str()}, {"TxtRadius", "1"}});
            t.run();
            const auto arc = planeArc(t);
            const Pt zenith = Sky(lat, 1).project({0, 0, 1});
            EXPECT_NEAR(std::hypot(zenith.x - arc.x, zenith.y - arc.y), arc.r, 1e-6) << lat << " " << d;
        }
}

} // namespace
