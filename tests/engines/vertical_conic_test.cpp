// The conical gnomon, the geometry it re-reads, and the foci of the solstice conic.
#include "engines/vertical/Vertical.h"
#include "plane_run_support.h"

#include <gtest/gtest.h>

using namespace planerun;

namespace {

struct WallCase {
    double lat, decl, L;
};

Vec poleAxis(double lat) {
    return {-std::cos(rad(lat)), 0, std::sin(rad(lat))};
}

TEST(DrawConicalGnomon, TraceLiesOnTheConeAboutThePolarAxis) {
    // Ellipse, declining walls, a north-west wall and the parabola of a wall
    // facing due south at 45 degrees.
    for (const WallCase c : {WallCase{30, 0, 0.1}, WallCase{45, -14.57, 0.2}, WallCase{45, 0, 0.2},
                             WallCase{40, 150, 0.2}, WallCase{50, -60, 0.2}, WallCase{60, -120, 0.1}}) {
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " decl " << c.decl);
        VerticalRun p;
        p.place(c.lat, c.decl, c.L);
        p.frame(-2, 2, 2, -2);
        DrawConicalGnomon();
        const Plane wall(c.decl, 0);
        size_t onCone = 0;
        for (const PointRecord& r : p.zire->PointRecords()) {
            if (r.Color == Colore(15)) continue; // the foot
            const double x = r.X1, y = -r.Y1;
            const Vec v = add(add(mul(x, wall.x), mul(y, wall.y)), mul(-c.L, wall.n));
            EXPECT_NEAR(std::abs(dot(v, poleAxis(c.lat))) / norm(v), std::cos(rad(c.lat)), 1e-6)
                << x << " " << y;
            ++onCone;
        }
        EXPECT_GT(onCone, 100u);
        size_t joined = 0;
        for (const char* layer : {"stiloconico1", "stiloconico2"})
            for (const Seg& s : p.lines(layer)) {
                EXPECT_LT(std::hypot(s.x1 - s.x2, s.y1 - s.y2), 0.01);
                EXPECT_TRUE(-2 < s.x1 && s.x1 < 2 && -2 < s.y1 && s.y1 < 2);
                ++joined;
            }
        EXPECT_GT(joined, 50u);
    }
}

TEST(DrawConicalGnomon, EllipseOfASouthWallAtThirty) {
    VerticalRun p;
    p.place(30, 0, 0.1);
    p.frame(-0.5, 0.5, 0.1, -1);
    DrawConicalGnomon();
    EXPECT_EQ(p.texts(), (std::vector<std::string>{"", "ecc. 0.5774"}));
    EXPECT_NEAR(dial().gConeB, -0.519615, 1e-6);
    EXPECT_NEAR(dial().gConeC, 1.5, 1e-6);
    EXPECT_NEAR(dial().gConeD, 0.06, 1e-6);
    const auto polar = p.lines("polar");
    ASSERT_EQ(polar.size(), 1u);
    EXPECT_NEAR(polar[0].x1, 0.1, 1e-9); // the tip laid flat
    EXPECT_NEAR(polar[0].y1, 0, 1e-9);
    EXPECT_NEAR(polar[0].x2, 0, 1e-9); // the centre
    EXPECT_NEAR(polar[0].y2, 0.057735, 1e-6);
    ASSERT_EQ(p.lines("genoriz").size(), 1u);
    const auto g1 = p.lines("generatrice1");
    ASSERT_EQ(g1.size(), 2u);
    EXPECT_NEAR(std::hypot(g1[0].x2, g1[0].y2), 0, 1e-9); // V1 is the foot
    // The gnomon itself, T'V1 along y = 0, meets the top edge at infinity:
    // from T' out beyond the drawing's right edge.
    EXPECT_EQ(g1[1].x1, 0.1);
    EXPECT_EQ(g1[1].y1, 0);
    EXPECT_EQ(g1[1].y2, 0);
    EXPECT_GT(g1[1].x2, p.zire->QuadranteL() - p.zire->ShiftX());
    const auto gen = p.lines("generator");
    ASSERT_EQ(gen.size(), 1u);
    // V2 = (0, 0.173205) moved along T'V2 onto the top edge.
    EXPECT_NEAR(gen[0].x2, 0.1 * (1 - 0.1 / 0.173205), 1e-6);
    EXPECT_NEAR(gen[0].y2, 0.1, 1e-12);
    EXPECT_TRUE(p.lines("generatrice2").empty());
}

