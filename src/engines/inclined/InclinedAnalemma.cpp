// The analemma of mean time on the flat dial and, in the F mode, the zodiac
// glyphs beside it.
#include "engines/analemma/AnalemmaSeries.h"
#include "engines/inclined/Inclined.h"
#include "engines/inclined/InclinedInternal.h"

#include "glyphs/Glyphs.h"

using namespace inclined;

namespace {

enum class Figure { Plain, Zoned };

void drawFigure(Figure kind) {
    DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const bool zoned = kind == Figure::Zoned;
    const double pi = d.gPi;
    // The zoned figure carries its own zone correction, with the sign the
    // glyphs after it expect.
    if (zoned)
        let(d.gLonAbs, [] { return -(panelValue("txtLON") - 15 * panelValue("TxtFuso")) * dial().gPi / 180; });
    else
        d.gLonAbs = d.gLonCorrection;
    const analemma::Variant v = zoned ? analemma::kZonedFigure : analemma::kPlainFigure;
    const double z = pi / 2 - d.gReclinationRad;
    // Near-horizontal planes spread the zoned figure: a wider join.
    const double threshold = zoned ? (z * 180 / pi < 10 ? 0.15 : 0.015) : 0.025;
    const Plane plane;
    const int32_t colour = Colore(15);
    const LayerArg layer("analemma");
    Joiner chain(f, threshold, engine::gnomonScale());
    // The first point a figure keeps starts it; it is never joined to the foot.
    double x = 0, y = 0;
    analemma::sweepYear(v, [&](double L, const analemma::SunOfDay& sun) {
        const double decl = zoned ? -sun.decl : sun.decl;
        const double H = zoned ? sun.eot + d.gLonAbs : d.gHemisphere * (sun.eot - d.gLonAbs);
        d.gSunAngle = H;
        // A step that places no point (no direction on the plane, the sun
        // below the horizon) ends the piece.
        if (plane.place(H, decl, x, y) == 0) return chain.gap();
        if (!zoned && !(d.gLatRad >= 0)) return chain.gap();
        if (!litSide(y) || !(L > v.start)) return chain.gap();
        if (chain.continues(x, y)) skipStep([&] { segment(x, y, chain.xp, chain.yp, colour, layer); });
        chain.moveTo(x, y);
    });
}

struct GlyphRow {
    void (*draw)(double, double, double, double);
    double decl;    // degrees, reversed as the zoned figure's declination is
    double minutes; // after mean noon
};
constexpr GlyphRow kPlaneGlyphs[] = {
    {DrawSignCapricorn, 26, 0},     {DrawSignSagittarius, 20, 28},     {DrawSignAquarius, 20, -22},
    {DrawSignScorpio, 11.5, 30.3},  {DrawSignPisces, 11.5, -23},       {DrawSignLibra, 0, 14.7},
    {DrawSignAries, 0, -14.5},      {DrawSignTaurus, -11.5, 11.0666},  {DrawSignVirgo, -11.5, -10.3666},
    {DrawSignGemini, -20, 10.58},   {DrawSignLeo, -20, -13.25},        {DrawSignCancer, -28, 0},
};

} // namespace

void DrawInclinedAnalemmaZoned() {
    drawFigure(Figure::Zoned);
    if (panelCheck("ckZodiaco") == 1) PlaceInclinedZodiacGlyphs();
}

void DrawInclinedAnalemma() {
    if (panelCheck("ck_Lemniscate") != 1) return;
    drawFigure(Figure::Plain);
}

// Each sign at a fixed declination and time beside the zoned figure. Like the
// figure, a glyph beyond the plane's horizon line is left out.
void PlaceInclinedZodiacGlyphs() {
    DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const double pi = d.gPi;
    const Plane plane;
    for (const GlyphRow& row : kPlaneGlyphs) {
        const double H = d.gLonAbs + ((row.minutes / 60) * 15 * pi) / 180;
        d.gSunDecl = row.decl;
        d.gSunAngle = H;
        double x = 0, y = 0;
        if (plane.place(H, d.gSunDecl * pi / 180, x, y) == 0) continue;
        if (f.contains(x, y) && litSide(y)) skipStep([&] { row.draw(x, y, 90, d.gStyle); });
    }
}
