// Roman hour numerals: strokes, centring, turning and the values left behind.
#include "support/TestPanel.h"

#include "common/Colors.h"
#include "glyphs/Glyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The program's pi to ten significant digits. Angles in this file are passed in radians and built
// from it.
constexpr double kStoredPi = 3.141592654;

struct Stroke {
    double a1, b1, a2, b2; // design units, relative to the given point
};

// Draws one numeral and returns its strokes taken back into the numeral's
// own frame relative to the point (x, y) given.
std::vector<Stroke> strokes(TestProgram& t, int hour, double h = 1, double x = 0, double y = 0,
                            double angle = kStoredPi / 2, int flag = 1) {
    // std::to_string writes six decimals, so h = 0.37 reaches the field as "0.370000".
    t.txt("txtNumbersize").setText(std::to_string(h));
    // Records left by earlier calls on the same TestProgram are skipped, so only this numeral's
    // strokes are returned.
    const size_t first = t.zire->LineRecords().size();
    // DrawRomanNumeral takes the point by reference and moves it. Copies go in so the frame is
    // taken from the point as given.
    double xx = x, yy = y;
    DrawRomanNumeral(xx, yy, angle, hour, flag);
    // flag 0 adds a quarter turn, so (angle - pi/2, flag 0) and (angle, flag 1) share one frame.
    const double theta = angle + (1 - flag) * kStoredPi / 2;
    const double sn = std::sin(theta), cs = std::cos(theta);
    auto back = [&](double X, double Yplot, double& a, double& b) {
        // Plot Y runs downward, so dial y is -Yplot.
        const double dX = X - x, dY = -Yplot - y;
        // Upright (theta = pi/2) this is a = dX/h and b = dY/h. At theta = 0 it is a = dY/h and b
        // = -dX/h, so there the numeral's top points toward -x.
        a = (dX * sn + dY * cs) / h;
        b = (-dX * cs + dY * sn) / h;
    };
    std::vector<Stroke> out;
    const auto& recs = t.zire->LineRecords();
    for (size_t i = first; i < recs.size(); ++i) {
        Stroke s;
        back(recs[i].X1, recs[i].Y1, s.a1, s.b1);
        back(recs[i].X2, recs[i].Y2, s.a2, s.b2);
        out.push_back(s);
    }
    return out;
}

// r17 enters the inner strokes of the V in IV and VI.
const double r17 = std::sqrt(17.0);

// End points of four numerals, one of each branch and the two that use the
// V's own columns, relative to the centre point.
const std::vector<Stroke> kIII = {{-9. / 26, .5, 9. / 26, .5},   {-9. / 26, -.5, 9. / 26, -.5},
                                  {-7. / 26, .5, -7. / 26, -.5}, {-5. / 26, .5, -5. / 26, -.5},
                                  {-1. / 26, .5, -1. / 26, -.5}, {1. / 26, .5, 1. / 26, -.5},
                                  {5. / 26, .5, 5. / 26, -.5},   {7. / 26, .5, 7. / 26, -.5}};
// Strokes 3 and 4 start r17/48 inside the tops of strokes 1 and 2 and meet r17/12 above the bottom
// line on a = 1/13, the column where strokes 1 and 2 meet. The I's two columns and the two bars
// follow.
const std::vector<Stroke> kIV = {{-9. / 52, .5, 1. / 13, -.5},
                                 {17. / 52, .5, 1. / 13, -.5},
                                 {-9. / 52 + r17 / 48, .5, 1. / 13, -.5 + r17 / 12},
                                 {1. / 13, -.5 + r17 / 12, 17. / 52 - r17 / 48, .5},
                                 {-10. / 39, .5, -10. / 39, -.5},
                                 {-17. / 52, .5, -17. / 52, -.5},
                                 {-21. / 52, .5, 16. / 39, .5},
                                 {-21. / 52, -.5, 16. / 39, -.5}};
