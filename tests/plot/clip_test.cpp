// Segment clipping against the drawing area, checked with an independent
// clipper (Liang-Barsky) and on the border cases.
#include "PlotFixture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace {
struct Seg {
    double x1, y1, x2, y2;
};

// Liang-Barsky: the part of the segment inside [xmin, xmax] x [ymin, ymax].
std::optional<Seg> liangBarsky(Seg s, double xmin, double xmax, double ymin, double ymax) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x1 - xmin, xmax - s.x1, s.y1 - ymin, ymax - s.y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return Seg{s.x1 + t0 * dx, s.y1 + t0 * dy, s.x1 + t1 * dx, s.y1 + t1 * dy};
}

bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(a) + std::fabs(b));
}
bool samePoint(double ax, double ay, double bx, double by) {
    return near(ax, bx) && near(ay, by);
}

struct Clip {
    int n;
    Seg s;
};
Clip clip(const daZire& z, Seg s) {
    Clip c{0, s};
    c.n = z.ClipToArea(c.s.x1, c.s.y1, c.s.x2, c.s.y2);
    return c;
}

// A drawing area of random size (scaled) and shift.
void randomArea(daZire& z, std::mt19937_64& rng, double scale = 1) {
    std::uniform_real_distribution<double> u(0, 1);
    z.QuadranteL(scale * (0.5 + 10 * u(rng)));
    z.QuadranteH(scale * (0.5 + 10 * u(rng)));
    z.ShiftX(z.QuadranteL() * (u(rng) * 1.4 - 0.2));
    z.ShiftY(z.QuadranteH() * (u(rng) * 1.4 - 0.2));
}
} // namespace

TEST(PlotClip, AgreesWithLiangBarskyOnRandomSegments) {
    std::mt19937_64 rng(20260305);
    std::uniform_real_distribution<double> u(0, 1);
    int drawn = 0, oneInside = 0;
    for (int area = 0; area < 20; ++area) {
        daZire z;
        randomArea(z, rng);
        const double xmin = -z.ShiftX(), xmax = z.QuadranteL() - z.ShiftX();
        const double ymin = -z.ShiftY(), ymax = z.QuadranteH() - z.ShiftY();
        auto rx = [&] { return xmin + (xmax - xmin) * (3 * u(rng) - 1); };
        auto ry = [&] { return ymin + (ymax - ymin) * (3 * u(rng) - 1); };
        for (int i = 0; i < 2000; ++i) {
            Seg s{rx(), ry(), rx(), ry()};
            if (i % 7 == 0) s.y2 = s.y1;  // horizontal
            if (i % 11 == 0) s.x2 = s.x1; // vertical
            const auto want = liangBarsky(s, xmin, xmax, ymin, ymax);
            const Clip got = clip(z, s);
            const bool visible = want && !samePoint(want->x1, want->y1, want->x2, want->y2);
            SCOPED_TRACE(testing::Message() << "area " << area << " segment " << i);
            if (!visible) {
                EXPECT_EQ(got.n, 0);
                continue;
            }
            ASSERT_GT(got.n, 0) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2 << " area " << xmin
                                << " " << xmax << " " << ymin << " " << ymax;
            ++drawn;
            const bool forward = samePoint(got.s.x1, got.s.y1, want->x1, want->y1) &&
                                 samePoint(got.s.x2, got.s.y2, want->x2, want->y2);
            const bool backward = samePoint(got.s.x1, got.s.y1, want->x2, want->y2) &&
                                  samePoint(got.s.x2, got.s.y2, want->x1, want->y1);
            EXPECT_TRUE(forward || backward)
                << got.s.x1 << "," << got.s.y1 << " " << got.s.x2 << "," << got.s.y2 << " want " << want->x1
                << "," << want->y1 << " " << want->x2 << "," << want->y2 << " seg " << s.x1 << "," << s.y1
                << " " << s.x2 << "," << s.y2;
            auto in = [&](double x, double y) { return xmin < x && x < xmax && ymin < y && y < ymax; };
            if (in(s.x1, s.y1) != in(s.x2, s.y2)) { // the inside end comes first
                ++oneInside;
                const double ix = in(s.x1, s.y1) ? s.x1 : s.x2, iy = in(s.x1, s.y1) ? s.y1 : s.y2;
                EXPECT_EQ(got.s.x1, ix);
                EXPECT_EQ(got.s.y1, iy);
            }
        }
    }
    EXPECT_GT(drawn, 5000);
    EXPECT_GT(oneInside, 1000);
}

