// The outlined Arabic digits and the hour-number layout, checked against the
// design points of each glyph, and against the plain rotation and scale of
// the digit frame (a to the glyph's right, b up, 300 units to the height).
#include "glyphs/Glyphs.h"

#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "support/TestPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace {

// With theta at pi/2, sin is 1 and cos is 0, so toDesign reduces to a = dx/unit and b = dy/unit.
// The glyph then stands upright, with its a axis along dial x.
constexpr double kUpright = std::numbers::pi / 2;

using Routine = void (*)(double, double, double, double, int);

// One entry per digit: the routine that draws it and the digit value that routine is handed.
struct Glyph {
    const char* name;
    Routine routine;
    double digit;
};
// Indexed by digit value, so kGlyphs[d].digit == d. Four routines cover the ten digits, and
// DrawDigit0124 and DrawDigit5679 each serve four of them.
const Glyph kGlyphs[] = {
    {"0", DrawDigit0124, 0}, {"1", DrawDigit0124, 1}, {"2", DrawDigit0124, 2}, {"3", DrawDigit3, 3},
    {"4", DrawDigit0124, 4}, {"5", DrawDigit5679, 5}, {"6", DrawDigit5679, 6}, {"7", DrawDigit5679, 7},
    {"8", DrawDigit8, 8},    {"9", DrawDigit5679, 9},
};
// d must lie in 0..9, since it indexes kGlyphs with no check.
const Glyph& glyph(int d) {
    return kGlyphs[d];
}

struct Pt {
    double a, b;
};
// One line record taken back into design units: p from its (X1, Y1) end, q from its (X2, Y2) end,
// and the colour as recorded.
struct Seg {
    Pt p, q;
    int32_t colour;
};
// A circle record taken back: the centre from (X1, Y1), and the radius from X2 divided by the
// unit, keeping its sign.
struct Ring {
    Pt c;
    double r;
    int32_t colour;
};
// Strokes and counters taken back from the plot into design units.
struct Drawn {
    // Kept in record order, so a stroke's index is its drawing order, and stroke n is segs[n - 1].
    std::vector<Seg> segs;
    std::vector<Ring> rings;
};

// Undo the frame: dial offsets from the centre, turned back and divided by the unit.
Pt toDesign(double X, double Yplot, double cx, double cy, double theta, double unit) {
    // Plot Y runs downward, so the dial y offset is -Yplot - cy; a point at dial y 1.5 is recorded
    // with Y = -1.5.
    const double dx = X - cx, dy = -Yplot - cy;
    // Turns the offset by the inverse of the frame. At theta = 0 this gives a = -dy/unit and b =
    // dx/unit, so there the glyph's up points along +x. Upright, with unit 0.01, X = 0.5 and Yplot
    // = -1.5 give (50, 150).
    return {(dx * std::sin(theta) - dy * std::cos(theta)) / unit,
            (dx * std::cos(theta) + dy * std::sin(theta)) / unit};
}

// Takes every line record of the plot, and only the shape records of kind 'C', back through
// toDesign with the same centre, angle and unit the glyph was drawn with.
Drawn design(const daZire& z, double cx, double cy, double theta, double unit) {
    Drawn d;
    for (const LineRecord& r : z.LineRecords())
        d.segs.push_back(
            {toDesign(r.X1, r.Y1, cx, cy, theta, unit), toDesign(r.X2, r.Y2, cx, cy, theta, unit), r.Color});
    for (const ShapeRecord& s : z.ShapeRecords())
        if (s.Kind == 'C')
            d.rings.push_back({toDesign(s.X1, s.Y1, cx, cy, theta, unit), s.X2 / unit, s.Color});
    return d;
}

// Draws one glyph with numeral height h (k = 2, so one unit is h/300) and
// returns it in design units.
Drawn drawGlyph(TestProgram& p, const Glyph& g, double h = 3, double theta = kUpright, double cx = 0,
                double cy = 0, double digit = -1) {
    // Clearing first makes the returned strokes this glyph's alone, with stroke 1 at index 0.
    p.zire->Clear();
    // The routines read the numeral height from this field. h = 300 makes one design unit one dial
    // unit, so plot offsets read directly as design figures.
    p.txt("txtArabi").setText(NumToText(h));
    // A negative digit argument means the glyph's own value, so this helper cannot hand a routine
    // a negative digit. The last argument is the divisor.
    g.routine(cx, cy, theta, digit < 0 ? g.digit : digit, 2);
    return design(*p.zire, cx, cy, theta, h / 300);
}

double dist(Pt p, Pt q) {
    return std::hypot(p.a - q.a, p.b - q.b);
}

// Half a unit in the third significant digit: the precision of the figures below.
double sf3(double v) {
    // For example, v = 126 gives floor(log10 126) = 2 and a tolerance of about 0.5, and v = -0.150
    // gives floor(-0.82) = -1 and about 0.0005. Zero has no logarithm, so it gets a fixed 1e-6.
    return v == 0 ? 1e-6 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 2) + 1e-9;
}

