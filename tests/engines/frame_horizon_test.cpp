// The frame rectangle, the vertical dial's horizon and the star glyph.
#include "app/MainWindow.h"
#include "common/Failure.h"
#include "engines/vertical/Vertical.h"
#include "plane_run_support.h"

#include <gtest/gtest.h>

using namespace planerun;

namespace {

TEST(DrawFrame, DrawsOnlyWhileTicked) {
    VerticalRun p;
    DrawFrame();
    EXPECT_TRUE(p.zire->DrawKinds().empty());

    struct Case {
        const char *x1, *x2, *y1, *y2;
        double bx1, by1, bx2, by2; // the recorded corners, plot y downwards
    };
    for (const Case& c : {Case{"-.5", ".5", ".2", "-1", -0.5, -0.2, 0.5, 1},
                          Case{"", ".5", "", "-1", 0, 0, 0.5, 1},      // empty: 0
                          Case{"1", "-1", "-2", "3", 1, 2, -1, -3}}) { // reversed edges
        VerticalRun q;
        q.txt("x1txt").setText(c.x1), q.txt("x2txt").setText(c.x2);
        q.txt("y1txt").setText(c.y1), q.txt("y2txt").setText(c.y2);
        q.chk("ckFrame").setValue(1);
        DrawFrame();
        ASSERT_EQ(q.zire->DrawKinds(), "B");
        const ShapeRecord& r = q.zire->ShapeRecords()[0];
        EXPECT_EQ(q.zire->layerName(r.layer), "Quadro");
        EXPECT_EQ(r.Color, Palette16(3));
        EXPECT_FALSE(r.Extra1.boolean);
        EXPECT_EQ(std::vector<double>({r.X1, r.Y1, r.X2, r.Y2}),
                  std::vector<double>({c.bx1, c.by1, c.bx2, c.by2}));
    }
}

TEST(DrawFrame, TickingTheBoxDrawsOnceAndClearsIt) {
    VerticalRun p;
    gOptions().IXMultiColor(false); // the frame keeps its palette colour
    CheckBox& box = p.chk("ckFrame");
    box.Click = ckFrame_Click;
    box.click();
    EXPECT_EQ(box.Value(), 0);
    ASSERT_EQ(p.zire->DrawKinds(), "B");
    EXPECT_EQ(p.zire->ShapeRecords()[0].Color, Palette16(3));
}

TEST(DrawHorizonLine, SpansTheVisibleWidthAtFootLevel) {
    VerticalRun p;
    p.place(45, 40, 0.2);
    DrawVerticalHorizon();
    p.zire->ShiftX(0);
    DrawHorizonLine();
    const auto& lines = p.zire->LineRecords();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].X1, -7.5);
    EXPECT_EQ(lines[0].X2, 7.5);
    EXPECT_EQ(lines[0].Y1, 0);
    EXPECT_EQ(lines[0].Y2, 0);
    EXPECT_EQ(lines[0].Color, Colore(2));
    EXPECT_EQ(p.zire->layerName(lines[0].layer), "Line");
    EXPECT_EQ(lines[1].X1, lines[1].X2); // no visible width, no length
}

TEST(DrawStarGlyph, TenSegmentsOfAPentagram) {
    VerticalRun p;
    gOptions().IXBackColor(kWhite);
    gOptions().IXMultiColor(false);
    DrawStarGlyph(0, 0, 1, 14);
    const auto& l = p.zire->LineRecords();
    ASSERT_EQ(l.size(), 10u);
    // The chain O72 I108 O144 ... O0 I36 O72, plot y downwards.
    for (int n = 0; n < 10; ++n) {
        const double a = rad(72 + 36 * n), b = rad(72 + 36 * (n + 1));
        const double r1 = n % 2 ? 0.381966 : 1, r2 = n % 2 ? 1 : 0.381966;
        EXPECT_NEAR(l[n].X1, r1 * std::cos(a), 1e-8);
        EXPECT_NEAR(l[n].Y1, -r1 * std::sin(a), 1e-8);
        EXPECT_NEAR(l[n].X2, r2 * std::cos(b), 1e-8);
        EXPECT_NEAR(l[n].Y2, -r2 * std::sin(b), 1e-8);
        EXPECT_EQ(l[n].Color, Palette16(14));
        EXPECT_EQ(p.zire->layerName(l[n].layer), "Line");
        if (n > 0) {
            EXPECT_EQ(l[n].X1, l[n - 1].X2);
        }
    }
    EXPECT_EQ(l[7].X2, 1); // the point along +x is exact
    EXPECT_EQ(l[7].Y2, 0);

    DrawStarGlyph(2, 1, -1, 9); // a negative radius turns it round
    EXPECT_NEAR(p.zire->LineRecords()[17].X2, 1, 1e-12);
    DrawStarGlyph(0, 0, 0, 9);
    EXPECT_EQ(p.zire->LineRecords().size(), 30u);
    EXPECT_THROW(DrawStarGlyph(0, 0, 1, 16), StepFailure);
    EXPECT_EQ(p.zire->LineRecords().size(), 30u);
}

} // namespace
