// The letter S: its size against the zodiac height and its turn.
#include "common/Colors.h"
#include "glyphs/Glyphs.h"
#include "support/TestPanel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
TEST(LetterS, UprightBarsAndTurn) {
    TestProgram t;
    t.txt("txtZodiacsize").setText("0.28");
    DrawGlyphS(0, 0, 90, 1);
    const auto& l = t.zire->LineRecords();
    ASSERT_EQ(l.size(), 9u);
    // 0.28 tall: the top bar at +0.14 (plot y -0.14), reaching 15.7/28 of a
    // third of the height either side of the axis.
    EXPECT_NEAR(l[0].X1, -0.0523, 5e-5);
    EXPECT_NEAR(l[0].X2, 0.0523, 5e-5);
    EXPECT_NEAR(l[0].Y1, -0.14, 1e-9);
    EXPECT_NEAR(l[0].Y2, -0.14, 1e-9);
    EXPECT_EQ(l[0].Color, Palette16(12));
    // Bottom bar runs on to the lower terminal.
    EXPECT_NEAR(l[7].X1, 0.0523, 5e-5);
    EXPECT_NEAR(l[7].X2, -0.0933, 5e-5);
    EXPECT_NEAR(l[7].Y1, 0.14, 1e-9);
    double minX = 1, maxX = -1, minY = 1, maxY = -1;
    for (const auto& r : l)
        for (auto [x, y] : {std::pair{r.X1, r.Y1}, std::pair{r.X2, r.Y2}}) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    EXPECT_NEAR(maxY - minY, 0.28, 1e-9);
    EXPECT_NEAR(maxX - minX, 0.28 * 2 / 3, 1e-9);
    EXPECT_EQ(l[8].Color, Palette16(4));

    // At 0 degrees the letter lies on its side, its top toward +x; centred
    // where it is asked to be.
    TestProgram u;
    u.txt("txtZodiacsize").setText("0.28");
    DrawGlyphS(1, 2, 0, 1);
    const auto& m = u.zire->LineRecords();
    EXPECT_NEAR(m[0].X1, 1.14, 1e-9);
    EXPECT_NEAR(m[0].X2, 1.14, 1e-9);
    EXPECT_NEAR(m[8].X1, 1, 1e-9);
    EXPECT_NEAR((m[8].Y1 + m[8].Y2) / 2, -2, 1e-9);
}
} // namespace
