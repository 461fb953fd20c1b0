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

namespace {
TEST(Colors, ContrastRatioOfKnownPairs) {
    // Published values of the sRGB contrast ratio.
    EXPECT_NEAR(ContrastRatio(0, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kWhite, kWhite), 1.0, 1e-12);
    EXPECT_NEAR(ContrastRatio(RGB(119, 119, 119), kWhite), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(kWhite, RGB(192, 192, 192)), 1.81, 0.01);
    EXPECT_NEAR(ContrastRatio(RGB(255, 0, 0), kWhite), 4.00, 0.01);
}

TEST(Colors, ReadableOnWhiteMakesColoresExchangeAndReadsAtThreeToOne) {
    const struct { int32_t in, want; } cases[] = {
        {kWhite, 0},                                    // white becomes black, as Colore's 15 -> 0
        {RGB(192, 192, 192), RGB(128, 128, 128)},       // light grey becomes dark grey, as 7 -> 8
        {RGB(0, 255, 255), RGB(0, 128, 128)},           // light cyan: cyan
        {RGB(0, 255, 0), RGB(0, 128, 0)},               // light green: green
        {RGB(255, 255, 0), RGB(128, 128, 0)},           // light yellow: brown
        {RGB(255, 128, 0), RGB(128, 64, 0)},            // the orange chosen line
        {RGB(199, 199, 199), RGB(100, 100, 100)},
        {RGB(255, 0, 0), RGB(255, 0, 0)},               // colours that read keep theirs
        {RGB(255, 0, 255), RGB(255, 0, 255)},
        {RGB(0, 0, 255), RGB(0, 0, 255)},
        {0, 0},
    };
    for (auto c : cases) EXPECT_EQ(ReadableOnWhite(c.in), c.want) << std::hex << c.in;
    for (int g = 0; g < 256; g += 5)
        for (int32_t c : {RGB(g, g, g), RGB(g, 255, 0), RGB(255, g, 255), RGB(0, g, 255), RGB(g, 200, g)})
            EXPECT_GE(ContrastRatio(ReadableOnWhite(c), kWhite), 3.0) << std::hex << c;
}
} // namespace
