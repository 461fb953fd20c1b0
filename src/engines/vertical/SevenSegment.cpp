// Upright seven-segment hour digits of the vertical dial, drawn in outline.
#include "engines/vertical/Vertical.h"
#include "engines/vertical/VerticalInternal.h"

#include "common/Colors.h"
#include "plot/Plot.h"

using namespace vertical;

namespace {

struct CellPoint {
    double u, v;
};
// Outer corners, then the inner corners of the bars (units of height / 27;
// the figure leans right by 2 units per 13.5 of height).
constexpr CellPoint P1{-5, 13.5}, P2{9, 13.5}, P3{-7, 0}, P4{7, 0}, P5{-9, -13.5}, P6{5, -13.5};
constexpr CellPoint Q1{-2.84308, 11}, Q2{6.10234, 11}, Q3{-4.28752, 1.25}, Q4{4.65789, 1.25};
constexpr CellPoint Q5{-4.65789, -1.25}, Q6{4.28752, -1.25}, Q7{-6.10234, -11}, Q8{2.84308, -11};

struct Edge {
    CellPoint from, to;
};
struct Segment {
    Edge edges[6];
    int count;
};
// Segments a to g, each edge in drawing order.
constexpr Segment kSegments[7] = {
    {{{P1, P2}, {Q1, Q2}, {P1, Q1}, {Q2, P2}}, 4},
    {{{P2, P4}, {Q2, Q4}, {Q2, P2}, {Q4, P4}}, 4},
    {{{P6, P4}, {Q8, Q6}, {Q6, P4}, {Q8, P6}}, 4},
    {{{Q8, Q7}, {P6, P5}, {Q8, P6}, {Q7, P5}}, 4},
    {{{P5, P3}, {Q7, Q5}, {Q5, P3}, {P5, Q7}}, 4},
    {{{P1, P3}, {Q1, Q3}, {Q3, P3}, {Q1, P1}}, 4},
    {{{P3, Q3}, {Q3, Q4}, {P4, Q4}, {P4, Q6}, {Q6, Q5}, {P3, Q5}}, 6},
};
// Lit segments of each digit, bit 0 = a ... bit 6 = g.
constexpr unsigned kDigits[10] = {
    0b0111111, // 0: a b c d e f
    0b0000110, // 1: b c
    0b1011011, // 2: a b d e g
    0b1001111, // 3: a b c d g
    0b1100110, // 4: b c f g
    0b1101101, // 5: a c d f g
    0b1111101, // 6: a c d e f g
    0b0000111, // 7: a b c
    0b1111111, // 8
    0b1101111, // 9: a b c d f g
};

void DrawSegmentDigit(int digit, double X, double Y) {
    DialState& d = dial();
    const unsigned lit = kDigits[digit];
    d.gCounter = digit;
    d.gPointX = X;
    d.gPointY = Y;
    d.gAuxA = (lit >> 0) & 1;
    d.gAuxB = (lit >> 1) & 1;
    d.gScratchDbl = (lit >> 6) & 1;
    double s = 0;
    skipStep([&] { s = panelValue("txtArabi"); });
    const double k = s / 3 / 9;
    // The glyph's own axis stands at 90 degrees, so a cell point (u, v)
    // lands at (u k, v k) from the centre.
    const double theta = 90 * d.gPi / 180;
    const double c = std::cos(theta), sn = std::sin(theta);
    auto at = [&](const CellPoint& pt, double& px, double& py) {
        const double along = pt.v, across = -pt.u;
        px = X + (along * c - across * sn) * k;
        py = Y + (along * sn + across * c) * k;
    };
    const int32_t colour = Palette16(15);
    daZire& p = plot();
    for (int seg = 0; seg < 7; ++seg) {
        if (!((lit >> seg) & 1)) continue;
        for (int e = 0; e < kSegments[seg].count; ++e) {
            const Edge& edge = kSegments[seg].edges[e];
            double ax, ay, bx, by;
            at(edge.from, ax, ay);
            at(edge.to, bx, by);
            skipStep([&] { p.xLine(ax, -ay, bx, -by, colour); });
        }
    }
}

} // namespace

void DrawSevenSegmentHours() {
    DialState& d = dial();
    const DialFrame frame = DialFrame::read();
    double s = 0, chosen = 0;
    skipStep([&] { s = panelValue("txtArabi"); });
    skipStep([&] { chosen = panelValue("txtLineofdeclination") * d.gHemisphere; });
    d.gStandardTime = panelCheck("ck_Etna") == 1 ? 1 : 0;
    skipStep([&] { d.gDecl = engine::panelDeclination(); });
    const double pi = d.gPi;
    Shadow sp;
    loop(-105, 105, 15, [&](double& t) {
        d.gSunDecl = chosen;
        const double delta = chosen * pi / 180;
        const double lambda = d.gLonCorrection * 180 / pi;
        d.gHourAngle = (t - d.gStandardTime * lambda) * pi / 180;
        sp.compute(d.gHourAngle, delta, Fold::HalfTurn);
        if (!sp.lit()) return;
        const int n = int(12 + t / 15);
        const double x = sp.x, y = sp.y;
        if (n >= 10 && n <= 12) {
            const double xt = x - s / 2;
            if (!frame.contains(xt, y)) return;
            DrawSegmentDigit(1, xt, y);
            if (n == 10) DrawSegmentDigit(0, xt + s, y);
            if (n == 11) DrawSegmentDigit(1, xt + 0.8 * s, y);
            if (n == 12) DrawSegmentDigit(2, xt + s, y);
        } else {
            if (!frame.contains(x, y)) return;
            DrawSegmentDigit(n > 12 ? n - 12 : n, x, y);
        }
    });
}
