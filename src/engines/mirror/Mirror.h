#pragma once
// The reflection dial: a small plane mirror in front of a dial plane throws a
// spot of sunlight onto it; the dial is drawn from the paths of that spot.
// Routines take no arguments: they read the input panel and the dial state and
// draw on the plot.

// Run's engine.
void DrawMirrorDial();

// Families and marks drawn by a Run, in the driver's order.
void DrawMirrorHourLines();
void DrawMirrorHourNumerals();
void DrawMirrorDeclinationCurves();
void DrawMirrorDeclinationLine();
void DrawMirrorEquinoctial();
void MarkMirrorSpot();
// The same, with the mirror declination the Run read before it cleared the
// box of a level mirror: the angle between the inclinations still turns with it.
void MarkMirrorSpot(double typedMirrorDecl);
void DrawMirrorHorizon();
void MirrorTriangle();
void DrawMirrorAnalemma();
void DrawMirrorHourAnalemmas();
void DrawMirrorSubstyleHour();
void DrawMirrorItalicHours();
void DrawMirrorBabylonianHours();
void DrawMirrorTemporaryHours();
void MirrorSolsticeReports();
void MirrorSolsticeReport2();
void DrawMirrorConstruction();

// One-shot tools started by their check boxes.
void MirrorStarTool();
void DrawMirrorAzimuthLine();

// Marks: a ten-rayed sun with a filled disc, and a filled half disc (mode 1:
// the half facing +x).
void DrawSunSymbol(double x, double y, double r, double colorIndex);
void DrawHalfDisc(double x, double y, double r, double colorIndex, int mode);