// The early test skips the crossings only for segments the full clipping
// draws nothing of, so no drawn line changes. Segments are placed beyond one
// border at distances around the clipping's tolerance, the hardest case.
TEST(PlotClip, SegmentsBeyondOneBorderAreNeverDrawn) {
    std::mt19937_64 rng(20261212);
    std::uniform_real_distribution<double> u(0, 1);
    int beyond = 0, skippedNear = 0;
    for (int area = 0; area < 20; ++area) {
        daZire z;
        const double scale = area % 4 == 3 ? 1e9 : 1; // large coordinates: a large tolerance
        randomArea(z, rng, scale);
        const double lo[2] = {-z.ShiftX(), -z.ShiftY()};
        const double hi[2] = {z.QuadranteL() - z.ShiftX(), z.QuadranteH() - z.ShiftY()};
        for (int i = 0; i < 4000; ++i) {
            // Axis a: both ends past one border; the other axis anywhere about the area.
            const int a = i % 2, side = (i / 2) % 2;
            const double span = hi[1 - a] - lo[1 - a];
            auto across = [&] { return lo[1 - a] + span * (3 * u(rng) - 1); };
            const double tol = 1e-9 * (1 + 3 * scale * 12);
            auto past = [&] {
                const double gaps[] = {0, 0.5 * tol, tol, 1.01 * tol, 2 * tol, 5 * tol, span * u(rng)};
                const double g = gaps[size_t(u(rng) * 7) % 7];
                return side == 0 ? lo[a] - g : hi[a] + g;
            };
            double p1[2], p2[2];
            p1[a] = past(), p2[a] = i % 5 == 0 ? p1[a] : past(); // some run along the border
            p1[1 - a] = across(), p2[1 - a] = i % 7 == 0 ? p1[1 - a] : across();
            // Short segments whose line cuts a corner of the area close to
            // them: the full clipping draws those within its tolerance.
            if (i % 3 == 0) {
                const double ca = side == 0 ? lo[a] : hi[a], sa = side == 0 ? 1 : -1;
                const bool low = u(rng) < 0.5;
                const double cb = low ? lo[1 - a] : hi[1 - a], sb = low ? 1 : -1;
                const double e = 2 * tol * u(rng), t1 = 3 * e * u(rng), t2 = 3 * e * u(rng);
                p1[a] = ca - sa * t1, p1[1 - a] = cb + sb * (e + t1);
                p2[a] = ca - sa * t2, p2[1 - a] = cb + sb * (e + t2);
            }
            const Seg s{p1[0], p1[1], p2[0], p2[1]};
            if (!z.BeyondOneBorder(s.x1, s.y1, s.x2, s.y2)) continue;
            ++beyond;
            const Clip got = clip(z, s);
            EXPECT_EQ(got.n, 0) << "area " << area << " segment " << i << ": " << s.x1 << "," << s.y1 << " "
                                << s.x2 << "," << s.y2;
            const double nearest = side == 0 ? std::max(p1[a], p2[a]) : std::min(p1[a], p2[a]);
            skippedNear += std::fabs(nearest - (side == 0 ? lo[a] : hi[a])) < 10 * tol;
        }
    }
    EXPECT_GT(beyond, 40000);
    EXPECT_GT(skippedNear, 10000);
    // Inside the area, across it, or within the tolerance of a border: the crossings decide.
    daZire z;
    z.QuadranteL(2), z.QuadranteH(1), z.ShiftX(0.5), z.ShiftY(0.25);
    EXPECT_FALSE(z.BeyondOneBorder(0, 0, 1, 0.5));
    EXPECT_FALSE(z.BeyondOneBorder(-1, 0, 2, 0));
    EXPECT_FALSE(z.BeyondOneBorder(-0.5 - 1e-12, 0, -0.5 - 1e-12, 0.5));
    EXPECT_TRUE(z.BeyondOneBorder(-0.6, -1, -0.7, 2));
    EXPECT_TRUE(z.BeyondOneBorder(-1, 0.8, 2, 0.9));
}

