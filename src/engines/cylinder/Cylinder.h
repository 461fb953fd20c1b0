#pragma once
// The cylindrical dial, concave (inside a niche) or convex (outside a column),
// drawn on the unrolled surface of a vertical cylinder. Routines take no
// arguments: they read the input panel and the dial state and draw on plot().

// Driver and set-up.
void DrawCylindricalDial();
void ReadCylinderInputs();
void CylinderSetup();
void CylinderLitSector();
void CylinderCentreGenerator();

// Hour lines, substyle and hour numerals.
void CylinderHourLines();
void CylinderSubstyle();
void CylinderHourNumerals();

// Lines of constant solar declination.
void CylinderCurvesSouth();
void CylinderCurvesNorth();
void CylinderEquinoctial();
void CylinderDeclinationLine();

// Italic, Babylonian and temporary hours.
void CylinderItalicHours();
void CylinderBabylonianHours();
void CylinderTemporaryHours();

// The analemma of mean time.
void CylinderAnalemma();

// Construction marks: foot of the gnomon, horizon, noon generator, style
// triangle and the explained cross-section below the dial.
void CylinderNoonGenerator();
void CylinderHorizon();
void CylinderFootMark();
void CylinderStyleTriangle();
void DrawCylinderSection();
