#include "engines/vertical/Vertical.h"

// The analemma of the vertical dial comes with the analemma module; until then
// the driver's call draws nothing.
void DrawVerticalAnalemma() {}