// VI mirrors IV's V about its own apex at a = -1/13, but the I's columns lean: from 10/39 to 1/4
// and from 53/156 to 17/52, top to bottom. The top bar is shifted too.
const std::vector<Stroke> kVI = {{-17. / 52, .5, -1. / 13, -.5},
                                 {9. / 52, .5, -1. / 13, -.5},
                                 {-17. / 52 + r17 / 48, .5, -1. / 13, -.5 + r17 / 12},
                                 {-1. / 13, -.5 + r17 / 12, 9. / 52 - r17 / 48, .5},
                                 {10. / 39, .5, 1. / 4, -.5},
                                 {53. / 156, .5, 17. / 52, -.5},
                                 {-16. / 39, .5, 11. / 26, .5},
                                 {-21. / 52, -.5, 16. / 39, -.5}};
// The X is four two-stroke chevrons: the left and right ones meet at b = 0, and the top and bottom
// ones meet at b = ±0.1 on a = 1/13. The I's columns and the bars follow.
const std::vector<Stroke> kIX = {
    {-9. / 52, .5, 11. / 312, 0},    {11. / 312, 0, -9. / 52, -.5}, {-7. / 78, .5, 1. / 13, .1},
    {1. / 13, .1, 19. / 78, .5},     {1. / 13, -.1, 19. / 78, -.5}, {1. / 13, -.1, -7. / 78, -.5},
    {17. / 52, .5, 37. / 312, 0},    {37. / 312, 0, 17. / 52, -.5}, {-1. / 4, .5, -1. / 4, -.5},
    {-17. / 52, .5, -17. / 52, -.5}, {-21. / 52, .5, 21. / 52, .5}, {-21. / 52, -.5, 21. / 52, -.5}};
// XII repeats that X shifted left, with the two I's taking four columns from 7/52 to 23/52, and
// bars reaching ±27/52.
const std::vector<Stroke> kXII = {
    {-23. / 52, .5, -73. / 312, 0}, {-73. / 312, 0, -23. / 52, -.5}, {-14. / 39, .5, -5. / 26, .1},
    {-5. / 26, .1, -1. / 39, .5},   {-5. / 26, -.1, -1. / 39, -.5},  {-5. / 26, -.1, -14. / 39, -.5},
    {3. / 52, .5, -47. / 312, 0},   {-47. / 312, 0, 3. / 52, -.5},   {7. / 52, .5, 7. / 52, -.5},
    {11. / 52, .5, 11. / 52, -.5},  {19. / 52, .5, 19. / 52, -.5},   {23. / 52, .5, 23. / 52, -.5},
    {-27. / 52, .5, 27. / 52, .5},  {-27. / 52, -.5, 27. / 52, -.5}};

// Each coordinate must match within 1e-9 absolute, in stroke order; a count mismatch stops the
// comparison.
void expectStrokes(const std::vector<Stroke>& got, const std::vector<Stroke>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].a1, want[i].a1, 1e-9) << what << " stroke " << i + 1;
        EXPECT_NEAR(got[i].b1, want[i].b1, 1e-9) << what << " stroke " << i + 1;
        EXPECT_NEAR(got[i].a2, want[i].a2, 1e-9) << what << " stroke " << i + 1;
        EXPECT_NEAR(got[i].b2, want[i].b2, 1e-9) << what << " stroke " << i + 1;
    }
}

} // namespace

TEST(RomanNumeral, StrokeCountsOfEveryHour) {
    TestProgram t;
    const size_t counts[] = {4, 6, 8, 8, 6, 8, 10, 12, 12, 10, 12, 14};
    // All hours draw into one plot. strokes() counts only each call's new records, and the loop
    // below checks colour, width and layer of all of them.
    for (int hour = 1; hour <= 12; ++hour) EXPECT_EQ(strokes(t, hour).size(), counts[hour - 1]) << hour;
    for (const LineRecord& r : t.zire->LineRecords()) {
        EXPECT_EQ(r.Color, Palette16(7));
        EXPECT_EQ(r.DrawWidth, 0);
        EXPECT_EQ(t.zire->layerName(r.layer), "Line");
    }
}

