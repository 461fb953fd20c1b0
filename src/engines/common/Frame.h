#pragma once
// Drawings every plane engine shares: the dial plate's outline and the star
// that marks a point.

// The frame rectangle typed in the panel, drawn as a box on layer "Quadro"
// while the frame box is ticked.
void DrawFrame();
// An unrotated five-pointed star of the given radius in a palette colour.
void DrawStarGlyph(double x, double y, double radius, int colorIndex);