// Each routine draws a fixed number of strokes per digit it knows. Per the case notes, a value it
// does not know, including -5 and 1.5 for DrawDigit0124, is drawn as one of its own digits.
// DrawDigit3 and DrawDigit8 draw the same count whatever digit they get, and only the 6 and the 9
// add a circle.
TEST(ArabicDigits, StrokeAndCircleCountsPerRoutineAndDigit) {
    TestProgram p;
    struct Case {
        Routine routine;
        double digit;
        size_t lines, circles;
    } cases[] = {
        {DrawDigit0124, 0, 60, 0}, {DrawDigit0124, 1, 9, 0},   {DrawDigit0124, 2, 23, 0},
        {DrawDigit0124, 4, 14, 0}, {DrawDigit0124, 3, 9, 0},   {DrawDigit0124, 9, 9, 0}, // unknown: a 1
        {DrawDigit0124, -5, 9, 0}, {DrawDigit0124, 1.5, 9, 0}, {DrawDigit5679, 5, 45, 0},
        {DrawDigit5679, 6, 32, 1}, {DrawDigit5679, 7, 7, 0},   {DrawDigit5679, 9, 32, 1},
        {DrawDigit5679, 0, 45, 0}, {DrawDigit5679, 8, 45, 0}, // unknown: a 5
        {DrawDigit3, 3, 48, 0},    {DrawDigit3, 0, 48, 0},     {DrawDigit3, 8, 48, 0},
        {DrawDigit8, 8, 40, 0},    {DrawDigit8, 3, 40, 0},
    };
    for (const Case& c : cases) {
        p.zire->Clear();
        // Drawn at the origin, upright, with divisor 2.
        c.routine(0, 0, kUpright, c.digit, 2);
        EXPECT_EQ(p.zire->LineRecords().size(), c.lines) << "digit " << c.digit;
        EXPECT_EQ(p.zire->ShapeRecords().size(), c.circles) << "digit " << c.digit;
    }
}

TEST(ArabicDigits, PlotCallsUseDefaultsAndStraightPaletteColours) {
    TestProgram p;
    // Monochrome on white would turn every Colore colour black: the digits keep theirs.
    std::map<int, std::vector<int32_t>> coloursByOptions[2];
    // Pass 0 draws multicolour on background 0, and pass 1 draws monochrome on white. The two
    // passes must then yield identical colour lists for every digit.
    for (int mono = 0; mono < 2; ++mono) {
        gOptions().IXMultiColor(mono == 0);
        gOptions().IXBackColor(mono ? kWhite : 0);
        for (int d = 0; d <= 9; ++d) {
            // Colours are collected from the design strokes in drawing order, keyed by digit.
            for (const Seg& s : drawGlyph(p, glyph(d)).segs) coloursByOptions[mono][d].push_back(s.colour);
            for (const LineRecord& r : p.zire->LineRecords()) {
                EXPECT_EQ(r.DrawWidth, 0);
                EXPECT_EQ(p.zire->layerName(r.layer), "Line");
            }
            for (const ShapeRecord& s : p.zire->ShapeRecords()) {
                EXPECT_EQ(s.FillColor, -1);
                EXPECT_EQ(s.Y2, 1); // aspect
                EXPECT_EQ(s.Extra1.number, 0);
                EXPECT_EQ(s.Extra2.number, 0);
                EXPECT_EQ(p.zire->layerName(s.layer), "Circle");
            }
        }
    }
    EXPECT_EQ(coloursByOptions[0], coloursByOptions[1]);
    // Colours in stroke order, run-length coded as (index, count).
    auto runs = [](const std::vector<int32_t>& cs) {
        std::vector<std::pair<int, int>> out;
        for (int32_t c : cs) {
            // Counts up from index 0 until Palette16 matches, so each stroke colour must be one of
            // the palette entries.
            int idx = 0;
            while (Palette16(idx) != c) ++idx;
            if (!out.empty() && out.back().first == idx)
                ++out.back().second;
            else
                out.push_back({idx, 1});
        }
        return out;
    };
    using R = std::vector<std::pair<int, int>>;
    // The run counts add up to the stroke totals: for the 0, 8+8+8+6+8+6+8+8 = 60, and for the 1,
    // 1+1+2+1+1+1+2 = 9.
    EXPECT_EQ(runs(coloursByOptions[1][0]),
              (R{{14, 8}, {15, 8}, {13, 8}, {6, 6}, {5, 8}, {7, 6}, {14, 8}, {13, 8}}));
    EXPECT_EQ(runs(coloursByOptions[1][1]),
              (R{{15, 1}, {14, 1}, {11, 2}, {15, 1}, {14, 1}, {12, 1}, {11, 2}}));
    EXPECT_EQ(runs(coloursByOptions[1][2]), (R{{15, 16}, {12, 1}, {4, 1}, {7, 1}, {15, 1}, {12, 2}, {7, 1}}));
    EXPECT_EQ(runs(coloursByOptions[1][3]), (R{{10, 8}, {12, 16}, {10, 8}, {15, 8}, {3, 8}}));
    EXPECT_EQ(runs(coloursByOptions[1][4]),
              (R{{7, 2}, {5, 1}, {2, 1}, {10, 2}, {7, 2}, {15, 2}, {14, 2}, {9, 1}, {12, 1}}));
    EXPECT_EQ(runs(coloursByOptions[1][5]),
              (R{{12, 2}, {13, 2}, {12, 1}, {15, 8}, {12, 8}, {8, 8}, {11, 16}}));
    EXPECT_EQ(runs(coloursByOptions[1][6]), (R{{12, 8}, {10, 8}, {8, 8}, {13, 8}}));
    EXPECT_EQ(runs(coloursByOptions[1][7]), (R{{15, 1}, {13, 1}, {15, 1}, {13, 4}}));
    EXPECT_EQ(runs(coloursByOptions[1][8]), (R{{8, 2}, {9, 1}, {8, 13}, {13, 8}, {14, 8}, {13, 4}, {12, 4}}));
    EXPECT_EQ(runs(coloursByOptions[1][9]), (R{{12, 8}, {10, 8}, {8, 8}, {13, 8}}));
    // The 6's counter circle takes palette entry 14, separate from its strokes' colours.
    drawGlyph(p, glyph(6));
    EXPECT_EQ(p.zire->ShapeRecords()[0].Color, Palette16(14));
    // gOptions is shared state, so its defaults are put back for the tests that follow.
    gOptions() = clsOptions();
}

