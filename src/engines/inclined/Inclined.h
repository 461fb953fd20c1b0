#pragma once
// The declining-reclining flat dial: a plane of any declination and zenithal
// reclination with a gnomon square to it. Routines take no arguments: they
// read the input panel and the dial state and draw on the plot.

void DrawInclinedDial();
void ReadInclinedInputs();

void InclinedHourLines();
void InclinedHourNumerals();
// One call draws the six sign-boundary curves in a chain.
void InclinedDeclCurve1();
void InclinedDeclCurve2();
void InclinedDeclCurve3();
void InclinedDeclCurve4();
void InclinedDeclCurve5();
void InclinedDeclCurve6();
void InclinedEquinoctial();
void InclinedDeclinationLine();
void InclinedItalicHours();
void InclinedBabylonianHours();
void InclinedTemporaryHours();
void InclinedSubstyle();
void InclinedStyleTriangle();
void InclinedHorizon();

// Analemma of mean time on the flat plane: the zoned figure (F mode) and the
// plain one.
void DrawInclinedAnalemmaZoned();
void DrawInclinedAnalemma();
void PlaceInclinedZodiacGlyphs();
