#include "common/Colors.h"
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "plot/Plot.h"

using namespace overlay;

// The dial plate's outline. Drawn only while the frame box is ticked; the box's
// own handler clears it again, so a Run finds it clear and draws no frame.
void DrawFrame() {
    if (mainForm().chk("ckFrame").Value() != 1) return;
    const double x1 = num("x1txt");
    const double y1 = num("y1txt");
    const double x2 = num("x2txt");
    const double y2 = num("y2txt");
    DialState& d = dial();
    d.gFrameX1 = x1;
    d.gFrameX2 = x2;
    plot().xBox(x1, -y1, x2, -y2, Palette16(3), false, true, "Quadro");
}

// On a vertical wall the horizon is the level of the gnomon's foot; it spans
// the visible width of the plot, not the frame.
void DrawHorizonLine() {
    skipStep([] {
        const double left = -plot().ShiftX();
        const double right = plot().ShiftX();
        plot().xLine(left, 0, right, 0, Colore(2));
    });
}