TEST(RomanNumeral, EndPointsFollowTheDesign) {
    // Upright at the origin, and again turned, moved and scaled: taken back
    // into the numeral's frame the strokes are the same.
    struct Place {
        double h, x, y, angle;
    };
    // Height 0.37 at (2, -3), turned to 0.3 and 4.1 rad, must give back the upright figures to
    // 1e-9.
    for (const Place p : {Place{1, 0, 0, kStoredPi / 2}, Place{0.37, 2, -3, 0.3}, Place{0.37, 2, -3, 4.1}}) {
        TestProgram t;
        expectStrokes(strokes(t, 3, p.h, p.x, p.y, p.angle), kIII, "III");
        expectStrokes(strokes(t, 4, p.h, p.x, p.y, p.angle), kIV, "IV");
        expectStrokes(strokes(t, 6, p.h, p.x, p.y, p.angle), kVI, "VI");
        expectStrokes(strokes(t, 9, p.h, p.x, p.y, p.angle), kIX, "IX");
        expectStrokes(strokes(t, 12, p.h, p.x, p.y, p.angle), kXII, "XII");
    }
}

TEST(RomanNumeral, EveryNumeralIsCentredAndStandsOneHeightTall) {
    // Outside its bars every numeral reaches as far left as right of the
    // point; after a V the right end is taken on the bottom line, as the I
    // that follows the V is wider at the top.
    TestProgram t;
    for (int hour = 1; hour <= 12; ++hour) {
        const auto s = strokes(t, hour);
        // In VI to VIII the I's lean, reaching further right at the top.
        const bool leaning = hour >= 6 && hour <= 8;
        double lo = 1e9, hi = -1e9, blo = 1e9, bhi = -1e9;
        for (size_t i = 0; i < s.size(); ++i) {
            blo = std::min({blo, s[i].b1, s[i].b2});
            bhi = std::max({bhi, s[i].b1, s[i].b2});
            // A bar is a horizontal stroke on b = ±0.5. Bars are left out of the left and right
            // extremes but count toward the height.
            if (std::fabs(s[i].b1 - s[i].b2) < 1e-9 && std::fabs(s[i].b1) > 0.49) continue; // a bar
            lo = std::min({lo, s[i].a1, s[i].a2});
            // In VI the last column ends at 17/52 on the bottom line but its top is at 53/156.
            // Only bottom-line ends set the right edge, which then mirrors the left edge of
            // -17/52.
            if (!leaning || s[i].b1 < -0.49) hi = std::max(hi, s[i].a1);
            if (!leaning || s[i].b2 < -0.49) hi = std::max(hi, s[i].a2);
        }
        if (hour == 4 || hour == 9) {
            EXPECT_NEAR(hi, 17. / 52, 1e-9) << hour;
        }
        EXPECT_NEAR(lo + hi, 0, 1e-9) << hour;
        EXPECT_NEAR(blo, -0.5, 1e-9) << hour;
        EXPECT_NEAR(bhi, 0.5, 1e-9) << hour;
    }
}

