// Declination curves, the chosen declination line, the equinoctial and the
// substyle of the vertical dial.
#include "engines/vertical/Vertical.h"
#include "engines/vertical/VerticalInternal.h"

#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

using namespace vertical;

namespace {

struct CurveSpec {
    double decl;       // degrees
    bool fixedStep;    // the winter solstice keeps its fine step whatever the resolution
    int colour;        // palette index through the display options
    const char* layer; // carries the degree sign
    double threshold;  // metres
    bool zodiacGated;  // drawn only while the zodiac box is clear
};

constexpr CurveSpec kNorthCurves[] = {
    {23.445, false, 12, "23.445°", 0.015, false},
    {20.1552, false, 13, "20.15°", 0.015, true},
    {11.47464, false, 11, "11.47°", 0.015, true},
};
constexpr CurveSpec kSouthCurves[] = {
    {-23.445, true, 12, "-23.445°", 0.015, false},
    {-20.1552, false, 13, "-20.15°", 0.015, true},
    {-11.47464, false, 11, "-11.47°", 0.01, true},
};

template <size_t N> void drawFixedCurves(const CurveSpec (&curves)[N]) {
    DialState& d = dial();
    const DialFrame frame = DialFrame::read();
    const double pi = d.gPi;
    Shadow sp;
    Joiner join(frame, 0, engine::gnomonScale());
    daZire& p = plot();
    const CheckBox& zodiac = mainForm().chk("ckZodiaco");
    for (const CurveSpec& c : curves) {
        skipStep([&] {
            d.gSunDecl = c.decl;
            const double delta = d.gSunDecl * pi / 180;
            const double stepDeg = c.fixedStep ? 0.05 : 10 * d.gDefinition;
            const int32_t colour = Colore(c.colour);
            const LayerArg layer(c.layer);
            join.setLimit(c.threshold);
            join.startLine();
            if (!c.fixedStep) checkDefinitionPasses(-120, 120, stepDeg);
            loop(-120, 120, stepDeg, [&](double& hd) {
                d.gHourAngle = hd * pi / 180;
                sp.compute(d.gHourAngle, delta, Fold::WithHour);
                if (!sp.lit()) return join.gap();
                if (hd > -120 && join.joins(sp.x, sp.y) && (!c.zodiacGated || zodiac.Value() == 0))
                    skipStep([&] { p.xLine(sp.x, -sp.y, join.xp, -join.yp, colour, 1, true, layer); });
                join.moveTo(sp.x, sp.y);
            });
        });
    }
}

} // namespace

void DrawNorthDeclinationCurves() {
    drawFixedCurves(kNorthCurves);
}
void DrawSouthDeclinationCurves() {
    drawFixedCurves(kSouthCurves);
}

void DrawChosenDeclinationLine() {
    if (panelCheck("ckRomani") != 0 || panelCheck("ckArabi") != 0) return;
    DialState& d = dial();
    const DialFrame frame = DialFrame::read();
    const double pi = d.gPi, phi = d.gLatRad, D = d.gDeclRad, L = d.gStyle;

    // The equinoctial line: the side test below keeps the branch of the
    // declination conic where the sun is really up.
    double slope = 0, sigma = 0, elevation = 0, qx = 0, qy = 0;
    skipStep([&] { slope = cdiv(std::sin(D), ctan(phi)); });
    sigma = std::atan(slope);
    // On the equator the equinoctial line of a declining wall stands upright:
    // its slope is the limit of sin D / tan(phi), infinite with the sign of sin
    // D. A wall facing due south or north keeps the slope 0 of every latitude.
    const bool onEquator = phi == 0 && !facesMeridian(d.gDeclDeg);
    if (onEquator) sigma = Sgn(std::sin(D)) * pi / 2;
    const double sinE = -std::cos(phi) * std::cos(D);
    const int atInfinity = equinoctialAtInfinity(sinE);
    skipStep([&] { elevation = ArcSin(sinE); });
    skipStep([&] { qx = fin(-L * ctan(elevation) * std::sin(sigma)); });
    skipStep([&] { qy = fin(L * ctan(elevation) * std::cos(sigma)); });

    Shadow sp;
    Joiner join(frame, 0.01, engine::gnomonScale());
    daZire& p = plot();
    // The box holds the same number all through the sweep.
    const double chosen = panelValue("txtLineofdeclination");
    const int32_t colour = RGB(255, 127, 39);
    double layerValue = 0;
    LayerArg layer(0.0);
    const auto trace = [&](auto accepts) {
        loop(-120, 120, 0.1, [&](double& hd) {
            d.gSunDecl = chosen;
            const double delta = d.gSunDecl * pi / 180;
            d.gHourAngle = hd * pi / 180;
            sp.compute(d.gHourAngle, delta, Fold::AgainstHour);
            // A point of the other branch, or one no sun above the horizon
            // casts, places nothing: the line breaks there.
            if (!sp.lit() || !accepts()) return join.gap();
            if (hd > -120 && join.joins(sp.x, sp.y)) {
                if (d.gSunDecl != layerValue) layerValue = d.gSunDecl, layer = LayerArg(layerValue);
                skipStep([&] { p.xLine(sp.x, -sp.y, join.xp, -join.yp, colour, 1, true, layer); });
            }
            join.moveTo(sp.x, sp.y);
        });
    };
    if (chosen == 0) {
        // The equinox's line is the equinoctial itself: every point lies on
        // it, and which side rounding puts it on says nothing. Either side's
        // rule, a hair north or south, keeps the points whose sun lights the
        // wall's face and drops those cast towards a sun behind the wall (the
        // other branch); so does this line, by the sun itself.
        const double sinD = std::sin(D), cosD = std::cos(D), sinLat = std::sin(phi);
        trace([&] {
            const double H = d.gHourAngle;
            return std::sin(H) * sinD + std::cos(H) * cosD * sinLat > 0;
        });
        return;
    }
    trace([&] {
        double offset = 0;
        if (atInfinity != 0)
            offset = atInfinity;
        else if (onEquator)
            offset = -Sgn(std::sin(D)) * (sp.x - qx); // the limit of a slope growing without bound
        else
            skipStep([&] { offset = fin(sp.y - qy - slope * (sp.x - qx)); });
        return d.gSunDecl > 0 ? offset < 0 : offset > 0;
    });
}

