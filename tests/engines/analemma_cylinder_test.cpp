// The analemma of mean time on the unrolled cylinder, turned back into suns
// with the ray-and-circle model and compared with an almanac.
#include "analemma_support.h"
#include "cylinder_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cyl;

namespace {

// The analemma's segments: what a Run with the Analemma box adds to one without.
std::vector<LineRecord> figureOf(const Cylinder& c, double lonWest = 0, bool etna = false, bool tinyFrame = false) {
    std::vector<LineRecord> runs[2];
    for (int with = 0; with < 2; ++with) {
        TestProgram t;
        clearFamilies(t);
        setCylinder(t, c);
        t.txt("txtLON").setText(num(lonWest));
        if (tinyFrame) t.txt("x2txt").setText("-4.9");
        if (etna) tick(t, {"ck_Etna"});
        if (with) tick(t, {"ck_Lemniscate"});
        run(t);
        runs[with] = t.zire->LineRecords();
    }
    const auto& a = runs[1];
    const auto& b = runs[0];
    size_t k = 0;
    while (k < b.size() && a[k].X1 == b[k].X1 && a[k].Y1 == b[k].Y1) ++k;
    return {a.begin() + long(k), a.begin() + long(k + a.size() - b.size())};
}

bool passesNear(const std::vector<LineRecord>& segs, double x, double y, double tol) {
    for (const LineRecord& s : segs) {
        const double x1 = s.X1, y1 = -s.Y1, dx = s.X2 - s.X1, dy = -s.Y2 + s.Y1, len2 = dx * dx + dy * dy;
        const double t = std::clamp(len2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / len2 : 0.0, 0.0, 1.0);
        if (std::hypot(x1 + t * dx - x, y1 + t * dy - y) < tol) return true;
    }
    return false;
}

TEST(CylinderAnalemma, FigureLiesOnTheAlmanacAnalemma) {
    for (const Cylinder& c : {Cylinder{45, 0, 0.5, 0.1, false}, Cylinder{40, 20, 0.5, 0.1, false},
                              Cylinder{45, -10, 0.4, 0.25, true}}) {
        SCOPED_TRACE(testing::Message() << "D " << c.decl << (c.convex ? " convex" : " concave"));
        for (double lon : {0.0, 7.5}) {
            const auto segs = figureOf(c, lon);
            ASSERT_GT(segs.size(), 300u);
            const RayModel m = model(c);
            for (const LineRecord& s : segs) {
                EXPECT_EQ(s.Color, Colore(15));
                EXPECT_LT(std::hypot(s.X1 - s.X2, s.Y1 - s.Y2), 0.05);
                for (auto [x, y] : {std::pair{s.X1, -s.Y1}, {s.X2, -s.Y2}}) {
                    EXPECT_LE(y, 0);
                    const Sun sun = m.invert(x, y);
                    EXPECT_LT(almanac::figure().distance(deg(sun.delta), (deg(sun.H) + lon) * 4), 1) << x << " " << y;
                    if (c.convex) {
                        EXPECT_LT(std::abs(x), m.visibleLimit() + 1e-9);
                    }
                }
            }
        }
    }
}

TEST(CylinderAnalemma, AnchorsJoinsAndTimeBoxes) {
    const Cylinder c{45, 0, 0.5, 0.1, false};
    const auto segs = figureOf(c);
    for (auto [x, y] : {std::pair{-0.00432, -0.10263}, {-0.00185, -0.25316}, {0.00794, -0.05706}})
        EXPECT_TRUE(passesNear(segs, x, y, 2e-5)) << x << " " << y;
    // 447 values: the first dropped, the second starts the figure; the stretch
    // from 280 on is drawn a second time. No segment reaches back to the foot.
    EXPECT_EQ(segs.size(), 445u);
    for (const LineRecord& s : segs) EXPECT_FALSE(s.X2 == 0 && s.Y2 == 0);
    // Mean time whatever the time box says, and no frame.
    const auto etna = figureOf(c, 0, true);
    ASSERT_EQ(etna.size(), segs.size());
    for (size_t k = 0; k < segs.size(); ++k) EXPECT_EQ(etna[k].X1, segs[k].X1);
    EXPECT_EQ(figureOf(c, 0, false, true).size(), segs.size());
    // A place west of its zone's meridian: the figure moves to the morning side.
    double before = 0, after = 0;
    for (const LineRecord& s : segs) before += s.X1;
    for (const LineRecord& s : figureOf(c, 0.01 * 180 / kPi)) after += s.X1;
    EXPECT_LT(after, before);
}

} // namespace
