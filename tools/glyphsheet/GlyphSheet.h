#pragma once
// A sheet of stroke glyphs for looking at: every glyph of a family drawn at
// several angles, painted from the plot's display list into one picture.
// A glyph family adds itself as one more section (see ArabicSections.cpp).
#include <QImage>

#include <functional>
#include <string>
#include <vector>

// One named glyph, drawn through the plot at a dial point and angle (degrees,
// 90 = upright). It sets whatever panel value its size comes from.
struct SheetGlyph {
    std::string name;
    std::function<void(double x, double y, double angleDeg)> draw;
};

// A family of glyphs laid out as one grid: a line per angle, a column per glyph.
struct SheetSection {
    std::string title;
    double cellMetres; // dial size of one cell, enough for the glyph at any angle
    std::vector<SheetGlyph> glyphs;
    std::vector<double> anglesDeg = {}; // the lines; none: the sheet's angles
    double boxMetres = 0;               // side of the glyph's nominal box, turned with it; 0: none
};

// The families on the sheet.
std::vector<SheetSection> arabicSections();
std::vector<SheetSection> zodiacSections();

// Paints every section, each glyph drawn alone at the centre of its cell.
// Needs the program's panel and plot in place (the glyphs draw through them).
QImage renderSheet(const std::vector<SheetSection>& sections, const std::vector<double>& anglesDeg);
