// Places on the reflection dial: a map point or a built-in place is drawn
// where the mirror throws the spot of a sun standing in the place's zenith.
// The spot is the reflection engine's own light spot, so the overlays sit in
// the dial's own coordinates whatever the plane (a floor included).
#include "geo/Geo.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "common/Numbers.h"
#include "engines/common/EngineKit.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "plot/Plot.h"

#include <cmath>
#include <string>
#include <vector>

using engine::let;
using engine::panelCheck;
using engine::panelValue;

namespace geo {

MirrorOverlay::MirrorOverlay() : spot(setup) {
    DialState& g = dial();
    const double k = g.gPi / 180;
    setup.readFrame();
    let(g.gLatDeg, [] { return panelValue("txtLAT"); });
    let(g.gLatRad, [&] { return fin(g.latitudeRad(&DialState::gLatDeg, DialState::Scale::ByFactor)); });
    let(g.gStyle, [] { return panelValue("TxtStilo"); });
    let(g.gDecl, [] { return engine::panelDeclination(); });
    let(g.gDeclRad, [&] { return fin(g.gDecl * k); });
    setup.readMirrorAngles();
    let(g.gReclinationRad, [&] { return fin(g.gReclination * k); });
    // The mirror plane's constant, for the plane as it stands.
    const double gn = g.gStyle, i = g.gReclinationRad, D = g.gDeclRad;
    const double md = setup.d * k, mi = setup.i * k;
    let(g.gConstK, [&] {
        return fin(-gn * std::cos(i) * std::sin(D) * std::sin(md) - gn * std::sin(i) * ctan(mi) -
                   gn * std::cos(i) * std::cos(D) * std::cos(md));
    });
    // A vertical plane is drawn on as it stands: the spot divides by nothing
    // that vanishes there, and the map stays on the places' markers and
    // between the maps of the planes a hair either side.
    placeMirror();
}

void MirrorOverlay::placeMirror() {
    setup.placeMirrorOnPlane();
    setup.capture();
}

void MirrorOverlay::nextPlace() {
    // The gnomon the set-up read stands for the whole call: the panel does
    // not change while the places are drawn. A level mirror has no declination of its own: from the first
    // place on it counts as 0, the trace included.
    if (setup.i == 90 && !levelled) {
        levelled = true;
        setup.d = 0;
        placeMirror();
    }
}

bool MirrorPlaceSpot(MirrorOverlay& o, double H, double delta, MirrorOverlay::Theta form, double& X,
                     double& Y) {
    DialState& g = dial();
    mirror::LightSpot& spot = o.spot;
    g.gHourAngle = H;
    spot.atHourAngle(delta, mirror::SunForm::Equatorial);
    if (form == MirrorOverlay::Theta::FullCircle) {
        // The azimuth of the spot around the foot, kept for the shared values;
        // the abscissa itself does not depend on it.
        const double px = spot.xg1, pz = spot.zg1;
        g.gScratchAngle = pz == 0 ? g.gPi / 2 : Atan2(px, pz);
    }
    X = spot.xg, Y = spot.yg;
    return std::isfinite(X) && std::isfinite(Y);
}

bool MirrorOverlay::floor() const {
    return setup.reclinationDeg == 90;
}

namespace {

void dots(const MirrorOverlay& o, double slope, double height, double sign) {
    const engine::DialFrame& f = o.setup.frame;
    daZire& z = plot();
    loop(-0.5, 0.5, 0.002, [&](double x) {
        const double y = sign * (slope * x + height);
        if (f.contains(x, y)) skipStep([&] { z.xPset(x, -y, Palette16(12)); });
    });
}

// The trace's closed form divides by the sine of the plane's reclination, the
// tangent of the mirror's inclination enters its constant, and the sine of
// the two declinations' difference divides it: on a vertical plane the first
// is 0; at a reclination typed as a multiple of 180, a level mirror (+-90) or
// declinations 180 degrees apart, each is only the stored pi's residue (sin
// 180 = 4e-10, tan 90 = -4.9e9) and the line lands metres away. There the
// line comes from the two planes themselves, as the neighbouring values draw it.
bool traceFromPlanes(const MirrorOverlay& o) {
    const DialState& g = dial();
    const double r = g.gReclination, mi = o.setup.i, md = o.setup.d, D = g.gDecl;
    const bool vertical = std::fmod(r, 180) == 0;
    const bool levelMirror = std::fmod(mi - 90, 180) == 0;
    const bool opposed = md != D && std::fmod(md - D, 180) == 0;
    return vertical || levelMirror || opposed;
}

} // namespace

void MirrorTraceLine(const MirrorOverlay& o) {
    DialState& g = dial();
    const double pi = g.gPi, k = pi / 180;
    const double i = g.gReclinationRad, D = g.gDeclRad;
    const double md = o.setup.d * k, mi = o.setup.i * k;
    double tanI = 0, tanMi = 0;
    skipStep([&] { tanI = ctan(i); });
    skipStep([&] { tanMi = ctan(mi); });
    const double a = std::sin(md) * tanI - std::sin(D) * tanMi;
    const double b = std::cos(md) * tanI - std::cos(D) * tanMi;
    let(g.gScratchY, [&] { return Atan2(a, b); });
    // The line's angle is (pi - D) + atan2(a, b); its tangent, tan(atan2(a,
    // b) - D), is taken from a and b directly. Through the stored pi the
    // angle carries a residue of 4e-10 that the large L of a mirror nearly
    // level multiplies into a millimetre at 1e-4 degrees from level, and into
    // metres nearer.
    const double tanNum = a * std::cos(D) - b * std::sin(D), tanDen = b * std::cos(D) + a * std::sin(D);
    const double den = std::sin(md) * std::cos(D) - std::sin(D) * std::cos(md);
    // A mirror of the plane's declination meets it along a level line.
    const bool level = den == 0;
    double L = 0, slope = 0, height = 0;
    if (traceFromPlanes(o)) {
        // n . (x u + y v) = n . M, with the dial's own axes: u along the
        // plane's level line, v up its slope (on a floor, south).
        const mirror::Vec3& n = o.setup.n;
        const double r = i;
        const mirror::Vec3& M = o.setup.M;
        const mirror::Vec3 u{std::cos(D), 0, std::sin(D)};
        const mirror::Vec3 v = o.floor() ? mirror::Vec3{0, 0, 1}
                                         : mirror::Vec3{std::sin(r) * std::sin(D), std::cos(r), -std::sin(r) * std::cos(D)};
        const double nv = mirror::dot(n, v);
        // A trace along v (a vertical mirror on a vertical wall) is steeper
        // than any: the dots, taken along the level line, miss it, as they
        // miss its neighbours' nearly upright lines.
        if (nv == 0) return;
        skipStep([&] { slope = fin(cdiv(-mirror::dot(n, u), nv)); });
        skipStep([&] { height = fin(cdiv(mirror::dot(n, M), nv)); });
        dots(o, slope, height, 1);
        return;
    }
    if (level) {
        skipStep([&] { height = fin(cdiv(-g.gConstK, tanMi * std::cos(i) - std::sin(i))); });
    } else {
        // An upright line (the angle a right one) is steeper than any: the
        // dots, taken along the level line, miss it.
        if (tanDen == 0) return;
        const double tanAlpha = tanNum / tanDen;
        skipStep([&] { L = fin(cdiv(g.gConstK, den)); });
        skipStep([&] { slope = fin(cdiv(-tanAlpha, std::sin(i))); });
        skipStep([&] { height = fin(cdiv(tanAlpha * L, std::sin(i))); });
    }
    // The floor's ordinate runs south, as the dial's own lines do.
    dots(o, slope, height, o.floor() ? -1 : 1);
}

} // namespace geo

