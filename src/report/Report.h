#pragma once
// The technical data report of the current dial (the Data button) and the
// hour tables of a vertical plane dial that end it.

// The whole report: place, plane, style triangle and plane-dial data, the
// vertical equivalent dial, day lengths, sun passes and the hour tables.
void cmdData_Click();

// Hour tables of a vertical plane dial, with the marks P and C on the drawing.
void PrintEquinoctialCoordinates();
// Crossings of the solstice curves and of the equinoctial line with the
// horizon and with the vertical through the foot of the gnomon.
void PrintHorizonIntersections();
