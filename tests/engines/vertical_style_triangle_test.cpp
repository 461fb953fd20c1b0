// The style triangle of the vertical dial against the polar axis meeting the wall.
#include "engines/vertical/Vertical.h"
#include "flat_support.h"

#include <gtest/gtest.h>

using namespace planerun;

namespace {

// Where the polar style through the tip (0, 0, L) meets a vertical wall.
std::array<double, 2> centreOf(double lat, double decl, double L) {
    const Plane wall(decl, 0);
    const Vec pole{-std::cos(rad(lat)), 0, std::sin(rad(lat))};
    return wall.shadow(pole, L);
}

struct Drawn {
    std::vector<ShapeRecord> circles;
    std::vector<Seg> gnomon, other;
};
Drawn drawn(const VerticalRun& p) {
    Drawn d;
    d.circles = p.zire->ShapeRecords();
    d.gnomon = p.lines("ortostilo");
    d.other = p.lines("Line");
    return d;
}

TEST(DrawStyleTriangle, TriangleOfFootCentreAndTurnedTip) {
    struct Case {
        double lat, decl, L;
    };
    for (const Case c : {Case{45, -14.57, 0.2}, Case{45, 30, 1}, Case{40, 150, 0.2}, Case{50, -120, 0.3},
                         Case{30, 80, 0.1}}) {
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " decl " << c.decl);
        VerticalRun p;
        p.frame(-50, 50, 50, -50);
        p.place(c.lat, c.decl, c.L);
        DrawStyleTriangle();
        const Drawn d = drawn(p);
        const auto C = centreOf(c.lat, c.decl, c.L);
        ASSERT_EQ(d.circles.size(), 2u);
        EXPECT_NEAR(d.circles[0].X1, C[0], 1e-7 * (1 + std::abs(C[0])));
        EXPECT_NEAR(-d.circles[0].Y1, C[1], 1e-7 * (1 + std::abs(C[1])));
        EXPECT_EQ(d.circles[0].X2, 0.005);
        EXPECT_EQ(d.circles[0].Color, Palette16(12));
        // P: at the gnomon's length from the foot, square to the substyle F-C.
        ASSERT_EQ(d.gnomon.size(), 1u);
        const double px = d.gnomon[0].x1, py = d.gnomon[0].y1;
        EXPECT_NEAR(std::hypot(px, py), c.L, 1e-9);
        EXPECT_NEAR((px * C[0] + py * C[1]) / (c.L * std::hypot(C[0], C[1])), 0, 1e-7);
        EXPECT_EQ(d.gnomon[0].color, Palette16(13));
        EXPECT_EQ(d.circles[1].X1, px);
        // The substyle passes through F and C; the hypotenuse runs along C-P to P.
        ASSERT_EQ(d.other.size(), 2u);
        const Seg& sub = d.other[0];
        for (auto [x, y] : {std::pair{sub.x1, sub.y1}, std::pair{sub.x2, sub.y2}})
            EXPECT_NEAR(x * C[1] - y * C[0], 0, 1e-6 * std::hypot(x, y) * std::hypot(C[0], C[1]));
        const Seg& hyp = d.other[1];
        EXPECT_EQ(hyp.color, Palette16(15));
        EXPECT_NEAR(hyp.x2, px, 1e-12);
        const double cross = (hyp.x1 - C[0]) * (py - C[1]) - (hyp.y1 - C[1]) * (px - C[0]);
        EXPECT_NEAR(cross, 0, 1e-6 * (1 + std::hypot(C[0], C[1])));
    }
}

