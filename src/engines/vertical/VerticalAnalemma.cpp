// The analemma of mean time on the vertical dial, its five date marks, the
// mean-noon line and the zodiac glyphs beside it.
#include "engines/analemma/AnalemmaSeries.h"
#include "engines/vertical/Vertical.h"
#include "engines/vertical/VerticalInternal.h"

#include "common/Colors.h"
#include "glyphs/Glyphs.h"
#include "plot/Plot.h"

#include <limits>

using namespace vertical;

namespace {

// Minutes of time as an hour angle in radians.
double minutesToAngle(double m, double pi) {
    return ((m / 60) * 15 * pi) / 180;
}

// A sun in front of the wall: the azimuth within a quarter turn of the wall's
// normal, whichever way round the azimuth was counted.
bool inFrontOfWall(double A, double D, double pi) {
    return std::abs(std::remainder(A - D, 2 * pi)) < pi / 2;
}

// The analemma and the date marks join every two consecutive points placed,
// however far apart: their steps are days and minutes, and nothing of the
// figure's size decides what they draw.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct Mark {
    double decl;        // degrees
    double first, last; // window, minutes of time about mean noon
    double step;        // radians of hour angle
};
// Each window spans the equation of time on the two days with that declination.
constexpr Mark kMarks[] = {
    {-20.1552, -10.98, 14, 0.001},      {-11.47464, -13.85, 15.65, 0.0001}, {0, -7.28, 7.3666, 0.0001},
    {11.47464, -2.466, 1.0666, 0.0002}, {20.1552, -6.25, 3.58, 0.0001},
};

struct GlyphRow {
    void (*draw)(double, double, double, double);
    double decl;    // degrees
    double minutes; // after mean noon
};
constexpr GlyphRow kWallGlyphs[] = {
    {DrawSignCapricorn, -26, 0},    {DrawSignSagittarius, -20, 28},   {DrawSignAquarius, -20, -22},
    {DrawSignScorpio, -11.5, 30.3}, {DrawSignPisces, -11.5, -23},     {DrawSignLibra, 0, 14.7},
    {DrawSignAries, 0, -14.5},      {DrawSignTaurus, 11.5, 11.0666},  {DrawSignVirgo, 11.5, -10.3666},
    {DrawSignGemini, 20, 10.58},    {DrawSignLeo, 20, -13.25},        {DrawSignCancer, 26, 0},
};

} // namespace

void DrawVerticalAnalemma() {
    DialState& d = dial();
    const DialFrame f = DialFrame::read();
    double n = 0;
    skipStep([&] { n = panelValue("TxtHour"); });
    analemma::Variant v = analemma::kWallFigure;
    if (panelCheck("Ck_Section") == 1)
        v = panelOption("Optconcave") ? analemma::kWallFirstHalf : analemma::kWallSecondHalf;
    d.gLonAbs = d.gLonCorrection;
    const double pi = d.gPi, D = d.gDeclRad;
    Shadow sp;
    const LayerArg layer("Lemniscate");
    const int32_t colour = Palette16(7);
    Joiner join(f, kNoLimit, 1);
    auto figure = [&](double h) {
        // A figure's first point starts it: it is never joined to the foot or
        // to the figure before.
        join.startLine();
        analemma::sweepYear(v, [&](double L, const analemma::SunOfDay& sun) {
            const double HA = h * pi / 180 + sun.eot - d.gLonAbs;
            d.gHourAngle = HA;
            sp.compute(HA, sun.decl, Fold::BackToZero);
            // A day whose sun is behind the wall or below the horizon places
            // no point: the figure breaks there.
            if (!inFrontOfWall(sp.A, D, pi) || !sp.lit()) return join.gap();
            const double x = sp.x, y = sp.y;
            if (L > v.start && join.continues(x, y))
                skipStep([&] { plot().xLine(x, -y, join.xp, -join.yp, colour, 1, true, layer); });
            join.moveTo(x, y);
        });
    };
    if (panelCheck("CheckL") == 1) {
        const double step = cdiv(15, n);
        loop(-135, 135, step, [&](double h) { figure(h); });
    } else {
        figure(0);
    }
    if (panelCheck("ckFunction") == 1) DrawVerticalZodiacDateMarks();
}

void DrawVerticalZodiacDateMarks() {
    DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const double pi = d.gPi;
    Shadow sp;
    const int32_t colour = Colore(14);
    Joiner join(f, kNoLimit, 1);
    for (const Mark& m : kMarks) {
        const double start = minutesToAngle(m.first, pi) - d.gLonAbs;
        const double end = minutesToAngle(m.last, pi) - d.gLonAbs;
        join.startLine();
        loop(start, end, m.step, [&](double HA) {
            d.gSunDecl = m.decl;
            d.gHourAngle = HA;
            sp.compute(HA, d.gSunDecl * pi / 180, Fold::WithHour);
            if (!sp.lit()) return join.gap();
            if (HA > start && join.continues(sp.x, sp.y))
                skipStep([&] { plot().xLine(sp.x, -sp.y, join.xp, -join.yp, colour); });
            join.moveTo(sp.x, sp.y);
        });
    }
    if (panelCheck("ckZodiaco") == 1) PlaceVerticalZodiacGlyphs();
    VerticalMeanNoonLine();
}

void VerticalMeanNoonLine() {
    DialState& d = dial();
    d.gStandardTime = panelCheck("ck_Etna") == 1 ? 1 : 0;
    const DialFrame f = DialFrame::read();
    const double pi = d.gPi;
    const double c = d.gLonCorrection * 180 / pi;
    const double HA = (0 - d.gStandardTime * c) * pi / 180;
    d.gHourAngle = HA;
    Shadow sp;
    double ends[2][2] = {};
    for (int k = 0; k < 2; ++k) {
        const double decl = k == 0 ? 23.445 : -23.445;
        d.gSunDecl = decl;
        sp.compute(HA, decl * pi / 180, Fold::AwayFromWall);
        ends[k][0] = sp.x, ends[k][1] = sp.y;
    }
    const double x1 = ends[0][0], y1 = ends[0][1], x2 = ends[1][0], y2 = ends[1][1];
    if (f.contains(x1, y1) && f.contains(x2, y2)) plot().xLine(x1, -y1, x2, -y2, Colore(10));
}

void PlaceVerticalZodiacGlyphs() {
    DialState& d = dial();
    const DialFrame f = DialFrame::read();
    const double pi = d.gPi;
    Shadow sp;
    for (const GlyphRow& row : kWallGlyphs) {
        double H = -d.gLonAbs + minutesToAngle(row.minutes, pi);
        // Cancer stands beside the far end of the figure, which a wall
        // declining west turns towards the afternoon.
        if (row.draw == DrawSignCancer)
            H = d.gDeclRad <= 0 ? -d.gLonAbs : (-d.gLonAbs - 3 * pi / 180) + minutesToAngle(20, pi);
        d.gHourAngle = H;
        d.gSunDecl = row.decl;
        sp.compute(H, d.gSunDecl * pi / 180, Fold::WithHour);
        if (sp.y <= 0 && f.contains(sp.x, sp.y)) skipStep([&] { row.draw(sp.x, sp.y, 90, d.gStyle); });
    }
}
