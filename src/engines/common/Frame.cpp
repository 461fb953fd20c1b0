/*
 * Draws two shapes through the shared plot: the frame rectangle typed in the panel, and a
 * five-pointed star. DrawFrame reads the four edge boxes, records the left and right edges in the
 * dial state, and draws the box. DrawStarGlyph checks the colour index, builds a closed path that
 * alternates outer and inner vertices, and draws it segment by segment. Both negate y, because the
 * plot's y axis runs down.
 */
#include "engines/common/Frame.h"

#include "common/Colors.h"
#include "engines/common/EngineKit.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

using namespace engine;

// Drawn only while the frame box is ticked; the box's own handler clears it
// again, so a Run finds it clear and draws no frame.
void DrawFrame() {
    if (mainForm().chk("ckFrame").Value() != 1) return;
    const double x1 = panelValue("x1txt");
    const double y1 = panelValue("y1txt");
    const double x2 = panelValue("x2txt");
    const double y2 = panelValue("y2txt");
    DialState& d = dial();
    // Only the horizontal edges go into the dial state; y1 and y2 are used for this drawing alone.
    d.gFrameX1 = x1;
    d.gFrameX2 = x2;
    plot().xBox(x1, -y1, x2, -y2, Palette16(3), false, true, "Quadro");
}

void DrawStarGlyph(double x, double y, double radius, int colorIndex) {
    if (colorIndex < 0 || colorIndex > 15) fail(FailKind::InvalidCall, "colour index out of range");
    const int32_t colour = Palette16(colorIndex);
    const double k = dial().gPi / 180;
    const double ri = 0.381966 * radius;
    struct P {
        double x, y;
    };
    auto outer = [&](double a) {
        return a == 0 ? P{x + radius, y} : P{x + radius * std::cos(a * k), y + radius * std::sin(a * k)};
    };
    auto inner = [&](double b) { return P{x + ri * std::cos(b * k), y + ri * std::sin(b * k)}; };
    // Outer vertices lie 72 degrees apart, with an inner one midway between each pair. The path
    // starts and ends at outer(72), so its 11 points close the star in 10 segments.
    const P path[] = {outer(72),  inner(108), outer(144), inner(180), outer(216), inner(252),
                      outer(288), inner(324), outer(0),   inner(36),  outer(72)};
    daZire& z = plot();
    for (int n = 0; n < 10; ++n) z.xLine(path[n].x, -path[n].y, path[n + 1].x, -path[n + 1].y, colour);
}
