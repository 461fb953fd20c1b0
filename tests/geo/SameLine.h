#pragma once
// Which line of its family a drawn point lies on, from the sun whose shadow
// of the gnomon's tip falls there: a segment of a family joins two points of
// one line (one hour, altitude, declination, unequal hour, sidereal time or
// azimuth), so both its ends name the same line. Independent geometry: the
// point is turned back into a sun direction with the exact pi, without the
// engines' formulas.
#include "support/SunGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace sameline {

using namespace sungeo;

// A plane dial's plane as a Run takes it from the panel: the declination and
// the zenithal tilt reduced into (-180, 180]; a tilt typed from the horizontal
// is 90 less it; the flat dial's plate facing down (-90) is the plate facing
// up, and a level plate has no declination.
inline double reduce180(double v) {
    double r = std::fmod(v, 360);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

struct PlaneDial {
    double lat = 0, D = 0, Z = 0, L = 0;
    static PlaneDial of(bool flat, double lat, double decl, double tilt, bool fromHorizontal, double L) {
        PlaneDial p{lat, reduce180(decl), 0, L};
        if (flat) {
            p.Z = reduce180(fromHorizontal ? 90 - reduce180(tilt) : tilt);
            if (p.Z == -90) p.Z = 90;
            if (std::fabs(p.Z) == 90) p.D = 0;
        }
        return p;
    }
};

// The line parameters a point can stand for: the sun from the point through
// the tip, and its opposite (a point is also the shadow of (-delta, H + 180),
// the sun behind the plane and below the horizon).
struct Kind {
    double period; // the parameter's period (0: none)
    // The parameter's values for a sun; none where it has none.
    std::vector<double> (*of)(const SunPlace& s, double lat);
    // Judged by the sun that lights the face alone. A declination's cone of
    // directions, turned through the tip, holds the opposite declination's:
    // its two branches on the plane are the two curves (the summer and the
    // winter solstice), and with both suns counting a stroke from the one
    // to the other would join two points of one declination.
    bool litSunOnly = false;
};

inline double wrap(double v, double period) {
    if (period == 0) return v;
    v = std::fmod(v, period);
    return v < 0 ? v + period : v;
}

// An arc sine or cosine within this of +-1 magnifies the rounding of the
// point beyond the tolerance: such a point is not judged.
constexpr double kNearOne = 1 - 1e-6;

// Half the daylight arc of a declination, degrees; none where the sun
// neither rises nor sets (or so nearly that the arc is rounding).
inline std::optional<double> halfDay(double lat, double decl) {
    const double c = -std::tan(rad(lat)) * std::tan(rad(decl));
    if (std::fabs(c) > kNearOne) return std::nullopt;
    return deg(std::acos(c));
}

inline std::vector<double> hourOf(const SunPlace& s, double) { return {s.hourAngle}; }
inline std::vector<double> declinationOf(const SunPlace& s, double) { return {s.declination}; }
inline std::vector<double> altitudeOf(const SunPlace& s, double) { return {s.altitude}; }
inline std::vector<double> azimuthOf(const SunPlace& s, double) {
    // Every azimuth meets at the zenith and the nadir, where the rounding of
    // a point turns its azimuth by more than the tolerance.
    if (std::fabs(s.altitude) > 89.9) return {};
    return {s.azimuth};
}
// Hours since sunrise (Babylonian), since sunset (Italic), twelfths of the day arc (temporary).
inline std::vector<double> sinceSunrise(const SunPlace& s, double lat) {
    const auto h0 = halfDay(lat, s.declination);
    if (!h0) return {};
    return {(s.hourAngle + *h0) / 15};
}
inline std::vector<double> sinceSunset(const SunPlace& s, double lat) {
    const auto h0 = halfDay(lat, s.declination);
    if (!h0) return {};
    return {(s.hourAngle - *h0) / 15};
}
inline std::vector<double> twelfths(const SunPlace& s, double lat) {
    const auto h0 = halfDay(lat, s.declination);
    if (!h0 || *h0 == 0) return {};
    return {(s.hourAngle + *h0) / (2 * *h0) * 12};
}
// Local sidereal time of a sun on the ecliptic (tan delta = tan eps sin alpha):
// its hour angle plus its right ascension, either of the two that share the
// declination.
inline std::vector<double> siderealOf(const SunPlace& s, double) {
    const double q = std::tan(rad(s.declination)) / std::tan(rad(23.445));
    if (std::fabs(q) > kNearOne) return {};
    const double a = deg(std::asin(q));
    return {s.hourAngle + a, s.hourAngle + 180 - a};
}

// The parameter that names a line of the family drawn on `layer`, or none for
// a family not judged here (one line only, a construction, a glyph).
inline std::optional<Kind> kindOf(const std::string& layer) {
    static const std::vector<std::string> declinations{"23.445°", "20.15°", "11.47°", "-23.445°", "-20.15°",
                                                       "-11.47°", "eq",     "soltices", "+-20.15°", "+-11.47°"};
    if (layer == "oreastro") return Kind{360, hourOf};
    if (std::find(declinations.begin(), declinations.end(), layer) != declinations.end())
        return Kind{0, declinationOf, true};
    // The chosen declination line: a layer named by its number.
    if (!layer.empty() && layer.find_first_not_of("-.0123456789") == std::string::npos)
        return Kind{0, declinationOf, true};
    if (layer == "almucantarat") return Kind{0, altitudeOf};
    if (layer == "azimut") return Kind{360, azimuthOf};
    if (layer == "Bab") return Kind{24, sinceSunrise};
    if (layer == "Ita") return Kind{24, sinceSunset};
    if (layer == "Temp") return Kind{0, twelfths};
    if (layer == "sidereal" || layer == "starline1" || layer == "starline2") return Kind{360, siderealOf};
    return std::nullopt;
}

// The sun's place from its direction, each angle from an arc tangent, which
// keeps its precision at the zenith and at the solstices.
inline SunPlace placeOf(const Vec& s, double latDeg) {
    const double sp = std::sin(rad(latDeg)), cp = std::cos(rad(latDeg));
    const double toEquator = cp * s[2] + sp * s[0], toPole = sp * s[2] - cp * s[0];
    return {deg(std::atan2(s[2], std::hypot(s[0], s[1]))), deg(std::atan2(s[1], s[0])),
            deg(std::atan2(s[1], toEquator)), deg(std::atan2(toPole, std::hypot(toEquator, s[1])))};
}

// The values a point stands for: those of the sun `lit` that lights the
// face, and of its opposite unless the kind is judged by the lit sun alone.
inline std::vector<double> valuesOf(const Kind& k, double lat, const Vec& lit) {
    std::vector<double> out;
    for (const Vec& sun : {lit, mul(-1, lit)}) {
        const SunPlace place = placeOf(sun, lat);
        for (double v : k.of(place, lat)) out.push_back(wrap(v, k.period));
        if (k.litSunOnly) break;
    }
    return out;
}

// The values a dial point (x, y up) stands for: the sun in front of the
// plane (and the one behind it).
inline std::vector<double> valuesAt(const Kind& k, const PlaneDial& p, double x, double y) {
    const Plane plane(p.D, p.Z);
    const Vec s = plane.towardsSun(x, y, p.L);
    return valuesOf(k, p.lat, dot(s, plane.n) < 0 ? mul(-1, s) : s);
}

// A reflection dial: a mirror at distance s in front of the plane's origin,
// its normal of declination md and elevation mi. The spot (x, y up the plane)
// is lit by the sun whose ray the mirror turns through it (or, for a spot the
// ray would reach going backwards, by the opposite sun, as above): the one
// whose ray the mirror sends on to the spot lights the face. It passes
// behind the mirror where the spot crosses the mirror's plane (a curve runs
// on across that line), and turns into its opposite only where the spot
// passes through infinity, as a plane dial's does.
struct MirrorDial {
    double lat = 0, D = 0, Z = 0, s = 0, md = 0, mi = 0;
    Vec sunAt(double x, double y) const {
        const Plane pl(D, Z);
        const Vec P = add(mul(x, pl.x), mul(y, pl.y));
        Vec R = add(P, mul(-s, pl.n));
        R = mul(1 / norm(R), R);
        const double e = rad(mi), d = rad(md);
        const Vec m{std::cos(e) * std::cos(d), std::cos(e) * std::sin(d), std::sin(e)};
        return add(mul(2 * dot(m, R), m), mul(-1, R));
    }
};
inline std::vector<double> valuesAt(const Kind& k, const MirrorDial& p, double x, double y) {
    return valuesOf(k, p.lat, p.sunAt(x, y));
}

// Whether two values name one line, within `tol` (the parameter's unit).
inline bool sameValue(double a, double b, double period, double tol) {
    double d = std::fabs(a - b);
    if (period != 0) d = std::min(d, period - d);
    return d <= tol;
}

// Whether a segment from (x1, y1) to (x2, y2) joins two points of one line of
// its family. A point that names no line (a sun that neither rises nor sets,
// for the unequal hours) is not judged. tol: hours for the unequal hours,
// degrees else.
template <class Dial>
bool oneLine(const Kind& k, const Dial& p, double x1, double y1, double x2, double y2, double tol = 1e-4) {
    const std::vector<double> a = valuesAt(k, p, x1, y1), b = valuesAt(k, p, x2, y2);
    if (a.empty() || b.empty()) return true;
    for (double u : a)
        for (double v : b)
            if (sameValue(u, v, k.period, tol)) return true;
    return false;
}

} // namespace sameline
