#include "common/Colors.h"
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "plot/Plot.h"

using namespace overlay;

// On a vertical wall the horizon is the level of the gnomon's foot; it spans
// the visible width of the plot, not the frame.
void DrawHorizonLine() {
    skipStep([] {
        const double left = -plot().ShiftX();
        const double right = plot().ShiftX();
        plot().xLine(left, 0, right, 0, Colore(2));
    });
}