TEST(DrawStyleTriangle, WallFacingDueSouth) {
    VerticalRun p; // P = (-1, 0) inside the frame
    p.frame(-1.5, 0.5, 0.2, -1);
    p.place(45, 0, 1);
    dial().gReclinationRad = 0.6; // left by an earlier flat Run: the wall is vertical all the same
    DrawStyleTriangle();
    const Drawn d = drawn(p);
    ASSERT_EQ(d.circles.size(), 1u); // C = (0, 1) lies above the frame
    EXPECT_NEAR(d.circles[0].X1, -1, 1e-9);
    ASSERT_EQ(d.other.size(), 2u);
    // The substyle is the vertical through the foot, across the frame.
    EXPECT_EQ(d.other[0].x1, 0);
    EXPECT_EQ(d.other[0].x2, 0);
    EXPECT_EQ(d.other[0].y1, -1);
    EXPECT_EQ(d.other[0].y2, 0.2);
    // The hypotenuse starts where C-P crosses the top edge.
    EXPECT_NEAR(d.other[1].y1, 0.2, 1e-12);
    EXPECT_NEAR(d.other[1].x1, -0.8, 1e-9);

    VerticalRun q; // x = 0 outside the frame: no substyle
    q.frame(-1.5, -0.1, 0.2, -1);
    q.place(45, 0, 1);
    DrawStyleTriangle();
    EXPECT_EQ(drawn(q).other.size(), 1u);
}

TEST(DrawStyleTriangle, EquatorAndFrameEdges) {
    VerticalRun p;
    p.place(0, 20, 0.2);
    DrawStyleTriangle();
    const Drawn d = drawn(p);
    ASSERT_EQ(d.gnomon.size(), 1u);
    EXPECT_NEAR(d.gnomon[0].x1, 0, 1e-9); // the gnomon turned straight down
    EXPECT_NEAR(d.gnomon[0].y1, -0.2, 1e-9);

    // The centre exactly over a side edge: no hypotenuse, only the substyle.
    VerticalRun q;
    q.place(45, 0, 1);
    q.txt("x1txt").setText("0");
    DrawStyleTriangle();
    EXPECT_EQ(drawn(q).other.size(), 1u);
    EXPECT_EQ(drawn(q).circles.size(), 1u);
}

} // namespace

// ------------------------------------------------- the triangle on the frame

namespace {

using flat::FlatRun;
using flat::PlaneCase;

struct Frame {
    double x1, x2, y1, y2; // left, right, top, bottom (y up)
};

// Distance from (x, y) to the segment a-b.
double offSegment(double x, double y, std::array<double, 2> a, std::array<double, 2> b) {
    return distanceToDrawn({{a[0], a[1], b[0], b[1], 0}}, x, y);
}

// How much of the segment a-b lies inside the frame, by sampling it.
double insideLength(const Frame& f, std::array<double, 2> a, std::array<double, 2> b) {
    constexpr int n = 200000;
    int in = 0;
    for (int k = 0; k < n; ++k) {
        const double t = (k + 0.5) / n;
        const double x = a[0] + t * (b[0] - a[0]), y = a[1] + t * (b[1] - a[1]);
        in += f.x1 < x && x < f.x2 && f.y2 < y && y < f.y1;
    }
    return std::hypot(b[0] - a[0], b[1] - a[1]) * in / n;
}

double drawnLength(const std::vector<Seg>& segs) {
    double s = 0;
    for (const Seg& g : segs) s += std::hypot(g.x2 - g.x1, g.y2 - g.y1);
    return s;
}

// The leg G-P, the substyle through G and C, and the hypotenuse C-P, each
// drawn only where it lies on the frame and between its own ends, and there
// whole. C is where the polar style meets the plane (vector geometry), P the
// tip's mark: at the gnomon's length from G, square to G-C.
void expectTriangleOnFrame(const VerticalRun& p, const Plane& plane, double lat, double L, const Frame& f,
                           const std::vector<Seg>& leg) {
    const Vec pole{-std::cos(rad(lat)), 0, std::sin(rad(lat))};
    const auto C = plane.shadow(pole, L);
    const auto circles = p.zire->ShapeRecords();
    ASSERT_FALSE(circles.empty());
    const std::array<double, 2> P{circles.back().X1, -circles.back().Y1}, G{0, 0};
    ASSERT_NEAR(std::hypot(P[0], P[1]), L, 1e-9);
    ASSERT_NEAR((P[0] * C[0] + P[1] * C[1]) / (L * std::hypot(C[0], C[1])), 0, 1e-7);
    std::vector<Seg> sub, hyp;
    for (const Seg& s : p.lines("Line")) {
        if (s.color == Palette16(12)) sub.push_back(s);
        if (s.color == Palette16(15)) hyp.push_back(s);
    }
    const double far = 4 * (std::abs(f.x1) + std::abs(f.x2) + std::abs(f.y1) + std::abs(f.y2)) / std::hypot(C[0], C[1]);
    const std::array<double, 2> subA{-far * C[0], -far * C[1]}, subB{far * C[0], far * C[1]};
    const struct {
        const char* what;
        const std::vector<Seg>& segs;
        std::array<double, 2> a, b;
    } lines[] = {{"leg G-P", leg, G, P}, {"substyle", sub, subA, subB}, {"hypotenuse C-P", hyp, C, P}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.what);
        EXPECT_LE(l.segs.size(), 1u);
        for (const Seg& s : l.segs)
            for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                EXPECT_TRUE(f.x1 - 1e-9 <= x && x <= f.x2 + 1e-9 && f.y2 - 1e-9 <= y && y <= f.y1 + 1e-9)
                    << "(" << x << ", " << y << ") off the frame";
                EXPECT_LT(offSegment(x, y, l.a, l.b), 1e-9) << "(" << x << ", " << y << ") beyond its ends";
            }
        const double want = insideLength(f, l.a, l.b);
        EXPECT_NEAR(drawnLength(l.segs), want, 1e-5 * (1 + std::hypot(l.b[0] - l.a[0], l.b[1] - l.a[1])));
    }
}

