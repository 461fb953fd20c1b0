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
#include <limits>
#include <vector>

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

namespace {

// A turn about one axis of a right-handed frame (0, 1, 2), degrees, with the
// sum of the magnitudes of the typed values it was worked from, which bounds
// the rounding of their sum.
struct Turn {
    int axis;
    double deg, size;
};
// A unit vector along an axis, either way.
struct AxisVector {
    int axis, sign;
};

// q quarter turns about axis a applied to an axis vector: another one (in
// the cyclic order x, y, z, the axis after a goes to the one after that, and
// that one to the first reversed).
AxisVector quarterTurned(int a, int q, AxisVector v) {
    for (int k = 0; k < q && v.axis != a; ++k) {
        if (v.axis == (a + 1) % 3)
            v.axis = (a + 2) % 3;
        else
            v.axis = (a + 1) % 3, v.sign = -v.sign;
    }
    return v;
}

// Whether u . (R1 R2 ... Rn v) is exactly 0 for the typed angles: turns by
// whole quarter turns are carried to the right end onto v (turning the axes
// of the turns they pass), turns about one axis side by side add up, and a
// turn about u's axis at the left end or v's at the right end leaves the
// product alone. What remains is u . v when no turn is left; turns left by
// angles that are no multiple of a right angle give no zero (one or two such
// turns never do; more only through a coincidence of irrational values).
bool rightAngleBetween(AxisVector u, std::vector<Turn> turns, AxisVector v) {
    // A sum within this of a multiple of 90 degrees is that multiple as
    // typed: the rest is the rounding of the typed decimals and of the sum.
    auto quarters = [](const Turn& t, int& q) {
        if (!std::isfinite(t.deg)) return false;
        const double r = std::remainder(t.deg, 90);
        if (std::fabs(r) > 64 * std::numeric_limits<double>::epsilon() * (t.size + 360)) return false;
        q = int(std::fmod(std::fmod(std::round((t.deg - r) / 90), 4) + 4, 4));
        return true;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t k = 0; k + 1 < turns.size(); ++k)
            if (turns[k].axis == turns[k + 1].axis) {
                turns[k].deg += turns[k + 1].deg, turns[k].size += turns[k + 1].size;
                turns.erase(turns.begin() + long(k) + 1);
                changed = true;
            }
        if (!turns.empty() && turns.front().axis == u.axis) turns.erase(turns.begin()), changed = true;
        if (!turns.empty() && turns.back().axis == v.axis) turns.pop_back(), changed = true;
        for (size_t k = turns.size(); k-- > 0;) {
            int q = 0;
            if (!quarters(turns[k], q)) continue;
            const int a = turns[k].axis;
            for (size_t j = k + 1; j < turns.size(); ++j) {
                const AxisVector b = quarterTurned(a, q, {turns[j].axis, 1});
                turns[j].axis = b.axis, turns[j].deg *= b.sign;
            }
            v = quarterTurned(a, q, v);
            turns.erase(turns.begin() + long(k));
            changed = true;
            break;
        }
    }
    return turns.empty() && u.axis != v.axis;
}

} // namespace

// Whether the typed sun (hour angle H, declination delta, degrees; H worked
// from values whose magnitudes add up to sizeH) lies exactly in the plane as
// typed. Frame (south, west, up): the sun is Ry(phi) Rx(-H) Ry(-delta) up,
// the plane's normal Rz(D) Ry(i) up, i its inclination from the horizontal.
static bool sunInPlaneAsTyped(double H, double sizeH, double delta) {
    const DialState& d = dial();
    const double i = d.gInclCompl, D = i == 0 ? 0 : d.gDeclTyped, phi = d.gLatDeg;
    const AxisVector up{2, 1};
    return rightAngleBetween(up,
                             {{1, -i, std::fabs(i) + 90},
                              {2, -D, std::fabs(D)},
                              {1, phi, std::fabs(phi)},
                              {0, -H, sizeH},
                              {1, -delta, std::fabs(delta)}},
                             up);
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
    // The threshold is the user's own, in metres as typed: it does not
    // follow the gnomon. Only the whole map keeps to the frame.
    engine::Joiner join(world ? frame : engine::DialFrame::unbounded(), T, 1);
    for (const MapPoint& p : map.points) {
        WorkBudget::spend();
        const MapRun& run = map.runs[p.run];
        if (!world && run.Country != mode) continue;
        if (run.Id != *lastId) {
            lastId = &run.Id;
            k = 0;
            join.startLine();
        }
        ++k;
        // Beyond the points an outline may hold, the rest is not drawn.
        if (k > kMaxPolygonPoints) continue;
        const double H = p.H * pi / 180, delta = s * p.D * pi / 180;
        d.gSunAngle = H;
        double X = 0, Y = 0;
        // A place whose sun lights no face casts no point: the outline breaks.
        if (!SunFacesPlane(v, H, delta) || !PlaceShadowPoint(v, H, delta, X, Y)) {
            join.gap();
            continue;
        }
        if (join.joins(X, Y)) skipStep([&] { z.xLine(X, -Y, join.xp, -join.yp, colour); });
        join.moveTo(X, Y);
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
    // The sun in the plane, as typed, casts its shadow at infinity: nothing
    // to mark, and both coordinates print as infinite (the point has no
    // single abscissa or ordinate: each depends on the way the sun leaves the
    // plane). The stored pi alone would leave a residue and a point some 1e8
    // m away.
    const bool atInfinity = sunInPlaneAsTyped(ao - d.gLonDeg, std::fabs(ao) + std::fabs(d.gLonDeg), d.gSunDecl);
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
        skipStep([&] { z.Dati(" x, y " + infinite + " " + infinite); });
    }
}