TEST(RomanNumeral, PointIsMovedToTheOriginAndWorkingValuesAreLeft) {
    const double c[] = {19. / 52, 25. / 52, 31. / 52, -1. / 13, 0,       1. / 13,
                        5. / 26,  4. / 13,  -1. / 13, 0,        1. / 13, 5. / 26};
    // Each hour gets a fresh TestProgram, so the point and dial values start anew.
    for (int hour = 1; hour <= 12; ++hour) {
        TestProgram t;
        t.txt("txtNumbersize").setText("0.5");
        t.txt("txtLAT").setText("41.9");
        double x = 1, y = 2;
        DrawRomanNumeral(x, y, kStoredPi / 2, hour, 1);
        // x comes back as 1 - 0.5·c, the size times c[hour - 1]. For IV, c = -1/13 gives x = 1 +
        // 0.5/13 ≈ 1.0385, and y does not move.
        EXPECT_NEAR(x, 1 - 0.5 * c[hour - 1], 1e-9) << hour;
        EXPECT_NEAR(y, 2, 1e-9) << hour;
        EXPECT_EQ(dial().gLat, 41.9);
    }
    TestProgram t;
    t.txt("txtNumbersize").setText("0.5");
    double x = 0, y = 0;
    // The point stays at (0, 0) through the V and the X, whose c entries are 0. Each following
    // call therefore starts at the origin.
    DrawRomanNumeral(x, y, kStoredPi / 2, 5, 1);
    EXPECT_NEAR(dial().gSubstyleHourAngle, -4, 1e-8);
    EXPECT_EQ(dial().gConstK, 6);
    EXPECT_EQ(dial().gCounter, 2);
    DrawRomanNumeral(x, y, kStoredPi / 2, 10, 1);
    // After the X, gFrameX2 holds the size over 24, here 0.5/24.
    EXPECT_NEAR(dial().gFrameX2, 0.5 / 24, 1e-12);
    EXPECT_NEAR(dial().gFrameX1, 0, 1e-9);
    DrawRomanNumeral(x, y, kStoredPi / 2, 9, 1);
    EXPECT_EQ(dial().gCounter, 0);
    EXPECT_EQ(dial().gConstK, 6);
}

TEST(RomanNumeral, FlagZeroTurnsByAQuarter) {
    std::vector<LineRecord> turned, upright;
    {
        TestProgram a;
        // Turned a quarter back with flag 0, the VII must plot exactly as with flag 1 at 0.8.
        strokes(a, 7, 0.2, 1, 1, 0.8 - kStoredPi / 2, 0);
        turned = a.zire->LineRecords();
    }
    {
        TestProgram b;
        strokes(b, 7, 0.2, 1, 1, 0.8, 1);
        upright = b.zire->LineRecords();
    }
    ASSERT_EQ(turned.size(), 10u);
    ASSERT_EQ(turned.size(), upright.size());
    for (size_t i = 0; i < turned.size(); ++i) {
        EXPECT_NEAR(turned[i].X1, upright[i].X1, 1e-12);
        EXPECT_NEAR(turned[i].Y1, upright[i].Y1, 1e-12);
        EXPECT_NEAR(turned[i].X2, upright[i].X2, 1e-12);
        EXPECT_NEAR(turned[i].Y2, upright[i].Y2, 1e-12);
    }
}

TEST(RomanNumeral, ZeroHeightDrawsPointsAndOddHoursAreHarmless) {
    TestProgram t;
    // An empty size counts as height 0.
    t.txt("txtNumbersize").setText("");
    double x = 3, y = 4;
    DrawRomanNumeral(x, y, kStoredPi / 2, 8, 1);
    // VIII's 12 strokes are all drawn, each shrunk to the point (3, -4) in plot coordinates, which
    // is dial y 4 negated.
    ASSERT_EQ(t.zire->LineRecords().size(), 12u);
    for (const LineRecord& r : t.zire->LineRecords()) {
        EXPECT_EQ(r.X1, 3);
        EXPECT_EQ(r.Y1, -4);
        EXPECT_EQ(r.X2, 3);
        EXPECT_EQ(r.Y2, -4);
    }
    // With zero size the point is not moved.
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    // Hours no caller passes: the columns they would need do not exist, and
    // those strokes are left out.
    for (int hour : {0, -3, 13, 40}) {
        TestProgram u;
        double px = 0, py = 0;
        DrawRomanNumeral(px, py, kStoredPi / 2, hour, 1);
        for (const LineRecord& r : u.zire->LineRecords())
            EXPECT_TRUE(std::isfinite(r.X1 + r.Y1 + r.X2 + r.Y2));
    }
}

TEST(RomanNumeral, DisplayOptionsLeaveTheColour) {
    TestProgram t;
    // Monochrome on white leaves the numerals in palette colour 7, as under the defaults.
    gOptions().IXBackColor(kWhite);
    gOptions().IXMultiColor(false);
    strokes(t, 11);
    for (const LineRecord& r : t.zire->LineRecords()) EXPECT_EQ(r.Color, Palette16(7));
}
