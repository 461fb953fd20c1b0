#include "common/Colors.h"

#include <gtest/gtest.h>

namespace {
TEST(Colors, ColoreFollowsOptions) {
    struct { int32_t back; bool multi; int index; int32_t want; } cases[] = {
        {0, true, 7, RGB(192, 192, 192)}, {0, true, 0, 0},
        {kWhite, true, 7, RGB(128, 128, 128)}, {kWhite, true, 15, 0}, {kWhite, true, 0, kWhite},
        {kWhite, true, 12, RGB(255, 0, 0)}, {0, false, 3, kWhite}, {kWhite, false, 3, 0},
        {RGB(1, 2, 3), true, 15, kWhite}, // only exact white counts as white
    };
    for (auto c : cases) {
        gOptions().IXBackColor(c.back);
        gOptions().IXMultiColor(c.multi);
        EXPECT_EQ(Colore(c.index), c.want) << c.back << " " << c.multi << " " << c.index;
    }
    gOptions() = clsOptions();
    EXPECT_EQ(gOptions().IXBackColor(), 0);
    EXPECT_TRUE(gOptions().IXMultiColor());
}

TEST(Colors, PaletteByteOrder) {
    EXPECT_EQ(Palette16(12), 0x0000FF); // red in the low byte
    EXPECT_EQ(Palette16(9), 0xFF0000);
    EXPECT_EQ(Palette16(15), 0xFFFFFF);
}
} // namespace
