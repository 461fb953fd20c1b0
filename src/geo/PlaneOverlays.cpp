// Places on a plane dial: a map point, a built-in place or the user's point is
// drawn where the gnomon's tip casts its shadow for the sun that stands in the
// place's zenith (hour angle the longitude difference, declination minus the
// latitude, or the latitude itself while "Inv" is ticked).
#include "geo/Geo.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "common/Numbers.h"
#include "engines/common/EngineKit.h"
#include "engines/common/Frame.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "plot/Plot.h"

#include <cmath>
#include <numbers>

using engine::panelCheck;
using engine::panelValue;

namespace geo {

PlaneView PlaneView::read() {
    DialState& d = dial();
    const double pi = d.gPi;
    PlaneView v{};
    skipStep([&] { d.gLatDeg = panelValue("txtLAT"); });
    d.gLatRad = d.latitudeRad(&DialState::gLatDeg);
    skipStep([&] { d.gDeclTyped = engine::panelDeclination(); });
    d.gDeclRad = d.gDeclTyped * pi / 180;
    skipStep([&] { d.gStyle = panelValue("TxtStilo"); });
    v.phi = d.gLatRad;
    v.i = d.gInclCompl * pi / 180;
    // A horizontal plane has no declination of its own.
    v.D = d.gInclCompl == 0 ? 0 : d.gDeclRad;
    v.L = d.gStyle;
    return v;
}

bool SunFacesPlane(const PlaneView& v, double H, double delta) {
    // The sun's component along the plane's outward normal, frame (south,
    // west, up): the face is lit when it is positive, whatever declination
    // is typed for a horizontal plane.
    const double sd = std::sin(delta), cd = std::cos(delta);
    const double s[3] = {-std::cos(v.phi) * sd + std::sin(v.phi) * cd * std::cos(H), cd * std::sin(H),
                         std::sin(v.phi) * sd + std::cos(v.phi) * cd * std::cos(H)};
    const double n[3] = {std::sin(v.i) * std::cos(v.D), std::sin(v.i) * std::sin(v.D), std::cos(v.i)};
    return s[0] * n[0] + s[1] * n[1] + s[2] * n[2] > 0;
}

bool PlaceShadowPoint(const PlaneView& v, double H, double delta, double& X, double& Y) {
    DialState& d = dial();
    const engine::PlaneShadowPoint shadow(v.phi, v.D, v.i, v.L);
    d.gProjNum = shadow.N;
    double den = 0, x = NAN, y = NAN;
    if (!skipStep([&] { shadow.place(H, ctan(delta), x, y, den); })) return false;
    d.gProjDen = den;
    if (den == 0 || !std::isfinite(x) || !std::isfinite(y)) return false;
    X = x, Y = y;
    return true;
}

// Cosine and sine of an angle in degrees, exact at the multiples of a right
// angle, where the stored pi leaves residues of some 1e-10.
static double cosDeg(double a) {
    const double r = std::fmod(std::abs(a), 360);
    if (r == 90 || r == 270) return 0;
    if (r == 0 || r == 180) return r == 0 ? 1 : -1;
    return std::cos(a * std::numbers::pi / 180);
}
static double sinDeg(double a) { return cosDeg(a - 90); }

// The shadow of the typed sun (hour angle H, declination delta, degrees) as
// the exact typed values place it: the plane's components of the sun (those
// of the shadow's escape when den is 0, the sun then lying in the plane).
static void exactShadowParts(double H, double delta, double& nx, double& ny, double& den) {
    const DialState& d = dial();
    const double D = d.gInclCompl == 0 ? 0 : d.gDeclTyped, z = d.gInclCompl, phi = d.gLatDeg;
    const double sinPhi = sinDeg(phi), cosPhi = cosDeg(phi), sinD = sinDeg(D), cosD = cosDeg(D);
    const double sinZ = sinDeg(z), cosZ = cosDeg(z), sH = sinDeg(H), cH = cosDeg(H);
    const double sd = sinDeg(delta), cd = cosDeg(delta);
    // The sun's components times cos delta, so a sun at a pole counts too.
    const double N = sinPhi * cosZ - cosPhi * sinZ * cosD;
    den = (sinD * sinZ * sH + (cosPhi * cosZ + sinPhi * sinZ * cosD) * cH) * cd + N * sd;
    nx = cosD * sH * cd - (sinPhi * cH * cd - cosPhi * sd) * sinD;
    ny = cosZ * sinD * sH * cd - (cosPhi * sinZ - sinPhi * cosZ * cosD) * cH * cd -
         (sinPhi * sinZ + cosPhi * cosZ * cosD) * sd;
}

CityEntry* gCityTable() {
    static CityEntry table[201];
    return table;
}

} // namespace geo

using namespace geo;

