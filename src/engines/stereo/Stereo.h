#pragma once
// The stereographic limits diagram: the celestial sphere projected from the
// south pole onto the plane of the equator, north pole at the origin, x toward
// the west and y toward noon, showing the hours and seasons in which a plane
// of the typed orientation receives the sun.

// Run's engine for the diagram.
void StereographicDiagram();
// Hour ring, declination arcs, the user's declination, signs and labels. Also
// the refusal of southern latitudes.
void StereographicMarks();
