/*
 * Checks the input panel exactly as constructed: its control count, default texts, check box
 * values and captions, selected options, hidden or disabled controls, one container and one back
 * colour.
 */
#include "support/TestPanel.h"

#include <gtest/gtest.h>

namespace {
TEST(InputPanel, InitialStateAsCreated) {
    TestProgram p;
    int count = 0;
    // Controls are counted by walking the range, since only iteration over controls() is used.
    for (auto& c : p.form.controls()) (void)c, ++count;
    EXPECT_EQ(count, 103);
    EXPECT_EQ(p.txt("txtLAT").Text(), "45.7438");
    EXPECT_EQ(p.txt("TxtStilo").Text(), ".2");
    EXPECT_EQ(p.chk("chkOreAstronomiche").Value(), 1);
    EXPECT_EQ(p.chk("ck_Sustilare").Value(), 1);
    EXPECT_EQ(p.chk("ck_Lemniscate").Caption, "         Analemma ");
    EXPECT_EQ(p.chk("ckStar").Caption, " R.A.");
    EXPECT_TRUE(p.form.opt("Optconcave").Value());
    EXPECT_TRUE(p.form.opt("OptZenital").Value());
    EXPECT_FALSE(p.form.opt("OptHorizontal").Value());
    EXPECT_FALSE(p.form.get("FrameInclination").Visible);
    EXPECT_FALSE(p.form.get("txtReclinZ").Visible);
    EXPECT_FALSE(p.form.get("TxtInizio").Visible);
    EXPECT_FALSE(p.form.get("cmbStati").Enabled);
    EXPECT_EQ(p.form.get("OptZenital").Container, "FrameInclination");
    EXPECT_EQ(p.form.get("lblQlat").BackColor, RGB(128, 255, 128));
}
} // namespace
