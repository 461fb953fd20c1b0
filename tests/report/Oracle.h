#pragma once
// An independent model of a plane dial by 3D vectors in (east, north, up),
// with the full-precision pi: the sun, the plane's axes, shadows, the centre,
// hour angles of directions, and the sun's times by bisection and scan.
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace oracle {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double d) { return d * kPi / 180; }
inline double deg(double r) { return r * 180 / kPi; }

using V3 = std::array<double, 3>;
inline double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline V3 cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline V3 add(const V3& a, const V3& b, double k = 1) { return {a[0] + k * b[0], a[1] + k * b[1], a[2] + k * b[2]}; }
inline V3 scale(const V3& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }

struct Sky {
    double phi;
    V3 p, q, w; // pole, upper meridian of the equator, west
    explicit Sky(double latDeg) : phi(rad(latDeg)) {
        p = {0, std::cos(phi), std::sin(phi)};
        q = {0, -std::sin(phi), std::cos(phi)};
        w = {-1, 0, 0};
    }
    // The sun at hour angle H and declination delta (radians).
    V3 sun(double H, double delta) const {
        return add(add(scale(q, std::cos(delta) * std::cos(H)), scale(w, std::cos(delta) * std::sin(H))),
                   scale(p, std::sin(delta)));
    }
    // Hour angle of a direction (radians, -pi..pi).
    double hourAngle(const V3& v) const { return std::atan2(dot(v, w), dot(v, q)); }
    double altitudeSine(double H, double delta) const { return sun(H, delta)[2]; }
};

struct Plane {
    Sky sky;
    double D, i, L;
    V3 n, xh, yh;
    // Declination from the south (west positive), reclination from the
    // vertical, degrees; gnomon length L.
    Plane(double latDeg, double Ddeg, double iDeg, double len = 1)
        : sky(latDeg), D(rad(Ddeg)), i(rad(iDeg)), L(len) {
        n = {-std::sin(D) * std::cos(i), -std::cos(D) * std::cos(i), std::sin(i)};
        xh = {std::cos(D), -std::sin(D), 0};
        yh = cross(n, xh);
    }
    std::pair<double, double> inPlane(const V3& P) const { return {dot(P, xh), dot(P, yh)}; }
    // Shadow of the gnomon tip for the sun direction s.
    std::pair<double, double> shadow(const V3& s) const {
        const V3 T = scale(n, L);
        return inPlane(add(T, s, -L / dot(s, n)));
    }
    std::pair<double, double> shadow(double H, double delta) const { return shadow(sky.sun(H, delta)); }
    std::pair<double, double> centre() const {
        const V3 T = scale(n, L);
        return inPlane(add(T, sky.p, -L / dot(sky.p, n)));
    }
    // Elevation of the polar style above the plane (signed as the pole).
    double styleSine() const { return dot(sky.p, n); }
    double lit(double H, double delta) const { return dot(sky.sun(H, delta), n); }
};

// Largest x in [a, b] where f changes sign from the sign at a, by bisection.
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

// Sunrise hour angle (radians, negative) of the geometric horizon, by bisection;
// 0 for polar night, -pi for polar day.
inline double riseHourAngle(const Sky& sky, double delta) {
    auto alt = [&](double H) { return sky.altitudeSine(H, delta); };
    if (alt(0) <= 0) return 0;
    if (alt(-kPi) > 0) return -kPi;
    return bisect(alt, -kPi, 0);
}

// Windows (in hours of apparent time, 0..24) in which the sun is above the
// geometric horizon and in front of the plane, by a scan.
inline std::vector<std::pair<double, double>> litWindows(const Plane& pl, double delta, double stepH = 1e-4) {
    std::vector<std::pair<double, double>> w;
    bool on = false;
    double from = 0;
    for (double t = 0; t <= 24 + 1e-12; t += stepH) {
        const double H = (t - 12) * kPi / 12;
        const bool now = pl.sky.altitudeSine(H, delta) > 0 && pl.lit(H, delta) > 0;
        if (now && !on) from = t;
        if (!now && on) w.emplace_back(from, t);
        on = now;
    }
    if (on) w.emplace_back(from, 24);
    return w;
}

} // namespace oracle
