// Drawing area, scale list and the control's state at creation.
#include "PlotFixture.h"

#include "common/Failure.h"
#include "common/Numbers.h"

#include <cmath>

namespace {
// Reads the items the scale combo currently offers; the tests compare them with the scales the
// area allows.
std::vector<std::string> entries(daZire& z) {
    return z.form().cmb("cmbScala").items;
}
} // namespace

TEST(PlotCreation, TakesTheAreaFromThePrinterPage) {
    daZire a4; // no printer: an A4 sheet
    // The sheet's side in twips over 56700 twips a metre, less 0.017: 16838 / 56700 ≈ 0.29697, so
    // the height is about 0.27997 m, and txtQH shows it as 0.28; the width works out to 0.19898,
    // shown as 0.2.
    EXPECT_DOUBLE_EQ(a4.PageHeight(), 16838 / 56700.0 - 0.017);
    EXPECT_DOUBLE_EQ(a4.PageWidth(), 11906 / 56700.0 - 0.011);
    EXPECT_EQ(a4.QuadranteH(), a4.PageHeight());
    EXPECT_EQ(a4.QuadranteL(), a4.PageWidth());
    EXPECT_EQ(a4.Scala(), 1);
    // At 1:1 the factor is the full 56700 twips a metre; it is divided by the scale, so 1:100
    // gives 567.
    EXPECT_EQ(a4.ScaleFactor(), 56700);
    EXPECT_EQ(a4.ShiftX(), 0);
    EXPECT_EQ(a4.InvX, 1);
    EXPECT_FALSE(a4.OutputToPRN());
    EXPECT_FALSE(a4.PrintMultiColor());
    EXPECT_EQ(a4.form().txt("txtQH").Text(), "0.28");
    EXPECT_EQ(a4.form().txt("txtQL").Text(), "0.2");
    EXPECT_EQ(a4.form().lbl("lblDimVal").Caption, "0.28 x 0.2");
    EXPECT_EQ(a4.form().cmb("cmbScala").Text(), "1:1");
    EXPECT_EQ(entries(a4).size(), 8u);

    // The page's first field is the width, as the 12240 in the width check shows.
    daZire letter(PrinterPage{12240, 15840});
    EXPECT_DOUBLE_EQ(letter.PageWidth(), 12240 / 56700.0 - 0.011);
    // A zero width and a NaN height make the control fall back to the A4 sheet.
    daZire broken(PrinterPage{0, NAN}); // a printer that reports nonsense counts as none
    EXPECT_DOUBLE_EQ(broken.PageHeight(), a4.PageHeight());
}

// Asking for a 20 m height keeps 15 m, and at 15 m only 1:100 is left in the list.
TEST(PlotArea, SideAboveFifteenMetresIsLimitedAndRaisesTheScale) {
    daZire z;
    z.QuadranteL(2);
    z.QuadranteH(20);
    EXPECT_EQ(z.QuadranteH(), 15);
    EXPECT_EQ(z.form().txt("txtQH").Text(), "15");
    EXPECT_EQ(z.Scala(), 100);
    EXPECT_DOUBLE_EQ(z.ScaleFactor(), 567);
    EXPECT_EQ(entries(z), std::vector<std::string>{"1:100"});
    EXPECT_EQ(z.form().cmb("cmbScala").Text(), "1:100");
    EXPECT_EQ(z.form().lbl("lblDimVal").Caption, "15 x 2");
}

TEST(PlotArea, SmallestScaleFollowsTheLargerSide) {
    struct Case {
        double h, l;
        int16_t minimum;
    } cases[] = {{0.2, 0.5639, 1}, {0.564, 0.1, 2}, {1.128, 0, 3},  {0.5, 2.256, 4}, {2.257, 1, 5},
                 {2.8, 2.0, 5},    {2.821, 0, 10},  {5.643, 1, 20}, {11.286, 3, 20}, {11.287, 0, 100},
                 {15, 15, 100},    {-1, -2, 0},     {0, 0, 1}};
    // The smallest scale steps up as the larger side passes each bound: 0.5639 gives 1 and 0.564
    // gives 2. Either side counts, as 0.5 x 2.256 giving 4 shows; negative sides give 0 and zero
    // sides give 1.
    for (const Case& c : cases) {
        daZire z;
        z.setAreaFields(c.h, c.l);
        EXPECT_EQ(z.ScalaMinima(), c.minimum) << c.h << " x " << c.l;
    }
}

TEST(PlotArea, ScaleBelowTheSmallestIsIgnored) {
    daZire z;
    z.QuadranteH(2.8);
    z.QuadranteL(2.0);
    // At 2.8 x 2.0 the smallest scale is 5, so the control moves up to it, and the list starts at
    // 1:5.
    EXPECT_EQ(z.Scala(), 5);
    EXPECT_EQ(entries(z), (std::vector<std::string>{"1:5", "1:10", "1:20", "1:100"}));
    EXPECT_EQ(z.ScaleItemData(), (std::vector<int16_t>{5, 10, 20, 100}));
    z.Scala(2);
    EXPECT_EQ(z.Scala(), 5);
    z.Scala(20);
    EXPECT_EQ(z.Scala(), 20);
    // 56700 / 20 = 2835 twips a metre, so the 2.8 m side becomes a 7938 twip picture.
    EXPECT_DOUBLE_EQ(z.ScaleFactor(), 2835);
    EXPECT_DOUBLE_EQ(z.form().pic("picPlot").Height, 2.8 * 56700 / 20);

    // Shrinking never lowers the scale; the list offers the larger scales again.
    z.QuadranteH(0.3);
    z.QuadranteL(0.3);
    // The scale stays at 20 after shrinking, yet all 8 entries come back, since 0.3 m allows 1:1.
    EXPECT_EQ(z.Scala(), 20);
    EXPECT_EQ(entries(z).size(), 8u);
    EXPECT_EQ(z.form().cmb("cmbScala").Text(), "1:20");
}