void DrawVerticalEquinoctial() {
    DialState& d = dial();
    const DialFrame frame = DialFrame::read();
    const double pi = d.gPi, phi = d.gLatRad;
    const double sinLat = std::sin(phi), cosLat = std::cos(phi);
    Shadow sp;
    Joiner join(frame, 0.015, engine::gnomonScale());
    daZire& p = plot();
    const LayerArg layer("eq");
    const int32_t colour = RGB(49, 172, 238);
    checkDefinitionPasses(-120, 120, 10 * d.gDefinition);
    loop(-120, 120, 10 * d.gDefinition, [&](double& hd) {
        d.gHourAngle = hd * pi / 180;
        const double H = d.gHourAngle;
        bool found = true; // the sun of this step: a failed statement finds none
        if (phi == 0) {
            // The equinox sun of the equator stands due east in the morning
            // and due west in the afternoon (a hair south of the zenith at
            // noon), as the latitudes a hair north see it.
            sp.A = Sgn(std::sin(H)) * pi / 2;
            // At a right angle the equinox's sun is on the horizon, on the
            // side the stored pi's cosine puts it at every latitude; pi / 2 -
            // |H| through the stored pi would lose that side.
            const double cosH = std::cos(H);
            if (rightAngleCos(cosH))
                d.gSunAngle = std::asin(cosH);
            else
                d.gSunAngle = pi / 2 - std::fabs(H);
        } else {
            found = skipStep([&] { sp.A = std::atan(cdiv(std::sin(H), sinLat * std::cos(H))); });
            found = skipStep([&] { d.gSunAngle = ArcSin(cosLat * std::cos(H)); }) && found;
        }
        if (Sgn(std::sin(H)) != Sgn(std::sin(sp.A))) sp.A = sp.A - Sgn(sp.A - sp.decl()) * pi;
        sp.project();
        if (!found) sp.noPoint();
        if (!sp.lit()) return join.gap();
        if (hd > -90 && join.joins(sp.x, sp.y))
            skipStep([&] { p.xLine(sp.x, -sp.y, join.xp, -join.yp, colour, 1, true, layer); });
        join.moveTo(sp.x, sp.y);
    });
}

void DrawVerticalSubstyle() {
    DialState& d = dial();
    const DialFrame frame = DialFrame::read();
    const double pi = d.gPi, phi = d.gLatRad, D = d.gDeclRad;
    const double sinLat = std::sin(phi), cosLat = std::cos(phi);
    // A wall facing due south or north has the substyle on the noon line at
    // every latitude: its tangent is exactly 0, where the stored pi's tangent
    // of 180 degrees would turn it by arc seconds near the equator. On the
    // equator sin(phi) is 0: the substyle's hour is that of the latitudes a
    // hair north, a right angle towards the side tan D gives.
    double hs = pi / 2;
    if (phi != 0)
        skipStep([&] { hs = Atan2(facesMeridian(d.gDeclDeg) ? 0.0 : ctan(D), sinLat); });
    else if (facesMeridian(d.gDeclDeg))
        hs = 0;
    else
        skipStep([&] { hs = Atan2(ctan(D), 0); });
    Shadow sp;
    // The substyle runs through the foot: its first point joins it.
    Joiner join(frame, 0.015, engine::gnomonScale(), 0, 0);
    daZire& p = plot();
    const LayerArg layer("sustilare");
    const int32_t colour = Palette16(12);
    checkDefinitionPasses(-80, 80, 10 * d.gDefinition);
    sweep(d.gSunDecl, -80, 80, 10 * d.gDefinition, [&](double& sd) {
        const double delta = sd * pi / 180;
        d.gHourAngle = hs;
        const double H = hs;
        bool found = skipStep([&] { sp.A = Atan2(std::sin(H), sinLat * std::cos(H) - cosLat * ctan(delta)); });
        found = skipStep([&] {
            d.gSunAngle = ArcSin(sinLat * std::sin(delta) + cosLat * std::cos(delta) * std::cos(H));
        }) && found;
        sp.project();
        if (!found) sp.noPoint();
        if (sd > -80) {
            // No lit test here, but a step whose point was not found breaks
            // the line.
            if (!sp.placed()) return join.gap();
            if (join.joins(sp.x, sp.y))
                skipStep([&] { p.xLine(sp.x, -sp.y, join.xp, -join.yp, colour, 1, true, layer); });
            join.moveTo(sp.x, sp.y);
        }
    });
}