TEST(ArabicDigits, UprightStrokesLieOnTheirDesignPoints) {
    TestProgram p;
    // Stroke number (1-based), its two ends and colour, for h such that the
    // dial offsets are design units; figures to three significant digits
    // unless exact (tolerance 1e-6).
    struct Case {
        int digit, stroke;
        Pt from, to;
        int colour;
        bool exact;
    } cases[] = {
        {0, 1, {-51.1, -126}, {-69.1, -97.6}, 14, false},
        {0, 4, {-93, 0}, {-90.3, -33.7}, 14, false},
        {0, 12, {0, 150}, {-14.4, 148}, 15, false},
        {0, 27, {-11.8, 137}, {0, 139.2}, 6, false},
        {0, 45, {51.1, 126}, {69.1, 97.6}, 14, false},
        {0, 60, {28.7, -120}, {38.0, -91.0}, 13, false},
        {1, 1, {18, 150}, {0, 150}, 15, true},
        {1, 7, {-18, 126.6}, {-60, 114}, 12, true},
        {2, 1, {57.0, -0.150}, {78.9, 36.4}, 15, false},
        {2, 8, {-93.3, 63.4}, {-82.3, 105}, 15, false},
        {2, 16, {-93.3, 63.4}, {-83.5, 94.1}, 15, false},
        {2, 17, {-93.2, -150}, {32.5, 16}, 12, true},
        {2, 21, {-93.2, -150}, {32.5, 16}, 12, true},
        {2, 23, {57, 0}, {-63, -120}, 7, true},
        {3, 1, {-68.8, 111}, {-45.2, 130}, 10, false},
        {3, 8, {-7.89, 11.3}, {20.2, 23.4}, 10, false},
        {3, 17, {46.3, 24.0}, {56.5, 17.3}, 12, false},
        {3, 24, {93, -56.6}, {92.2, -44.4}, 12, false},
        {3, 32, {81, 68}, {76.8, 93.7}, 10, false},
        {3, 33, {46.3, 24.6}, {53.5, 27.2}, 15, false},
        {3, 40, {81, 70}, {80.4, 62.4}, 15, false},
        {3, 41, {-71.0, -117}, {-49.7, -135}, 3, false},
        {3, 48, {93, -56.6}, {88.7, -84.5}, 3, false},
        {4, 13, {17, 150}, {-93.2, -50}, 9, true},
        {4, 14, {17, 113.70235}, {-73.2, -50}, 12, true},
        {5, 2, {-26, 150}, {76, 150}, 12, true},
        {5, 6, {-40.9, 72.1}, {-15.9, 65.3}, 15, false},
        {5, 45, {-80.9, -133}, {-60.7, -144}, 11, false},
        {6, 1, {-93.2, -57}, {-89.7, -19.1}, 12, false},
        {6, 17, {93.2, -57}, {86.1, -92.7}, 8, false},
        {7, 1, {-78, 150}, {93.2, 150}, 15, true},
        {7, 4, {56.73, 116}, {-33, -150}, 13, true},
        {7, 7, {-93.2, 105}, {-78, 150}, 13, true},
        {8, 1, {-28.8, 60.7}, {-42.6, 83.1}, 8, false},
        {8, 2, {-41.2, 109}, {-42.6, 83.1}, 8, false},
        {8, 3, {-41.2, 109}, {-25.1, 130}, 9, false},
        {8, 12, {0, 150}, {-43.4, 136}, 8, false},
        {8, 20, {0, -150}, {45.6, -136}, 13, false},
        {8, 25, {-31.2, -45.9}, {-48.1, -71.2}, 14, false},
        {8, 33, {-28.79618, 60.7317}, {0, 35.80645}, 13, true},
        {9, 1, {93.2, 57}, {89.7, 19.1}, 12, false},
        {9, 8, {-93.2, -150}, {-55.8, -143}, 12, false},
        {9, 17, {-93.2, 57}, {-86.1, 92.7}, 8, false},
    };
    // At height 300 a design unit is one dial unit. Drawn upright at the origin, the design
    // figures are compared directly with the taken-back ends.
    for (const Case& c : cases) {
        const Drawn d = drawGlyph(p, glyph(c.digit), 300);
        // Guards the index below against a glyph drawing fewer strokes than the case names.
        ASSERT_LE(size_t(c.stroke), d.segs.size());
        const Seg& s = d.segs[c.stroke - 1];
        // Rounded figures get half a unit in their own third significant digit, each coordinate by
        // its own size; exact ones get 1e-6.
        auto tol = [&](double v) { return c.exact ? 1e-6 : sf3(v); };
        const std::string where =
            std::string("digit ") + glyph(c.digit).name + " stroke " + std::to_string(c.stroke);
        EXPECT_NEAR(s.p.a, c.from.a, tol(c.from.a)) << where;
        EXPECT_NEAR(s.p.b, c.from.b, tol(c.from.b)) << where;
        EXPECT_NEAR(s.q.a, c.to.a, tol(c.to.a)) << where;
        EXPECT_NEAR(s.q.b, c.to.b, tol(c.to.b)) << where;
        EXPECT_EQ(s.colour, Palette16(c.colour)) << where;
    }
    // The counters of the 6 and the 9.
    for (int digit : {6, 9}) {
        const Drawn d = drawGlyph(p, glyph(digit), 300);
        ASSERT_EQ(d.rings.size(), 1u);
        EXPECT_NEAR(d.rings[0].c.a, 0, 1e-6);
        EXPECT_NEAR(d.rings[0].c.b, digit == 6 ? -75 : 75, 1e-6);
        EXPECT_NEAR(d.rings[0].r, 64, 1e-9);
    }
}