TEST(DrawConicalGnomon, SouthWallsFirstGeneratrixRunsAlongTheGnomon) {
    // Facing due south below 45 degrees V1 is the foot: the first generatrix
    // is the gnomon laid flat, T' = (L, 0) to the foot along y = 0, and its
    // extension towards the top edge meets it at infinity. It runs along
    // y = 0 beyond the drawing: out past T' when the top edge lies above the
    // foot, back through the foot when it lies below, the side the walls
    // turned 1e-4 degrees west run theirs (ever farther out).
    for (const double lat : {30.0, 40.0, 43.889})
        for (const double top : {0.7, -0.3}) {
            SCOPED_TRACE(testing::Message() << "lat " << lat << " top edge " << top);
            auto extension = [&](double decl) {
                VerticalRun p;
                p.place(lat, decl, 0.1);
                p.frame(-1, 1, top, -1);
                DrawConicalGnomon();
                const auto g1 = p.lines("generatrice1");
                EXPECT_EQ(g1.size(), 2u);
                return g1.empty() ? Seg{} : g1.back();
            };
            const Seg e = extension(0), n = extension(1e-4);
            EXPECT_EQ(e.x1, 0.1);
            EXPECT_EQ(e.y1, 0);
            EXPECT_EQ(e.y2, 0);
            VerticalRun view;
            if (top > 0)
                EXPECT_GT(e.x2, view.zire->QuadranteL() - view.zire->ShiftX());
            else
                EXPECT_LT(e.x2, -view.zire->ShiftX());
            EXPECT_GT((e.x2 - e.x1) * (n.x2 - n.x1), 0);
            EXPECT_GT(std::abs(n.x2), std::abs(e.x2)); // the neighbour's runs farther still
        }
}

TEST(DrawConicalGnomon, SouthWallsSecondGeneratrixAtFortyFiveAndAbove) {
    // Facing due south at 45 degrees and above the gnomon is the second
    // generatrix: V2 is the foot and T'V2 the line y = 0. A top edge below
    // the foot meets it nowhere; the walls turned 1e-4 degrees west meet it
    // ever farther out, back through the foot. A top edge on or above the
    // foot leaves V2 where it is. The line must cover, inside the drawing,
    // what the neighbour's covers.
    for (double lat = 45; lat <= 66; lat += 0.25)
        for (const double top : {-0.2, 0.0, 0.3}) {
            SCOPED_TRACE(testing::Message() << "lat " << lat << " top edge " << top);
            VerticalRun view;
            const double left = -view.zire->ShiftX(), right = view.zire->QuadranteL() - view.zire->ShiftX();
            auto generator = [&](double decl) {
                VerticalRun p;
                p.place(lat, decl, 0.2);
                p.frame(-2, 2, top, -3);
                DrawConicalGnomon();
                const auto g = p.lines("generator");
                EXPECT_EQ(g.size(), 1u);
                return g.empty() ? Seg{} : g.back();
            };
            // Length of a nearly level segment between the drawing's side edges.
            auto inside = [&](const Seg& s) {
                const double a = std::max(std::min(s.x1, s.x2), left), b = std::min(std::max(s.x1, s.x2), right);
                return std::max(b - a, 0.0);
            };
            const Seg e = generator(0), n = generator(1e-4);
            EXPECT_EQ(e.x1, 0.2); // T'
            EXPECT_EQ(e.y1, 0);
            EXPECT_NEAR(e.y2, 0, 1e-12); // along the gnomon
            if (top < 0) {
                EXPECT_LT(e.x2, left);
                EXPECT_LT(n.x2, e.x2); // the neighbour's runs farther still
            } else {
                EXPECT_EQ(e.x2, 0); // the foot
                EXPECT_NEAR(n.x2, 0, 1e-6);
            }
            EXPECT_NEAR(inside(e), inside(n), 1e-6);
        }
}

// Sine of the angle between the ray from the tip to the wall point (x, y) and
// the polar axis: the cone's half-angle, the latitude, for a point of its trace.
double sineFromAxis(const WallCase& c, double x, double y) {
    const Plane wall(c.decl, 0);
    const Vec v = add(add(mul(x, wall.x), mul(y, wall.y)), mul(-c.L, wall.n)), a = poleAxis(c.lat);
    const Vec k{v[1] * a[2] - v[2] * a[1], v[2] * a[0] - v[0] * a[2], v[0] * a[1] - v[1] * a[0]};
    return norm(k) / norm(v);
}

