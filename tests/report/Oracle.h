#pragma once
// The report's view of the shared test geometry: a plane dial at a latitude,
// with the equator's axes to measure hour angles, the centre (the shadow of
// the pole's direction), and the sun's times by bisection and by a scan.
#include "support/SunGeometry.h"

#include <cmath>
#include <utility>
#include <vector>

namespace oracle {

using sungeo::deg;
using sungeo::dot;
using sungeo::kPi;
using sungeo::rad;
using sungeo::Vec; // components along south, west, up

// The horizontal west of a place given its zenith and its north (unit
// vectors, components along south, west, up).
inline Vec westOf(const Vec& up, const Vec& north) {
    return {north[1] * up[2] - north[2] * up[1], north[2] * up[0] - north[0] * up[2], north[0] * up[1] - north[1] * up[0]};
}

struct Dial {
    double lat, L;
    sungeo::Plane plane;
    Vec p, q, w; // the pole, the equator's upper meridian, the west
    // Declination from the south (west positive) and reclination, degrees.
    Dial(double latDeg, double Ddeg, double reclDeg, double len = 1) : lat(latDeg), L(len), plane(Ddeg, reclDeg) {
        const double phi = rad(latDeg);
        p = {-std::cos(phi), 0, std::sin(phi)};
        q = {std::sin(phi), 0, std::cos(phi)};
        w = {0, 1, 0};
    }
    Vec sun(double H, double delta) const { return sungeo::sunVector(lat, deg(H), deg(delta)); }
    // Hour angle of a direction (radians, -pi..pi).
    double hourAngle(const Vec& v) const { return std::atan2(dot(v, w), dot(v, q)); }
    std::pair<double, double> shadow(const Vec& s) const {
        const auto a = plane.shadow(s, L);
        return {a[0], a[1]};
    }
    std::pair<double, double> shadow(double H, double delta) const { return shadow(sun(H, delta)); }
    std::pair<double, double> centre() const { return shadow(p); }
    double styleSine() const { return dot(p, plane.n); }
    double altitudeSine(double H, double delta) const { return sun(H, delta)[2]; }
    double lit(double H, double delta) const { return dot(sun(H, delta), plane.n); }
};

// Where f changes sign between a and b, by bisection.
template <class F> double bisect(F f, double a, double b) {
    const bool sa = f(a) > 0;
    for (int k = 0; k < 200; ++k) {
        const double m = (a + b) / 2;
        if ((f(m) > 0) == sa)
            a = m;
        else
            b = m;
    }
    return (a + b) / 2;
}

// Sunrise hour angle (radians, negative) on the geometric horizon, by
// bisection: 0 for a polar night, -pi for a polar day.
inline double riseHourAngle(const Dial& d, double delta) {
    auto alt = [&](double H) { return d.altitudeSine(H, delta); };
    if (alt(0) <= 0) return 0;
    if (alt(-kPi) > 0) return -kPi;
    return bisect(alt, -kPi, 0);
}

// Windows (hours of apparent time, 0..24) in which the sun stands above the
// geometric horizon and in front of the plane, by a scan.
inline std::vector<std::pair<double, double>> litWindows(const Dial& d, double delta, double stepH = 5e-4) {
    std::vector<std::pair<double, double>> out;
    bool on = false;
    double from = 0;
    for (double t = 0; t <= 24 + 1e-12; t += stepH) {
        const double H = (t - 12) * kPi / 12;
        const bool now = d.altitudeSine(H, delta) > 0 && d.lit(H, delta) > 0;
        if (now && !on) from = t;
        if (!now && on) out.emplace_back(from, t);
        on = now;
    }
    if (on) out.emplace_back(from, 24);
    return out;
}

} // namespace oracle