TEST(ArabicDigits, BoundingBoxesAndHeights) {
    TestProgram p;
    // Extremes of all stroke ends in design units; the glyph box is
    // a in [-93.2, 93.2], b in [-150, 150].
    struct Case {
        int digit;
        double minA, maxA, minB, maxB, tol;
    } cases[] = {
        {0, -93, 93, -150, 150, 1e-5},       {1, -60, 60, -150, 150, 1e-9},
        {2, -93.3, 93.2, -150, 149.7, 0.05}, {3, -71.0, 93, -149.5, 148.9, 0.06},
        {4, -93.2, 93.2, -150, 150, 1e-9},   {5, -80.85, 76, -150.5, 150, 0.06},
        {6, -93.2, 93.2, -150.2, 150, 0.01}, {7, -93.2, 93.2, -150, 150, 1e-9},
        {8, -77.5, 77.5, -150, 150, 0.05},   {9, -93.2, 93.2, -150, 150.2, 0.01},
    };
    for (const Case& c : cases) {
        // Drawn at the default height 3, so the unit here is 0.01 rather than 1.
        const Drawn d = drawGlyph(p, glyph(c.digit));
        // Sentinels far outside the ±150 box, replaced by the first ends seen.
        double minA = 1e9, maxA = -1e9, minB = 1e9, maxB = -1e9;
        for (const Seg& s : d.segs)
            for (Pt q : {s.p, s.q}) {
                minA = std::min(minA, q.a), maxA = std::max(maxA, q.a);
                minB = std::min(minB, q.b), maxB = std::max(maxB, q.b);
            }
        EXPECT_NEAR(minA, c.minA, c.tol) << "digit " << c.digit;
        EXPECT_NEAR(maxA, c.maxA, c.tol) << "digit " << c.digit;
        EXPECT_NEAR(minB, c.minB, c.tol) << "digit " << c.digit;
        EXPECT_NEAR(maxB, c.maxB, c.tol) << "digit " << c.digit;
        // Whatever the overshoot, each glyph spans 300 units in b within 2; the 5, from -150.5 to
        // 150, spans 300.5.
        EXPECT_NEAR(maxB - minB, 300, 2) << "digit " << c.digit << " height";
    }
}

// A chord arc's points P0..Pn from its n strokes, each handed over from its
// even-indexed point; fails the test when the chords do not chain that way.
std::vector<Pt> arcPoints(const Drawn& d, int firstStroke, int n, int reversedChord = 0) {
    std::vector<Pt> pts;
    for (int i = 1; i <= n; ++i) {
        const Seg& s = d.segs[firstStroke - 1 + i - 1];
        // Chord i runs between P(i-1) and P(i). Odd chords are drawn starting at P(i-1) and even
        // ones starting at P(i). The != flips that choice for the one chord numbered
        // reversedChord, and 0 flips none.
        const bool evenFirst = (i % 2 == 0) != (i == reversedChord);
        // older is the end that should already be in pts; newer is the point this chord adds.
        const Pt older = evenFirst ? s.q : s.p, newer = evenFirst ? s.p : s.q;
        // The first chord also supplies P0. Each later chord must start within 1e-12 of the point
        // the previous one ended on.
        if (pts.empty())
            pts.push_back(older);
        else
            EXPECT_LT(dist(pts.back(), older), 1e-12)
                << "chord " << i << " of the arc at stroke " << firstStroke;
        pts.push_back(newer);
    }
    // n chords give n + 1 points, with P0 first.
    return pts;
}