TEST(DrawConicalGnomon, TraceOfAHairlineConeNearTheEquator) {
    // A hair north of the equator the cone is a needle about the gnomon: its
    // trace is an oval about the foot L sin(lat) / sqrt(cos 2 lat) across the
    // substyle, far narrower than the 2 mm steps across it, so each branch
    // has one point, near u = 0. Every point drawn, and the vertices the
    // generatrices run to, lie on the cone. A north wall's substyle is turned
    // by the stored pi's sine of 180 over tan(lat), up to 0.0024 radians
    // here, and the dot with it about the foot.
    for (const double lat : {0.00001, 0.00002, 0.00005, 0.0001, 0.0005})
        for (const double decl : {0.0, 180.0}) {
            const double tolerance = decl == 0 ? 1e-6 : 3e-3;
            const WallCase c{lat, decl, 0.2};
            SCOPED_TRACE(testing::Message() << "lat " << lat << " decl " << decl);
            VerticalRun p;
            p.place(c.lat, c.decl, c.L);
            p.frame(-0.5, 0.5, 0.5, -0.5);
            DrawConicalGnomon();
            const double sinLat = std::sin(rad(lat));
            auto onCone = [&](double x, double y) {
                EXPECT_NEAR(sineFromAxis(c, x, y) / sinLat, 1, tolerance) << x << " " << y;
            };
            size_t marks = 0;
            for (const PointRecord& r : p.zire->PointRecords()) {
                if (r.Color == Colore(15)) continue; // the foot
                onCone(r.X1, -r.Y1);
                ++marks;
            }
            EXPECT_EQ(marks, 2u);
            for (const char* layer : {"stiloconico1", "stiloconico2"})
                EXPECT_TRUE(p.lines(layer).empty()) << layer;
            if (decl == 0) {
                ASSERT_EQ(p.lines("generator").size(), 1u);
                onCone(p.lines("generator")[0].x2, p.lines("generator")[0].y2); // V2
            } else {
                ASSERT_EQ(p.lines("Line").size(), 1u);
                onCone(p.lines("Line")[0].x2, p.lines("Line")[0].y2); // V1
                // The line T'V2 passes within the oval's length of the foot.
                ASSERT_EQ(p.lines("generatrice2").size(), 1u);
                const Seg g = p.lines("generatrice2")[0];
                const double across = std::abs(g.x1 * g.y2 - g.x2 * g.y1) / std::hypot(g.x2 - g.x1, g.y2 - g.y1);
                EXPECT_LT(across, 2 * c.L * std::tan(rad(2 * lat)));
            }
        }
}

TEST(DrawConicalGnomon, WallsAlongAndBeyondTheMeridian) {
    VerticalRun p;
    p.place(45, 90, 0.2);
    DrawConicalGnomon();
    EXPECT_TRUE(p.lines("genoriz").empty());
    ASSERT_EQ(p.lines("polar").size(), 1u);
    EXPECT_NEAR(p.lines("polar")[0].x2, 1, 1e-12);

    VerticalRun q;
    q.place(45, 120, 0.2);
    DrawConicalGnomon();
    EXPECT_EQ(q.lines("Line").size(), 1u);
    ASSERT_EQ(q.lines("generatrice2").size(), 1u);
    EXPECT_EQ(q.lines("generatrice2")[0].x2, 5); // the right edge
    EXPECT_TRUE(q.lines("generator").empty());
}

TEST(DrawConicalGnomon, EquatorDrawsOnlyTheText) {
    VerticalRun p;
    p.place(0, 10, 0.2);
    p.set("txtLAT", 12);
    DrawConicalGnomon();
    EXPECT_TRUE(p.zire->LineRecords().empty());
    EXPECT_TRUE(p.zire->PointRecords().empty());
    EXPECT_EQ(p.texts(), (std::vector<std::string>{"", "ecc. 0"}));
    EXPECT_EQ(dial().gLatD, 12); // the geometry is re-read all the same
}

TEST(ReadDialGeometry, SubstylePointsToTheCentre) {
    for (const WallCase c : {WallCase{45, 30, 0.2}, WallCase{45, 150, 0.2}, WallCase{40, -160, 0.3},
                             WallCase{52, -10, 0.1}, WallCase{0, -20, 0.1}}) {
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " decl " << c.decl);
        VerticalRun p;
        p.place(c.lat, c.decl, c.L);
        p.set("txtLON", -12.5);
        p.set("TxtFuso", -1);
        dial().gEastSign = 1;
        dial().gPi = 3.14;
        dial().gReclinationRad = 0;
        ReadDialGeometry();
        const DialState& d = dial();
        EXPECT_EQ(d.gPi, 3.141592654);
        EXPECT_EQ(d.gLatD, c.lat);
        EXPECT_NEAR(d.gLonCorrection, rad(-12.5 + 15), 1e-9);
        EXPECT_NEAR(d.gStyleElevation, std::asin(std::cos(rad(c.lat)) * std::cos(rad(c.decl))), 1e-8);
        EXPECT_EQ(d.gSubstyleAngle3, d.gSubstyleAngle);
        if (c.lat == 0) {
            EXPECT_EQ(d.gSubstyleAngle, -d.gPi / 2);
            continue;
        }
        const double s = d.gSubstyleAngle;
        const auto C = Plane(c.decl, 0).shadow(poleAxis(c.lat), c.L);
        EXPECT_NEAR((-std::sin(s) * C[0] + std::cos(s) * C[1]) / std::hypot(C[0], C[1]), 1, 1e-8);
    }
}

