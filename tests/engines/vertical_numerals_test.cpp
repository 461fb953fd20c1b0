// Hour numerals of the vertical dial: seven-segment digits and Roman numerals
// placed where the hour lines meet the chosen declination.
#include "engines/vertical_dial_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace vt;

namespace {

// A south wall at 45 N with a 1 m gnomon, numbers on the equinox line.
void southWall(TestProgram& t, double x1 = -10, double x2 = 10, double y1 = 10, double y2 = -10) {
    clearFamilies(t);
    setWall(t, 45, 0, 1, x1, x2, y1, y2);
    t.txt("txtLineofdeclination").setText("0");
    t.txt("txtArabi").setText("0.27");
}

struct Box {
    double xlo = 1e9, xhi = -1e9, ylo = 1e9, yhi = -1e9;
    double cx() const { return (xlo + xhi) / 2; }
    double cy() const { return (ylo + yhi) / 2; }
};
Box boxOf(const std::vector<LineRecord>& recs, size_t from, size_t count) {
    Box b;
    for (size_t i = from; i < from + count; ++i)
        for (auto [x, y] : {std::pair{recs[i].X1, -recs[i].Y1}, std::pair{recs[i].X2, -recs[i].Y2}}) {
            b.xlo = std::min(b.xlo, x), b.xhi = std::max(b.xhi, x);
            b.ylo = std::min(b.ylo, y), b.yhi = std::max(b.yhi, y);
        }
    return b;
}

// The lines of one digit, as end points relative to a centre, sorted.
std::vector<std::array<double, 4>> relative(const std::vector<LineRecord>& recs, size_t from, size_t count,
                                            double cx, double cy, double sign) {
    std::vector<std::array<double, 4>> out;
    for (size_t i = from; i < from + count; ++i) {
        std::array<double, 2> p{sign * (recs[i].X1 - cx), sign * (-recs[i].Y1 - cy)};
        std::array<double, 2> q{sign * (recs[i].X2 - cx), sign * (-recs[i].Y2 - cy)};
        if (q < p) std::swap(p, q);
        out.push_back(
            {std::round(p[0] * 1e7), std::round(p[1] * 1e7), std::round(q[0] * 1e7), std::round(q[1] * 1e7)});
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(SevenSegment, FifteenHoursWithTheirDigits) {
    TestProgram t;
    southWall(t);
    tick(t, {"chkOreAstronomiche", "ckArabi"});
    run(t);
    const auto recs = linesOf(*t.zire, "SevenSegment");
    // 5 7 8 9 10 11 12 1 2 3 4 5 7 as digits, with the lines each digit needs;
    // 6 and 18 lie in the plane of the wall, far outside the frame, while 5
    // and 19 are numbered by the sun below the horizon and behind the wall.
    const int digits[] = {5, 7, 8, 9, 1, 0, 1, 1, 1, 2, 1, 2, 3, 4, 5, 7};
    const size_t lines[] = {22, 12, 30, 26, 8, 24, 8, 8, 8, 22, 8, 22, 22, 18, 22, 12};
    size_t total = 0;
    for (size_t n : lines) total += n;
    ASSERT_EQ(recs.size(), total);
    for (const LineRecord& r : recs) {
        EXPECT_EQ(r.Color, Palette16(15));
        EXPECT_EQ(t.zire->layerName(r.layer), "Line");
    }
    // Digits that reach both sides of the cell are 2/3 of the height wide and
    // centred where they belong; each number's point is the shadow of its hour.
    const double s = 0.27, phi = dial().gLatRad;
    const int hourOfDigit[] = {5, 7, 8, 9, 10, 10, 11, 11, 12, 12, 13, 14, 15, 16, 17, 19};
    const double shiftOfDigit[] = {0, 0, 0, 0, -0.5, 0.5, -0.5, 0.3, -0.5, 0.5, 0, 0, 0, 0, 0, 0};
    size_t at = 0;
    for (size_t i = 0; i < std::size(digits); ++i) {
        const Box b = boxOf(recs, at, lines[i]);
        EXPECT_NEAR(b.yhi - b.ylo, s, 1e-9) << i;
        if (digits[i] != 1 && digits[i] != 7 && digits[i] != 4) {
            EXPECT_NEAR(b.xhi - b.xlo, 2 * s / 3, 1e-9) << i;
            const Point p = wallShadow(phi, 0, 1, rad((hourOfDigit[i] - 12) * 15.0), 0);
            EXPECT_NEAR(b.cx(), p.x + shiftOfDigit[i] * s, 1e-6) << i;
            EXPECT_NEAR(b.cy(), p.y, 1e-6) << i;
        }
        at += lines[i];
    }
}

TEST(SevenSegment, NoonStraddlesTheNoonLineAndDigitsKeepTheirSymmetries) {
    TestProgram t;
    southWall(t, -0.2, 0.2, 0, -2); // only the noon number fits
    tick(t, {"chkOreAstronomiche", "ckArabi"});
    run(t);
    const auto recs = linesOf(*t.zire, "SevenSegment");
    ASSERT_EQ(recs.size(), 8u + 22u);
    const Box one = boxOf(recs, 0, 8), two = boxOf(recs, 8, 22);
    // The 2 is centred s/2 right of the noon line, the 1 (its right half of the cell) s/2 left.
    EXPECT_NEAR(two.cx(), 0.135, 1e-6);
    EXPECT_NEAR(two.cy(), -1, 1e-6);
    EXPECT_NEAR(one.xhi, -0.135 + 9 * 0.01, 1e-6);
    // The 2 maps onto itself by half a turn about its centre.
    EXPECT_EQ(relative(recs, 8, 22, 0.135, -1, 1), relative(recs, 8, 22, 0.135, -1, -1));
}

TEST(SevenSegment, SixAndNineAreOneAnotherTurned) {
    // An east wall at 45 N numbers 6 and 9 in the morning of a day at +10 degrees.
    TestProgram t;
    southWall(t);
    t.txt("txtDecl").setText("-40");
    t.txt("txtLineofdeclination").setText("10");
    tick(t, {"chkOreAstronomiche", "ckArabi"});
    run(t);
    const auto recs = linesOf(*t.zire, "SevenSegment");
    const double phi = dial().gLatRad, D = dial().gDeclRad, s = 0.27;
    // The lines of the digit centred at the shadow of an hour.
    auto digitAt = [&](double hourAngleDeg) {
        const Point c = wallShadow(phi, D, 1, rad(hourAngleDeg), rad(10));
        std::vector<LineRecord> out;
        for (const LineRecord& r : recs)
            if (std::fabs(r.X1 - c.x) <= s / 3 + 1e-9 && std::fabs(-r.Y1 - c.y) <= s / 2 + 1e-9)
                out.push_back(r);
        return std::pair{out, c};
    };
    const auto [six, c6] = digitAt(-90);
    const auto [nine, c9] = digitAt(-45);
    const auto [eight, c8] = digitAt(-60);
    ASSERT_EQ(six.size(), 26u);
    ASSERT_EQ(nine.size(), 26u);
    ASSERT_EQ(eight.size(), 30u);
    EXPECT_EQ(relative(six, 0, 26, c6.x, c6.y, 1), relative(nine, 0, 26, c9.x, c9.y, -1));
    // The 8 has every segment and is point-symmetric.
    EXPECT_EQ(relative(eight, 0, 30, c8.x, c8.y, 1), relative(eight, 0, 30, c8.x, c8.y, -1));
}

TEST(RomanNumerals, XIIOnTheNoonLineOfTheEquinox) {
    TestProgram t;
    southWall(t, -0.1, 0.1, -0.9, -1.1);
    t.txt("txtNumbersize").setText("0.05");
    tick(t, {"chkOreAstronomiche", "ckRomani"});
    run(t);
    const auto recs = linesOf(*t.zire, "Roman");
    ASSERT_EQ(recs.size(), 14u); // XII alone
    const Box b = boxOf(recs, 0, recs.size());
    EXPECT_NEAR(b.cx(), 0, 1e-9);
    EXPECT_NEAR(b.cy(), -1, 1e-6);
    EXPECT_NEAR(b.xhi - b.xlo, 0.05 * 54 / 52, 1e-9);
}

TEST(RomanNumerals, OneNumeralPerLitHourInsideTheFrame) {
    // Hours -120 ... 120 carry 4 ... 8; the early and late ones on a south wall
    // only through the sun below the horizon and behind the wall.
    TestProgram t;
    southWall(t, -2.5, 2.5, 0, -3);
    t.txt("txtNumbersize").setText("0.05");
    tick(t, {"chkOreAstronomiche", "ckRomani"});
    run(t);
    // tan(60) / sin(45) = 2.45: hours 8 to 16, VIII ... XII, I ... IV, and
    // also the hours 4 and 20 (IV and VIII again), where the sun is below the
    // horizon and behind the wall at +-120 degrees.
    const size_t counts[] = {8, 12, 12, 10, 12, 14, 4, 6, 8, 8, 12};
    size_t total = 0;
    for (size_t n : counts) total += n;
    EXPECT_EQ(linesOf(*t.zire, "Roman").size(), total);
}