TEST(ArabicDigits, ChordArcsChainAndOutlinesCloseWhereDesigned) {
    // Angles run on the program's pi (3.141592654), so a whole turn misses by
    // about 1e-9 rad: points that coincide by design are compared to 1e-6 units.
    TestProgram p;
    struct Arc {
        // first is a 1-based stroke number, n the chord count, and reversed the chord number drawn
        // the other way round (0 for none).
        int first, n, reversed = 0;
    };
    struct End {
        int arc;   // index into the glyph's arcs
        bool last; // Pn rather than P0
    };
    struct Join {
        // The two arc ends are expected to lie gap apart, within tol.
        End x, y;
        double gap, tol;
    };
    struct Case {
        int digit;
        std::vector<Arc> arcs;
        std::vector<Join> joins;
    } cases[] = {
        // 0: outer left, top, counter left, counter top, outer bottom, counter bottom, outer right, counter
        // right.
        {0,
         {{1, 8}, {9, 8}, {17, 8}, {25, 6}, {31, 8}, {39, 6}, {45, 8}, {53, 8}},
         {{{0, true}, {1, false}, 0, 2e-4},
          {{1, true}, {6, false}, 0, 2e-4},
          {{6, true}, {4, false}, 0, 2e-4},
          {{4, true}, {0, false}, 0, 2e-4},
          {{2, true}, {3, false}, 0, 2e-4},
          {{3, true}, {7, false}, 0, 2e-4},
          {{7, true}, {5, false}, 0, 2e-4},
          {{5, true}, {2, false}, 0, 2e-4}}},
        // 2: the bowl's two edges end together; the outer arc stops short of D.
        {2, {{1, 8}, {9, 8}}, {{{0, true}, {1, true}, 0, 1e-4}}},
        // 3: closed at U and M; small designed gaps at the notch and the lower tip.
        {3,
         {{1, 8}, {9, 8}, {17, 8}, {25, 8}, {33, 8}, {41, 8}},
         {{{0, false}, {3, false}, 0, 1e-4},
          {{0, true}, {1, false}, 0, 1e-4},
          {{2, false}, {4, false}, 0.6, 0.05},
          {{1, true}, {5, false}, 0.6, 0.05},
          {{3, true}, {4, true}, 2, 0.01},
          {{2, true}, {5, true}, 0, 1e-6}}},
        // 5: outer edge 6 then 10, inner edge 7, 8, 9, meeting at the tail.
        {5,
         {{6, 8}, {14, 8}, {22, 8}, {30, 8, 8}, {38, 8}},
         {{{0, true}, {4, false}, 0, 0.03},
          {{1, true}, {2, false}, 0, 0.03},
          {{2, true}, {3, false}, 0, 0.03},
          {{3, true}, {4, true}, 0, 0.03}}},
        // 6 and 9: T, BL, BR and J.
        {6,
         {{1, 8}, {9, 8}, {17, 8}, {25, 8}},
         {{{0, true}, {1, true}, 0.0009, 2e-4},
          {{0, false}, {2, true}, 0, 1e-6},
          {{2, false}, {3, true}, 0, 1e-6},
          {{1, false}, {3, false}, 0.001, 3e-4}}},
        {9,
         {{1, 8}, {9, 8}, {17, 8}, {25, 8}},
         {{{0, true}, {1, true}, 0.0009, 2e-4},
          {{0, false}, {2, true}, 0, 1e-6},
          {{2, false}, {3, true}, 0, 1e-6},
          {{1, false}, {3, false}, 0.0011, 3e-4}}},
        // 8: the arcs end where the straight strokes begin (checked below).
        {8, {{1, 8}, {9, 8}, {17, 8}, {25, 8}}, {}},
    };
    for (const Case& c : cases) {
        const Drawn d = drawGlyph(p, glyph(c.digit), 300);
        std::vector<std::vector<Pt>> arcs;
        // Only the 5's fourth arc, strokes 30 to 37, has a reversed chord: its eighth.
        for (const Arc& a : c.arcs) arcs.push_back(arcPoints(d, a.first, a.n, a.reversed));
        // Picks Pn when last is set, and P0 otherwise.
        auto at = [&](End e) { return e.last ? arcs[e.arc].back() : arcs[e.arc].front(); };
        for (const Join& j : c.joins)
            EXPECT_NEAR(dist(at(j.x), at(j.y)), j.gap, j.tol)
                << "digit " << c.digit << " arcs " << j.x.arc << "/" << j.y.arc;
        if (c.digit == 2) {
            EXPECT_NEAR(dist(arcs[0].front(), {57, 0}), 0.15, 0.005); // not joined to D
            EXPECT_LT(dist(arcs[1].front(), {32.5, 16}), 1e-6);       // starts on Q
        }
        if (c.digit == 5) {
            EXPECT_LT(dist(arcs[0].front(), {-40.883, 72.134}), 0.03); // SR
            EXPECT_LT(dist(arcs[1].front(), {-73.505, 43.96}), 0.03);  // SL
        }
        if (c.digit == 8) {
            // Each row holds one arc's P0 and Pn, a mirror pair across a = 0 with the same b.
            const Pt ends[4][2] = {{{-28.79618, 60.7317}, {28.79618, 60.7317}},
                                   {{-46.81636, 16.40625}, {46.81636, 16.40625}},
                                   {{52.3567, -9.51219}, {-52.3567, -9.51219}},
                                   {{-31.21091, -45.9375}, {31.21091, -45.9375}}};
            for (int a = 0; a < 4; ++a) {
                EXPECT_LT(dist(arcs[a].front(), ends[a][0]), 2e-5) << "arc " << a;
                EXPECT_LT(dist(arcs[a].back(), ends[a][1]), 2e-5) << "arc " << a;
            }
        }
    }
}

TEST(ArabicDigits, StraightOutlinesAreClosedWithoutInnerLines) {
    TestProgram p;
    // Every corner of a closed outline ends exactly two strokes. The 1's
    // stroke 3 (the bottom of the stem) lies on its foot line and is left out.
    struct Case {
        int digit;
        int skipStroke;
    } cases[] = {{1, 3}, {4, 0}, {7, 0}};
    for (const Case& c : cases) {
        const Drawn d = drawGlyph(p, glyph(c.digit), 300);
        // Each distinct end point, with the number of stroke ends found on it; points within 1e-9
        // count as one.
        std::vector<std::pair<Pt, int>> corners;
        auto add = [&](Pt q) {
            for (auto& [pt, n] : corners)
                if (dist(pt, q) < 1e-9) return void(++n);
            corners.push_back({q, 1});
        };
        for (size_t i = 0; i < d.segs.size(); ++i)
            if (int(i) + 1 != c.skipStroke) add(d.segs[i].p), add(d.segs[i].q);
        for (const auto& [pt, n] : corners)
            EXPECT_EQ(n, 2) << "digit " << c.digit << " at " << pt.a << "," << pt.b;
    }
}