// Points of the solstice declination curves on the wall, both sides of the tip.
std::vector<std::array<double, 2>> solsticePoints(const WallCase& c) {
    const Plane wall(c.decl, 0);
    std::vector<std::array<double, 2>> pts;
    for (double decl : {23.445, -23.445})
        for (double H = -180; H < 180; H += 7) {
            const auto P = wall.shadow(sunVector(c.lat, H, decl), c.L);
            if (std::hypot(P[0], P[1]) < 20 * c.L) pts.push_back(P);
        }
    return pts;
}

TEST(DrawSolsticeConicFoci, FociOfTheSolsticeCurves) {
    for (const WallCase c : {WallCase{45, 0, 0.1}, WallCase{45, 30, 0.1}, WallCase{10, 0, 0.1},
                             WallCase{50, -70, 0.2}, WallCase{40, 150, 0.2}, WallCase{20, 10, 0.2}}) {
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " decl " << c.decl);
        VerticalRun p;
        p.place(c.lat, c.decl, c.L);
        DrawSolsticeConicFoci();
        const auto& t = p.zire->TextRecords();
        ASSERT_EQ(t.size(), 6u);
        const double f1x = t[0].X1, f1y = -t[0].Y1, f2x = t[1].X1, f2y = -t[1].Y1;
        const bool ellipse = deg(std::asin(std::cos(rad(c.lat)) * std::cos(rad(c.decl)))) > 90 - 23.445;
        EXPECT_EQ(dial().gConicE > 0, ellipse);
        double lo = 1e300, hi = -1e300;
        const auto pts = solsticePoints(c);
        ASSERT_GT(pts.size(), 10u);
        for (auto [x, y] : pts) {
            const double d1 = std::hypot(x - f1x, y - f1y), d2 = std::hypot(x - f2x, y - f2y);
            const double k = ellipse ? d1 + d2 : std::abs(d1 - d2);
            lo = std::min(lo, k), hi = std::max(hi, k);
        }
        EXPECT_LT(hi - lo, 1e-7 * c.L) << lo;
        EXPECT_GT(lo, 0);
    }
}

TEST(DrawSolsticeConicFoci, MarksAndListing) {
    struct Case {
        WallCase w;
        double f1x, f1y, f2x, f2y;
        const char *line1, *line2;
        size_t circles;
    };
    const Case cases[] = {
        {{45, 0, 0.1}, 0, 0.043526, 0, -0.336180, " 0  0.04352", " 0  -0.33619", 2},
        {{45, 30, 0.1},
         -0.023111,
         0.046222,
         0.115893,
         -0.231785,
         " -0.02312  0.04622",
         " 0.11589  -0.23179",
         2},
        {{10, 0, 0.1}, 0, 0.257771, 0, 0.009129, " 0  0.25777", " 0  0.00912", 1}, // F1 above the top edge
    };
    for (const Case& c : cases) {
        VerticalRun p;
        p.frame(-0.5, 0.5, 0.2, -1);
        p.place(c.w.lat, c.w.decl, c.w.L);
        DrawSolsticeConicFoci();
        const auto& t = p.zire->TextRecords();
        ASSERT_EQ(t.size(), 6u);
        EXPECT_NEAR(t[0].X1, c.f1x, 1e-6);
        EXPECT_NEAR(-t[0].Y1, c.f1y, 1e-6);
        EXPECT_NEAR(t[1].X1, c.f2x, 1e-6);
        EXPECT_NEAR(-t[1].Y1, c.f2y, 1e-6);
        EXPECT_EQ(p.texts(), (std::vector<std::string>{"F1", "F2", "F1", c.line1, "F2", c.line2}));
        EXPECT_EQ(t[2].X1, -0.979);
        EXPECT_EQ(t[2].Y1, -0.8);
        EXPECT_EQ(p.count('C'), c.circles);
        EXPECT_EQ(p.zire->ShapeRecords()[0].X2, 0.001);
    }
}

TEST(DrawSolsticeConicFoci, StylePerpendicularToTheWall) {
    // On the equator a south wall's style is square to it: the conic is a
    // circle about the foot, and both foci fall on the foot.
    VerticalRun p;
    p.place(0, 0, 0.2);
    DrawSolsticeConicFoci();
    const auto& t = p.zire->TextRecords();
    ASSERT_EQ(t.size(), 6u);
    for (int n = 0; n < 2; ++n) {
        EXPECT_NEAR(t[n].X1, 0, 1e-5);
        EXPECT_NEAR(t[n].Y1, 0, 1e-5);
    }
}

} // namespace