TEST(StyleTriangleOnTheFrame, NothingOutsideTheFrameNorBeyondItsEnds) {
    struct Case {
        const char* what;
        bool flat;
        PlaneCase c;
        Frame f;
    };
    const Case cases[] = {
        // C and P both above the frame's top edge: only the substyle reaches
        // down into it.
        {"vertical, C and P above the frame", false, {40, 20, 0, 0.1}, {-1, 1, -0.1, -1}},
        // The substyle passes beside the frame.
        {"vertical, the substyle beside the frame", false, {40, 20, 0, 0.1}, {0.5, 1, 1, 0.5}},
        // A long gnomon in a small frame: every line cut at the frame.
        {"vertical, the lines cut at the frame", false, {45, 30, 0, 1}, {-0.5, 0.5, 0.5, -0.5}},
        {"vertical, north wall", false, {50, -120, 0, 0.3}, {-0.1, 0.1, 0.1, -0.1}},
        {"flat, C and P above the frame", true, {40, 20, 20, 0.1}, {-1, 1, -0.1, -1}},
        {"flat, the lines cut at the frame", true, {45, 30, 20, 0.1}, {-0.05, 0.05, 0.05, -0.05}},
        {"flat, the substyle beside the frame", true, {45, 30, 20, 0.1}, {0.3, 1, 1, 0.3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.flat) {
            FlatRun p(k.c);
            p.frame(k.f.x1, k.f.x2, k.f.y1, k.f.y2);
            p.tick({"ck_Triangolo"});
            p.run();
            std::vector<Seg> leg;
            for (const Seg& s : p.lines("Line"))
                if (s.color == Palette16(10)) leg.push_back(s);
            expectTriangleOnFrame(p, p.model(), k.c.lat, k.c.L, k.f, leg);
        } else {
            VerticalRun p;
            p.frame(k.f.x1, k.f.x2, k.f.y1, k.f.y2);
            p.place(k.c.lat, k.c.decl, k.c.L);
            DrawStyleTriangle();
            expectTriangleOnFrame(p, Plane(k.c.decl, 0), k.c.lat, k.c.L, k.f, p.lines("ortostilo"));
        }
    }
}

} // namespace