TEST(ArabicDigits, RotationAndHeightMapStrokesRigidly) {
    TestProgram p;
    struct Place {
        // The places include angles past a whole turn (10 and 7.5 rad), negative angles, and
        // heights from 0.3 to 6, mostly away from the origin.
        double h, theta, x, y;
    } places[] = {{3, 0, 0, 0},   {3, 0.7, 1.5, -2}, {1.5, 3, -2, 1},   {6, -2.5, 0.5, 0.5},
                  {3, 10, 5, -3}, {0.3, 0.05, 2, 2}, {4.5, 7.5, -1, -1}};
    for (const Glyph& g : kGlyphs) {
        // The reference is each glyph drawn at height 3, upright, at the origin.
        const Drawn ref = drawGlyph(p, g);
        for (const Place& pl : places) {
            // Taken back with its own centre, angle and unit, every stroke must match the
            // reference in design units, in the same order and colour. That holds only if the
            // frame moves and scales the glyph rigidly.
            const Drawn d = drawGlyph(p, g, pl.h, pl.theta, pl.x, pl.y);
            ASSERT_EQ(d.segs.size(), ref.segs.size());
            for (size_t i = 0; i < d.segs.size(); ++i) {
                EXPECT_LT(dist(d.segs[i].p, ref.segs[i].p), 1e-6)
                    << g.name << " stroke " << i + 1 << " theta " << pl.theta;
                EXPECT_LT(dist(d.segs[i].q, ref.segs[i].q), 1e-6)
                    << g.name << " stroke " << i + 1 << " theta " << pl.theta;
                EXPECT_EQ(d.segs[i].colour, ref.segs[i].colour);
            }
            ASSERT_EQ(d.rings.size(), ref.rings.size());
            for (size_t i = 0; i < d.rings.size(); ++i) {
                EXPECT_LT(dist(d.rings[i].c, ref.rings[i].c), 1e-6);
                // Only the 6 and the 9 have a circle, and its radius comes back as 64 at every
                // height.
                EXPECT_NEAR(d.rings[i].r, 64, 1e-9);
            }
        }
    }
}

TEST(ArabicDigits, NineIsSixTurnedByHalfATurn) {
    TestProgram p;
    // At each angle, the 9's strokes are the 6's turned half a turn about the centre (1, -1). Each
    // end is negated in design units, stroke for stroke and colour for colour.
    for (double theta : {kUpright, 0.0, 2.2, -4.0}) {
        const Drawn six = drawGlyph(p, glyph(6), 3, theta, 1, -1);
        const Drawn nine = drawGlyph(p, glyph(9), 3, theta, 1, -1);
        ASSERT_EQ(six.segs.size(), nine.segs.size());
        for (size_t i = 0; i < six.segs.size(); ++i) {
            EXPECT_LT(dist(nine.segs[i].p, {-six.segs[i].p.a, -six.segs[i].p.b}), 1e-6) << i;
            EXPECT_LT(dist(nine.segs[i].q, {-six.segs[i].q.a, -six.segs[i].q.b}), 1e-6) << i;
            EXPECT_EQ(nine.segs[i].colour, six.segs[i].colour);
        }
        ASSERT_EQ(nine.rings.size(), 1u);
        EXPECT_LT(dist(nine.rings[0].c, {-six.rings[0].c.a, -six.rings[0].c.b}), 1e-6);
        EXPECT_EQ(nine.rings[0].r, six.rings[0].r);
    }
}

TEST(ArabicDigits, NegativeHeightTurnsTheGlyphOver) {
    TestProgram p;
    for (const Glyph& g : kGlyphs) {
        const Drawn up = drawGlyph(p, g, 3);
        p.zire->Clear();
        // The same glyph at height -3, taken back with the positive unit 0.01, comes out with
        // every end negated: the glyph turned half a turn.
        p.txt("txtArabi").setText("-3");
        g.routine(0, 0, kUpright, g.digit, 2);
        const Drawn down = design(*p.zire, 0, 0, kUpright, 3.0 / 300);
        ASSERT_EQ(down.segs.size(), up.segs.size());
        for (size_t i = 0; i < up.segs.size(); ++i) {
            EXPECT_LT(dist(down.segs[i].p, {-up.segs[i].p.a, -up.segs[i].p.b}), 1e-6) << g.name;
            EXPECT_LT(dist(down.segs[i].q, {-up.segs[i].q.a, -up.segs[i].q.b}), 1e-6) << g.name;
        }
        // The circle's X2 keeps the height's sign, so the radius reads -64.
        for (size_t i = 0; i < down.rings.size(); ++i) EXPECT_NEAR(down.rings[i].r, -64, 1e-9);
    }
}

TEST(ArabicDigits, ZeroHeightFailsBeforeTheFirstStroke) {
    TestProgram p;
    p.txt("txtLAT").setText("41.9");
    // "0", an empty field and "-0" are all treated as zero height.
    for (const char* height : {"0", "", "-0"}) {
        p.txt("txtArabi").setText(height);
        for (const Glyph& g : kGlyphs) {
            p.zire->Clear();
            // gLat is zeroed before each call. The throw leaves it at the txtLAT value 41.9, and
            // no record is drawn.
            dial().gLat = 0;
            EXPECT_THROW(g.routine(0, 0, kUpright, g.digit, 2), StepFailure)
                << g.name << " '" << height << "'";
            EXPECT_TRUE(p.zire->DrawKinds().empty());
            EXPECT_EQ(dial().gLat, 41.9);
        }
        for (int number = 1; number <= 12; ++number) {
            p.zire->Clear();
            // Two-digit numbers get digits = 2 and the rest get 1. ArabicNumber fails the same
            // way, with nothing drawn.
            EXPECT_THROW(ArabicNumber(0, 0, 90, number, number > 9 ? 2 : 1), StepFailure);
            EXPECT_TRUE(p.zire->DrawKinds().empty());
        }
    }
    // A divisor of 0 fails the same way.
    p.txt("txtArabi").setText("3");
    // The last argument, the divisor, set to 0 throws even with a valid height.
    EXPECT_THROW(DrawDigit0124(0, 0, kUpright, 1, 0), StepFailure);
    EXPECT_TRUE(p.zire->DrawKinds().empty());
}

