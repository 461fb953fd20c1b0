// The style triangle of the vertical dial against the polar axis meeting the wall.
#include "engines/vertical/Vertical.h"
#include "plane_run_support.h"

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
    VerticalRun p; // frame x -0.5..0.5, y 0.2..-1 as the panel starts
    p.frame(-0.5, 0.5, 0.2, -1);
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
    q.frame(0.1, 0.5, 0.2, -1);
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
