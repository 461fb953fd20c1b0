#include "common/Colors.h"
#include "engines/common/PlotSpan.h"
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "plot/Plot.h"

using namespace overlay;

// On a vertical wall the horizon is the level of the gnomon's foot; it spans
// the visible width of the plot, not the frame.
void DrawHorizonLine() {
    skipStep([] { engine::LineAcrossWidth(0, Colore(2)); });
}