// --- The layout of the hour number --------------------------------------------------

// What ArabicNumber(x, y, angle, number, digits) must draw: the given digit
// routines at centres offset along the number's right direction (design units).
struct Expected {
    Routine routine;
    // offset is the digit centre's distance from (x, y) along the number's right direction, in
    // design units; at angle 90 that direction is +x.
    double digit, offset;
};

TEST(ArabicNumber, SplitsTheNumberAndPlacesItsDigits) {
    TestProgram p;
    p.txt("txtArabi").setText("3"); // one design unit = 1 cm
    // In the table, a digits count places the first digit at 110·(1 - digits) units: 0 for one
    // digit, -110 for two, -220 for three and +110 for zero. A second digit, when drawn, sits at
    // +110.
    struct Case {
        double number;
        int digits;
        std::vector<Expected> want;
    } cases[] = {
        {1, 1, {{DrawDigit0124, 1, 0}}},
        {2, 1, {{DrawDigit0124, 2, 0}}},
        {3, 1, {{DrawDigit3, 3, 0}}},
        {4, 1, {{DrawDigit0124, 4, 0}}},
        {5, 1, {{DrawDigit5679, 5, 0}}},
        {6, 1, {{DrawDigit5679, 6, 0}}},
        {7, 1, {{DrawDigit5679, 7, 0}}},
        {8, 1, {{DrawDigit8, 8, 0}}},
        {9, 1, {{DrawDigit5679, 9, 0}}},
        {10, 2, {{DrawDigit0124, 1, -110}, {DrawDigit0124, 0, 110}}},
        {11, 2, {{DrawDigit0124, 1, -110}, {DrawDigit0124, 1, 110}}},
        {12, 2, {{DrawDigit0124, 1, -110}, {DrawDigit0124, 2, 110}}},
        // Beyond the hour numbers: first and last digit, the last one by the 0124 routine.
        {10, 1, {{DrawDigit0124, 1, 0}}},
        {11, 1, {{DrawDigit0124, 1, 0}}},
        {0, 1, {{DrawDigit0124, 0, 0}}},
        {-5, 1, {{DrawDigit0124, -5, 0}}}, // the minus sign comes with the digit: a 1
        {13, 2, {{DrawDigit0124, 1, -110}, {DrawDigit0124, 3, 110}}},
        {14, 2, {{DrawDigit0124, 1, -110}, {DrawDigit0124, 4, 110}}},
        {20, 2, {{DrawDigit0124, 2, -110}, {DrawDigit0124, 0, 110}}},
        {100, 2, {{DrawDigit0124, 1, -110}, {DrawDigit0124, 0, 110}}},
        {9.5, 1, {{DrawDigit5679, 9, 0}}},
        {58, 2, {{DrawDigit5679, 5, -110}, {DrawDigit0124, 8, 110}}},
        {83, 2, {{DrawDigit8, 8, -110}, {DrawDigit0124, 3, 110}}},
        {3, 3, {{DrawDigit3, 3, -220}}},
        {3, 0, {{DrawDigit3, 3, 110}}},
        {7, 2, {{DrawDigit5679, 7, -110}}}, // one digit asked for as two: no second digit
    };
    // Height 3 makes one design unit 0.01 dial units, so 110 units is 1.1.
    const double unit = 3.0 / 300;
    for (double angle : {90.0, 30.0, -135.0}) {
        // Converted with the program's own pi, dial().gPi, rather than std::numbers::pi.
        const double theta = angle * dial().gPi / 180;
        for (const Case& c : cases) {
            const double x = 0.5, y = -1;
            p.zire->Clear();
            ArabicNumber(x, y, angle, c.number, c.digits);
            // Copied before the plot is cleared for the expected drawing.
            const std::vector<LineRecord> got = p.zire->LineRecords();
            const std::vector<ShapeRecord> gotRings = p.zire->ShapeRecords();
            p.zire->Clear();
            for (const Expected& e : c.want)
                e.routine(x + e.offset * unit * std::sin(theta), y - e.offset * unit * std::cos(theta), theta,
                          e.digit, 2);
            const std::vector<LineRecord>& want = p.zire->LineRecords();
            ASSERT_EQ(got.size(), want.size()) << c.number << " with " << c.digits << " at " << angle;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i].X1, want[i].X1, 1e-12);
                EXPECT_NEAR(got[i].Y1, want[i].Y1, 1e-12);
                EXPECT_NEAR(got[i].X2, want[i].X2, 1e-12);
                EXPECT_NEAR(got[i].Y2, want[i].Y2, 1e-12);
                EXPECT_EQ(got[i].Color, want[i].Color);
            }
            // Circles are compared by count only.
            EXPECT_EQ(gotRings.size(), p.zire->ShapeRecords().size());
        }
    }
}