using namespace geo;

void DrawWorldMapMirror(double) {
    BusyCursor busy;
    DialState& d = dial();
    const double T = [] {
        double t = 0;
        skipStep([&] { t = panelValue("Filtertxt"); });
        return t;
    }();
    const double s = panelCheck("ckInv") == 1 ? -1 : 1;
    skipStep([] { plot().Messaggio(Traduci("Map")); });
    skipStep([&] { d.gLonDeg = panelValue("txtLON"); });
    WorldMap& map = gMapPoints();
    if (map.points.empty() || map.id(map.points.front()).empty()) LoadWorldMap();

    MirrorOverlay o;
    double Hlow = 0, Hhigh = 0;
    skipStep([&] { Hlow = panelValue("txt_R2"); });
    skipStep([&] { Hhigh = panelValue("TxtRayon"); });
    const std::string mode = mainForm().cmb("cmbStati").Text();
    const bool world = mode == " World";
    const int32_t colour = world ? Colore(11) : Colore(12);
    const double pi = d.gPi;
    daZire& z = plot();

    static const std::string kNone;
    const std::string* lastId = &kNone;
    int r = 0;
    // The threshold is the user's own, in metres as typed.
    engine::Joiner join(o.setup.frame, T, 1);
    for (const MapPoint& p : map.points) {
        WorkBudget::spend();
        const MapRun& run = map.runs[p.run];
        // A place outside the hours drawn is left out of its outline, which
        // goes on from the place before it.
        if (world ? !(Hlow < p.H && p.H < Hhigh) : run.Country != mode) continue;
        if (run.Id != *lastId) {
            lastId = &run.Id;
            r = 0;
            join.startLine();
        }
        ++r;
        o.nextPlace();
        // Beyond the points an outline may hold, the rest is not drawn.
        if (r > kMaxPolygonPoints) continue;
        d.gSunAngle = p.H * pi / 180;
        const double delta = s * p.D * pi / 180;
        double X = 0, Y = 0;
        const bool placed =
            MirrorPlaceSpot(o, d.gSunAngle, delta,
                            world ? MirrorOverlay::Theta::FullCircle : MirrorOverlay::Theta::Corrected, X, Y);
        // A spot the sun does not throw (no spot, or the mirror unlit) is none.
        const bool lit = !world || (0 < d.gIncidence && d.gIncidence < 90);
        if (!placed || !lit) {
            join.gap();
            continue;
        }
        if (join.joins(X, Y)) skipStep([&] { z.xLine(X, -Y, join.xp, -join.yp, colour); });
        join.moveTo(X, Y);
    }
    MirrorTraceLine(o);
    mainForm().opt("Option_P").setValue(false);
}

