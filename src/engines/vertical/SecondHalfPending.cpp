// Placeholders for the frame, overlays and second-half families of the
// vertical dial until they are built; each draws nothing.
#include "engines/vertical/Vertical.h"

void DrawFrame() {}
void Almucantars() {}
void AzimuthLines() {}
void AsrLine() {}
void DrawQiblaLine() {}
void DrawHorizonLine() {}
void DrawStyleTriangle() {}
void DrawConicalGnomon() {}
void DrawSolsticeConicFoci() {}
void DrawSiderealHours() {}
void DrawStarLines() {}
void DrawStarGlyph(double, double, double, int) {}