void DrawWorldMapPlane(double) {
    BusyCursor busy;
    DialState& d = dial();
    const engine::DialFrame frame = engine::DialFrame::read();
    double T = 0;
    skipStep([&] { T = panelValue("Filtertxt"); });
    const double s = panelCheck("ckInv") == 1 ? -1 : 1;
    skipStep([] { plot().Messaggio(Traduci("Map")); });
    WorldMap& map = gMapPoints();
    if (map.points.empty() || map.id(map.points.front()).empty()) LoadWorldMap();

    const PlaneView v = PlaneView::read();
    const std::string mode = mainForm().cmb("cmbStati").Text();
    const bool world = mode == " World";
    const int32_t colour = world ? Colore(11) : Colore(12);
    const double pi = d.gPi;
    daZire& z = plot();

    const std::string* lastId = nullptr;
    static const std::string kNone;
    lastId = &kNone;
    int k = 0;
    bool prevProjected = false;
    double xp = 0, yp = 0;
    for (const MapPoint& p : map.points) {
        WorkBudget::spend();
        const MapRun& run = map.runs[p.run];
        if (!world && run.Country != mode) continue;
        if (run.Id != *lastId) {
            lastId = &run.Id;
            k = 0;
            prevProjected = false;
        }
        ++k;
        // Beyond the points an outline may hold, the rest is not drawn.
        if (k > kMaxPolygonPoints) continue;
        const double H = p.H * pi / 180, delta = s * p.D * pi / 180;
        d.gSunAngle = H;
        double X = 0, Y = 0;
        const bool projected = SunFacesPlane(v, H, delta) && PlaceShadowPoint(v, H, delta, X, Y);
        if (projected && k > 1 && prevProjected && engine::dist(X, Y, xp, yp) < T &&
            (!world || frame.contains(X, Y)))
            skipStep([&] { z.xLine(X, -Y, xp, -yp, colour); });
        prevProjected = projected;
        if (projected) xp = X, yp = Y;
    }
    mainForm().opt("Option_P").setValue(false);
}

void MarkCitiesPlane(double) {
    DialState& d = dial();
    const double s = panelCheck("ckInv") == 1 ? -1 : 1;
    skipStep([] { plot().Messaggio(Traduci("Map")); });
    skipStep([&] { d.gLonDeg = panelValue("txtLON"); });
    CityEntry* table = gCityTable();
    for (int r = 0; r < kCityCount; ++r) table[r] = {CityList[r].lon - d.gLonDeg, CityList[r].D};
    const PlaneView v = PlaneView::read();
    double E = 0, W = 0;
    skipStep([&] { E = panelValue("txt_R2"); });
    skipStep([&] { W = panelValue("TxtRayon"); });
    const double pi = d.gPi;
    daZire& z = plot();
    for (int r = 0; r < kCityCount; ++r) {
        const double Hd = table[r].H;
        if (!(E < Hd && Hd < W)) continue;
        const double H = Hd * pi / 180, delta = s * table[r].D * pi / 180;
        d.gSunAngle = H;
        if (!SunFacesPlane(v, H, delta)) continue;
        double X = 0, Y = 0;
        if (!PlaceShadowPoint(v, H, delta, X, Y)) continue;
        skipStep([&] { z.xCircle(X, -Y, 0.0009, Palette16(14), Palette16(12), 1, -2 * pi, 0); });
        skipStep([&] { z.Dati(CityList[r].name, X, -(Y - 0.02), Palette16(10)); });
    }
    mainForm().opt("Option_P").setValue(false);
}

void MarkOptionalPosition() {
    DialState& d = dial();
    const double pi = d.gPi;
    skipStep([] { plot().Messaggio(Traduci("Optional position")); });
    double ao = 0, delta = 0;
    skipStep([&] { ao = panelValue("txtAO"); });
    skipStep([&] { d.gLonDeg = panelValue("txtLON"); });
    skipStep([&] { delta = panelValue("txtDelta"); });
    d.gSunDecl = panelCheck("ckInv") == 1 ? delta : -delta;
    d.gSunAngle = (ao - d.gLonDeg) * pi / 180;
    const PlaneView v = PlaneView::read();
    double X = 0, Y = 0;
    // The sun in the plane, as typed, casts its shadow at infinity along its
    // own direction on the plane: nothing to mark, and a coordinate that
    // escapes prints as infinite (the stored pi would leave a residue and a
    // point some 1e8 m away). One that does not stays on the line of escape
    // through the foot, 0.
    double nx = 0, ny = 0, den = 0;
    exactShadowParts(ao - d.gLonDeg, d.gSunDecl, nx, ny, den);
    const bool atInfinity = den == 0;
    // The sun in the plane casts no shadow: nothing to mark.
    const bool placed = !atInfinity && PlaceShadowPoint(v, d.gSunAngle, d.gSunDecl * pi / 180, X, Y);
    daZire& z = plot();
    if (placed) {
        const double r = (v.L / 20) * std::sin(18 * pi / 180) / std::sin(126 * pi / 180);
        skipStep([&] { z.xCircle(X, -Y, r, Palette16(14), Palette16(9), 1, -2 * pi, 0); });
        skipStep([&] { DrawStarGlyph(X, Y, v.L / 20, 15); });
    }
    mainForm().opt("Option_P").setValue(false);
    auto coordinate = [](double v) { return LocaleNumber(Round(v * 1000, 5) / 1000); };
    if (placed) {
        skipStep([&] { z.Dati(""); });
        skipStep([&] { z.Dati(" x, y " + coordinate(X) + " " + coordinate(Y)); });
    } else if (atInfinity) {
        const std::string infinite = Traduci("infinite");
        skipStep([&] { z.Dati(""); });
        skipStep([&] {
            z.Dati(" x, y " + (nx == 0 ? coordinate(0) : infinite) + " " + (ny == 0 ? coordinate(0) : infinite));
        });
    }
}
