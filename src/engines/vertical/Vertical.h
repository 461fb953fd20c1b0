#pragma once
// The vertical declining dial and the overlays it shares with the flat dial.
// Routines take no arguments: they read the input panel (mainForm()) and the
// dial state (dial()) and draw on plot().

#include "engines/common/Frame.h"

#include <atomic>

// Driver, input step and shared computations.
void DrawVerticalDial();
// Puts in memory, once per program, the stores of sweep terms the default
// dial's first Run takes, so that Run pays no page faults for them.
// Start-up calls it beside daZire::prepareStorage.
void PrepareVerticalStorage();
// On the storage thread start-up starts once the window shows (after the
// call above): the stores a dial ten times finer takes, until `stop` is set.
void PrepareVerticalStorage(const std::atomic<bool>& stop);
void ReadVerticalDialInputs();
void DrawGnomonFoot();
void ComputeVerticalCentre();

// First half: hour lines, numerals, curves, substyle, equinoctial, unequal hours.
void DrawVerticalHourLines();
void DrawVerticalRomanNumerals();
void DrawSevenSegmentHours();
void DrawNorthDeclinationCurves();
void DrawSouthDeclinationCurves();
void DrawChosenDeclinationLine();
void DrawItalicHours();
void DrawBabylonianHours();
void DrawTemporaryHours();
void DrawItalicHourLabels();
void DrawBabylonianHourLabels();
void DrawTemporaryHourLabels();
void DrawVerticalEquinoctial();
void DrawVerticalSubstyle();

// Second half: frame, overlays, horizon, style triangle, conical gnomon,
// conic foci, sidereal hours and star lines.
void Almucantars();
void AzimuthLines();
void AsrLine();
void DrawQiblaLine();
void DrawHorizonLine();
inline void DrawVerticalHorizon() { DrawHorizonLine(); }
void DrawStyleTriangle();
void DrawConicalGnomon();
// Re-reads place and wall into the shared values after the conical gnomon.
void ReadDialGeometry();
void DrawSolsticeConicFoci();
void DrawSiderealHours();
void DrawStarLines();

// The analemma of mean time, with its date marks, mean-noon line and zodiac
// glyphs when the F box is ticked.
void DrawVerticalAnalemma();
void DrawVerticalZodiacDateMarks();
void VerticalMeanNoonLine();
void PlaceVerticalZodiacGlyphs();