TEST(PlotClip, BorderCases) {
    daZire z;
    z.QuadranteL(2), z.QuadranteH(1), z.ShiftX(0.5), z.ShiftY(0.25);
    // Area: x -0.5 .. 1.5, y -0.25 .. 0.75.
    struct Case {
        const char* what;
        Seg in;
        int n;   // 0: nothing drawn; -1: drawn, any count
        Seg out; // when drawn
    } cases[] = {
        {"both inside", {0, 0, 1, 0.5}, -1, {0, 0, 1, 0.5}},
        {"leaves right", {1, 0, 2, 0}, -1, {1, 0, 1.5, 0}},
        {"leaves left, inside end first", {-1, 0.5, 0, 0.5}, -1, {0, 0.5, -0.5, 0.5}},
        {"crosses", {-1, 0, 2, 0}, 2, {1.5, 0, -0.5, 0}},
        {"wholly outside", {2, 2, 3, 3}, 0, {}},
        {"zero length inside", {0.2, 0.2, 0.2, 0.2}, 0, {}},
        {"on the top border", {0, -0.25, 1, -0.25}, -1, {1.5, -0.25, -0.5, -0.25}},
        {"on the left border", {-0.5, 0, -0.5, 0.5}, -1, {-0.5, -0.25, -0.5, 0.75}},
        {"x axis", {-0.5, 0, 1.5, 0}, -1, {1.5, 0, -0.5, 0}},
        {"y axis", {0, -0.25, 0, 0.75}, -1, {0, -0.25, 0, 0.75}},
        // Through the top left corner from inside: the corner is one crossing, not two.
        {"through a corner", {0, 0.25, -1, -0.75}, -1, {0, 0.25, -0.5, -0.25}},
        // The same line leaving the other way: drawn to the bottom border, not back to the corner.
        {"away from a corner", {0, 0.25, 1, 1.25}, -1, {0, 0.25, 0.5, 0.75}},
        {"crosses diagonally", {-1, -0.75, 2, 1.25}, 2, {-0.25, -0.25, 1.25, 0.75}},
    };
    for (const Case& c : cases) {
        const Clip got = clip(z, c.in);
        if (c.n == 0) {
            EXPECT_EQ(got.n, 0) << c.what;
            continue;
        }
        if (c.n > 0) {
            EXPECT_EQ(got.n, c.n) << c.what;
        }
        EXPECT_GT(got.n, 0) << c.what;
        EXPECT_TRUE(samePoint(got.s.x1, got.s.y1, c.out.x1, c.out.y1) &&
                    samePoint(got.s.x2, got.s.y2, c.out.x2, c.out.y2))
            << c.what << ": " << got.s.x1 << "," << got.s.y1 << " " << got.s.x2 << "," << got.s.y2;
    }
}

TEST(PlotClip, SegmentThroughACornerIsNotDrawnToTheWrongSide) {
    daZire z;
    z.QuadranteL(1), z.QuadranteH(1), z.ShiftX(0), z.ShiftY(0);
    // Area 0..1 x 0..1; the segment runs from inside out through the corner (1, 1).
    Seg s{0.5, 0.5, 2, 2};
    const Clip got = clip(z, s);
    ASSERT_GT(got.n, 0);
    EXPECT_EQ(got.s.x1, 0.5);
    EXPECT_TRUE(samePoint(got.s.x2, got.s.y2, 1, 1)) << got.s.x2 << "," << got.s.y2;
    // And from outside in, through the opposite corner.
    const Clip back = clip(z, {-1, -1, 0.5, 0.5});
    EXPECT_TRUE(samePoint(back.s.x2, back.s.y2, 0, 0)) << back.s.x2 << "," << back.s.y2;
}

using PlotClipView = PlotFixture;

TEST_F(PlotClipView, LinesAreClippedAfterInversion) {
    z.InvX = -1;
    z.xLine(1, 0, 3, 0, 1); // inverted: -1 .. -3, wholly left of the area
    EXPECT_TRUE(screen.only('L').empty());
    z.xLine(0, 0, 3, 0, 1); // inverted: 0 .. -3, drawn from 0 to the left edge
    const auto l = screen.only('L');
    ASSERT_EQ(l.size(), 1u);
    EXPECT_DOUBLE_EQ(l[0].x1, dx(0));
    EXPECT_DOUBLE_EQ(l[0].x2, dx(-0.5));
    EXPECT_EQ(z.LineRecords().size(), 2u); // both recorded, as passed
}

TEST(PlotClip, IntersectionOfTwoLines) {
    double x = 7, y = 7;
    EXPECT_FALSE(daZire::IntersezioneDueRette(0, 0, 1, 1, 0, 1, 1, 2, x, y)); // parallel
    EXPECT_FALSE(daZire::IntersezioneDueRette(0, 0, 0, 0, 0, 1, 1, 2, x, y)); // a point is no line
    EXPECT_TRUE(daZire::IntersezioneDueRette(0, 2, 4, 2, 1, 0, 1, 5, x, y));  // perpendicular
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_TRUE(daZire::IntersezioneDueRette(0, 0, 2, 2, 0, 2, 2, 0, x, y));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    // A crossing beyond the range of a double is an overflow.
    EXPECT_FALSE(daZire::IntersezioneDueRette(0, 0, 1, 0, 0, 1e300, 1e300, 1e300 * (1 - 1e-15), x, y));
}