void MarkCitiesMirror(double) {
    DialState& d = dial();
    const double s = panelCheck("ckInv") == 1 ? -1 : 1;
    skipStep([] { plot().Messaggio(Traduci("Map")); });
    skipStep([&] { d.gLonDeg = panelValue("txtLON"); });
    // The poles, the list's last two rows, have no place here.
    constexpr int kPlaces = kCityCount - 2;
    CityEntry* table = gCityTable();
    std::vector<std::string> names;
    names.reserve(kPlaces);
    for (int r = 0; r < kPlaces; ++r) {
        table[r] = {CityList[r].lon - d.gLonDeg, CityList[r].D};
        names.emplace_back(CityList[r].name);
    }
    MirrorOverlay o;
    double Hlow = 0, Hhigh = 0;
    skipStep([&] { Hlow = panelValue("txt_R2"); });
    skipStep([&] { Hhigh = panelValue("TxtRayon"); });
    const double pi = d.gPi;
    daZire& z = plot();
    for (int r = 0; r < kPlaces; ++r) {
        const double Hd = table[r].H;
        if (!(Hlow < Hd && Hd < Hhigh)) continue;
        o.nextPlace();
        d.gSunAngle = Hd * pi / 180;
        const double delta = s * table[r].D * pi / 180;
        double X = 0, Y = 0;
        // A spot that cannot be computed marks nothing.
        if (!MirrorPlaceSpot(o, d.gSunAngle, delta, MirrorOverlay::Theta::Corrected, X, Y)) continue;
        skipStep([&] { z.xCircle(X, -Y, 0.0009, Palette16(14), Palette16(12), 1, -2 * pi, 0); });
        skipStep([&] { z.Dati(names[r], X, -(Y - 0.02), Palette16(10)); });
    }
    // Clearing the box raises its click once more, as a user's click does.
    mainForm().chk("ckBase").setValue(0);
}