TEST(ArabicNumber, TwelveStandsOnItsPointAndTurnsRigidly) {
    TestProgram p;
    p.txt("txtArabi").setText("3");
    ArabicNumber(0, 0, 90, 12, 2);
    // The 1 centred 110 units left of the point: its first stroke from (-92, 150) to (-110, 150).
    const LineRecord& first = p.zire->LineRecords().at(0);
    // The 1's design x of -92 is -0.92 at unit 0.01. The plot records Y negated, so -Y1 is the
    // dial height 1.5.
    EXPECT_NEAR(first.X1, -0.92, 1e-9);
    EXPECT_NEAR(-first.Y1, 1.5, 1e-8);
    EXPECT_NEAR(first.X2, -1.10, 1e-9);
    // 9 strokes for the 1 and 23 for the 2, and nothing else.
    EXPECT_EQ(p.zire->LineRecords().size(), 9u + 23u);
    // After a two-digit number, gFrameX1 holds the second digit's centre x: 110 units × 0.01.
    EXPECT_NEAR(dial().gFrameX1, 1.1, 1e-12); // the 2's centre

    p.txt("txtArabi").setText("0.3");
    p.zire->Clear();
    ArabicNumber(0, 0, 90, 12, 2);
    // At height 0.3 the unit is 0.001, so the 2's centre is at 0.11.
    EXPECT_NEAR(dial().gFrameX1, 0.11, 1e-12);

    // Turned to 30 degrees about (5, -3): the upright strokes turned 60 degrees clockwise.
    p.txt("txtArabi").setText("3");
    p.zire->Clear();
    ArabicNumber(5, -3, 90, 12, 2);
    const std::vector<LineRecord> upright = p.zire->LineRecords();
    p.zire->Clear();
    ArabicNumber(5, -3, 30, 12, 2);
    // The 2's centre lies 1.1 along the right direction at 30 degrees: 5 + 1.1·sin 30° = 5.55 in
    // x.
    EXPECT_NEAR(dial().gFrameX1, 5.55, 1e-9);
    const std::vector<LineRecord>& turned = p.zire->LineRecords();
    ASSERT_EQ(turned.size(), upright.size());
    const double c = std::cos(-std::numbers::pi / 3), s = std::sin(-std::numbers::pi / 3);
    // Turns a plotted point of the upright number by -60 degrees about (5, -3) in dial
    // coordinates, with dy as the dial y offset from -3. Returns dial x and y.
    auto turn = [&](double X, double Yplot) {
        const double dx = X - 5, dy = -Yplot + 3;
        return Pt{5 + dx * c - dy * s, -3 + dx * s + dy * c};
    };
    for (size_t i = 0; i < turned.size(); ++i) {
        const Pt a = turn(upright[i].X1, upright[i].Y1), b = turn(upright[i].X2, upright[i].Y2);
        // The turned records are compared with their plot Y negated back to dial y.
        EXPECT_LT(dist(a, {turned[i].X1, -turned[i].Y1}), 1e-8) << i;
        EXPECT_LT(dist(b, {turned[i].X2, -turned[i].Y2}), 1e-8) << i;
    }
}

TEST(ArabicNumber, FailureInTheSecondDigitAbandonsTheNumber) {
    TestProgram p;
    // Near the top of the double range the second centre overflows: the 1
    // may be drawn, the second digit never is, and the failure reaches the caller.
    p.txt("txtArabi").setText("1E+306");
    // At height 1E+306 one unit is 1e304, so the second centre, about 1.1e306 right of
    // 0.999·DBL_MAX, exceeds the largest double. The first centre, 1.1e306 to the left, stays
    // finite.
    const double x = 0.999 * DBL_MAX;
    EXPECT_THROW(ArabicNumber(x, 0, 90, 10, 2), StepFailure);
    // At most the 1's 9 strokes, all lying left of x.
    EXPECT_LE(p.zire->LineRecords().size(), 9u);
    for (const LineRecord& r : p.zire->LineRecords()) {
        EXPECT_LT(r.X1, x);
        EXPECT_LT(r.X2, x);
    }
    // A non-finite point or angle draws nothing at all.
    p.zire->Clear();
    p.txt("txtArabi").setText("3");
    // A NaN position, an infinite angle and a NaN number each throw, with nothing drawn.
    EXPECT_THROW(ArabicNumber(NAN, 0, 90, 12, 2), StepFailure);
    EXPECT_THROW(ArabicNumber(0, 0, INFINITY, 5, 1), StepFailure);
    EXPECT_THROW(ArabicNumber(0, 0, 90, NAN, 1), StepFailure);
    EXPECT_TRUE(p.zire->DrawKinds().empty());
}

TEST(ArabicNumber, LeavesTheWorkingValuesItIsKnownFor) {
    TestProgram p;
    p.txt("txtArabi").setText("3");
    p.txt("txtLAT").setText("45.5");
    // A single digit leaves gLat at the txtLAT value and gFrameX1 at its centre's x, here 0.25.
    ArabicNumber(0.25, 0, 90, 7, 1);
    EXPECT_EQ(dial().gLat, 45.5);
    EXPECT_EQ(dial().gFrameX1, 0.25);
    // The arcs of the 0 keep their dial angles unreduced; the 8 brings its last arc's into one turn.
    DrawDigit0124(0, 0, 10, 0, 2);
    EXPECT_NEAR(dial().gArcStart, 10 + dial().gPi + 1.220066, 1e-12);
    EXPECT_NEAR(dial().gArcEnd, 10 - 1.220066, 1e-12);
    DrawDigit8(0, 0, 10, 8, 2);
    // The 8's constant is given in degrees and converted with gPi. Its arc ends come back 2·gPi
    // lower than 10 ± g.
    const double g = 38.62483 * dial().gPi / 180;
    EXPECT_NEAR(dial().gArcStart, 10 + g - 2 * dial().gPi, 1e-12);
    EXPECT_NEAR(dial().gArcEnd, 10 - g - 2 * dial().gPi, 1e-12);
}

} // namespace