TEST(PlotArea, WhilePrintingAnyScaleIsTakenAndThePictureStays) {
    daZire z;
    z.QuadranteH(2.8);
    z.QuadranteL(2.0);
    const double height = z.form().pic("picPlot").Height;
    z.OutputToPRN(true);
    z.Scala(1);
    EXPECT_EQ(z.Scala(), 1);
    EXPECT_EQ(z.ScaleFactor(), 56700);
    // While printing the picture keeps the size it had on screen.
    EXPECT_EQ(z.form().pic("picPlot").Height, height);
    z.Scala(0); // stored as 1: a zero scale would throw every point to infinity
    EXPECT_EQ(z.Scala(), 1);
    EXPECT_EQ(z.ScaleFactor(), 56700);
    // A negative scale is stored as 1, as zero is.
    z.Scala(-3);
    EXPECT_EQ(z.Scala(), 1);
    z.OutputToPRN(false);
}

TEST(PlotArea, EmptyOrNegativeSidesKeepAOnePixelPicture) {
    daZire z;
    RecordingBackend rec;
    z.setScreenBackend(&rec);
    z.QuadranteH(0);
    z.QuadranteL(-4);
    EXPECT_EQ(z.QuadranteH(), 0); // stored as given
    EXPECT_EQ(z.QuadranteL(), -4);
    // The picture never shrinks below 15 twips, one pixel at 15 twips each, whatever the sides.
    EXPECT_GE(z.form().pic("picPlot").Height, 15);
    EXPECT_GE(z.form().pic("picPlot").Width, 15);
    EXPECT_GE(z.form().scroll("HScroll1").Max, 0);
    EXPECT_GT(z.ScaleFactor(), 0);
    z.QuadranteH(-1);
    // A negative side makes the smallest scale 0, so every entry passes.
    EXPECT_EQ(z.ScalaMinima(), 0);
    EXPECT_EQ(entries(z).size(), 8u); // every entry is offered
    z.xLine(-1, -1, 1, 1, 0);
    z.xPset(0, 0, 0);
    z.Refresh();
    // Each coordinate sent to the backend must be finite, even with a zero or negative area.
    for (const auto& c : rec.calls) {
        EXPECT_TRUE(std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2));
    }
}

TEST(PlotArea, ShiftShowsFiveDecimalsAndKeepsTheValue) {
    daZire z;
    z.ShiftX(1.23456789);
    EXPECT_EQ(z.ShiftX(), 1.23456789);
    // The field rounds to five decimals, while the stored value keeps every digit.
    EXPECT_EQ(z.form().txt("txtX").Text(), "1.23457");
    z.ShiftY(-0.5);
    EXPECT_EQ(z.form().txt("txtY").Text(), "-0.5");
    // A NaN shift throws StepFailure and leaves the earlier shift in place.
    EXPECT_THROW(z.ShiftX(NAN), StepFailure);
    EXPECT_EQ(z.ShiftX(), 1.23456789);
    EXPECT_THROW(z.QuadranteH(INFINITY), StepFailure);
}

TEST(PlotArea, PictureAndScrollBarsFollowTheArea) {
    daZire z;
    z.Resize(9000, 6000);
    z.QuadranteH(0.5);
    z.QuadranteL(0.4);
    auto& pic = z.form().pic("picPlot");
    EXPECT_DOUBLE_EQ(pic.Height, 0.5 * 56700);
    EXPECT_DOUBLE_EQ(pic.Width, 0.4 * 56700);
    // The vertical bar's range equals the 28350 twip picture height, and its page step equals the
    // 6000 twip height given to Resize.
    EXPECT_EQ(z.form().scroll("VScroll1").Max, 28350);
    EXPECT_EQ(z.form().scroll("VScroll1").LargeChange, 6000);
    z.form().scroll("HScroll1").setValue(1000);
    EXPECT_EQ(pic.Left, -1000);
    z.form().scroll("VScroll1").setValue(300);
    // The picture rests 400 twips from the top, and the scroll value is taken off it: 400 - 300 =
    // 100.
    EXPECT_EQ(pic.Top, 100);
    z.Scala(2); // refitting puts the picture back in the corner
    EXPECT_EQ(pic.Left, 0);
    EXPECT_EQ(pic.Top, 400);
    // At 1:2 the factor halves, so the 0.5 m side takes 0.25 * 56700 twips.
    EXPECT_DOUBLE_EQ(pic.Height, 0.25 * 56700);
}
