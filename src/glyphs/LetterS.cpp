// The letter S that marks the substyle hour angle on the stereographic
// diagram. Its grid unit is a third of the glyph height over 28 (the zodiac
// signs use half the height), so it has a mapping of its own.
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "inputs/PanelRules.h"
#include "glyphs/Glyphs.h"
#include "plot/Plot.h"

#include <cmath>

namespace {
// (u, v): u along the letter's upright axis, v across it to the left.
struct SStroke {
    double u1, v1, u2, v2;
    int colour;
};
constexpr SStroke kLetterS[] = {
    {42, 15.7, 42, -15.7, 12},       // top bar
    {29.69, 28, 42, 15.7, 11},       // upper left corner
    {29.69, 28, 12.3, 28, 10},       // left side
    {0, 15.7, 12.3, 28, 9},          // left join
    {0, -15.7, -12.3, -28, 8},       // right join
    {-29.69, -28, -12.3, -28, 7},    // right side
    {-42, -15.7, -29.69, -28, 6},    // lower right corner
    {-42, -15.7, -42, 28, 5},        // bottom bar, on to the lower terminal
    {0, -15.7, 0, 15.7, 4},          // middle bar
};
} // namespace

void DrawGlyphS(double x, double y, double angleDeg, double /*fourth*/) {
    DialState& d = dial();
    d.gPointX = x;
    d.gPointY = y;
    d.gRadiusCopy = inputs::boxValue("TxtRadius");
    const double H = inputs::boxValue("txtZodiacsize");
    const double k = (H / 3) / 28;
    const double t = fin(angleDeg * d.gPi / 180);
    const double c = std::cos(t), s = std::sin(t);
    auto X = [&](double u, double v) { return k * (u * c - v * s); };
    auto Y = [&](double u, double v) { return k * (u * s + v * c); };
    for (const SStroke& st : kLetterS)
        plot().xLine(d.gPointX + X(st.u1, st.v1), -(d.gPointY + Y(st.u1, st.v1)), d.gPointX + X(st.u2, st.v2),
                     -(d.gPointY + Y(st.u2, st.v2)), Palette16(st.colour));
}
