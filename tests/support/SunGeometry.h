#pragma once
// Independent sun and plane geometry for the engines' tests: plain vector
// algebra with the exact pi, written apart from the engines' closed formulas.
// Vectors have components along south, west and up.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sungeo {

constexpr double kPi = std::numbers::pi;
inline double rad(double deg) {
    return deg * kPi / 180;
}
inline double deg(double r) {
    return r * 180 / kPi;
}

using Vec = std::array<double, 3>; // components along south, west, up
inline double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline Vec add(const Vec& a, const Vec& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline Vec mul(double k, const Vec& a) {
    return {k * a[0], k * a[1], k * a[2]};
}
inline double norm(const Vec& a) {
    return std::sqrt(dot(a, a));
}

// A plane of declination D (from the south, west positive) and zenithal
// reclination i: x to the right seen from the front, y up the plane, n out of it.
struct Plane {
    Vec x, y, n;
    Plane(double declDeg, double reclDeg) {
        const double D = rad(declDeg), i = rad(reclDeg);
        const Vec facing{std::cos(D), std::sin(D), 0};
        x = {std::sin(D), -std::cos(D), 0};
        y = add(mul(-std::sin(i), facing), Vec{0, 0, std::cos(i)});
        n = add(mul(std::cos(i), facing), Vec{0, 0, std::sin(i)});
    }
    // Unit vector from the shadow point (px, py) through the tip of a gnomon of length L.
    Vec towardsSun(double px, double py, double L) const {
        Vec s = add(add(mul(-px, x), mul(-py, y)), mul(L, n));
        return mul(1 / norm(s), s);
    }
    // Shadow of the tip for the sun direction s (projected whichever side the sun is).
    std::array<double, 2> shadow(const Vec& s, double L) const {
        const double t = L / dot(s, n);
        return {-t * dot(s, x), -t * dot(s, y)};
    }
};

inline Vec sunVector(double latDeg, double hourDeg, double declDeg) {
    const double p = rad(latDeg), H = rad(hourDeg), d = rad(declDeg);
    return {-std::cos(p) * std::sin(d) + std::sin(p) * std::cos(d) * std::cos(H), std::cos(d) * std::sin(H),
            std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(H)};
}

struct SunPlace {
    double altitude, azimuth, hourAngle, declination; // degrees; azimuth from the south, west positive
};
inline SunPlace sunPlace(const Vec& s, double latDeg) {
    const double p = rad(latDeg);
    return {deg(std::asin(s[2])), deg(std::atan2(s[1], s[0])),
            deg(std::atan2(s[1], std::cos(p) * s[2] + std::sin(p) * s[0])),
            deg(std::asin(std::sin(p) * s[2] - std::cos(p) * s[0]))};
}

// Distance of a from the nearest multiple of period (same unit).
inline double offMultiple(double a, double period) {
    double r = std::fmod(a, period);
    if (r < 0) r += period;
    return std::min(r, period - r);
}

// Great-circle initial bearing from north, clockwise, in degrees (longitudes east positive).
inline double bearing(double lat1, double lonEast1, double lat2, double lonEast2) {
    const double p1 = rad(lat1), p2 = rad(lat2), dl = rad(lonEast2 - lonEast1);
    double b = deg(std::atan2(std::sin(dl) * std::cos(p2),
                              std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)));
    return b < 0 ? b + 360 : b;
}

// A wall (reclination 0) in radians, as the vertical dial's tests use it.
struct Point {
    double x, y;
};
// Shadow of the tip of a gnomon of length L square to a wall of declination D
// (west positive) at latitude phi, for hour angle H and solar declination delta.
inline Point wallShadow(double phi, double D, double L, double H, double delta) {
    const auto p = Plane(deg(D), 0).shadow(sunVector(deg(phi), deg(H), deg(delta)), L);
    return {p[0], p[1]};
}
// Hour angle and declination (radians) of the sun whose shadow of the tip
// falls on the dial point (x, y); the sun may stand behind the wall.
struct Sun {
    double H, delta;
};
inline Sun wallInvert(double phi, double D, double L, double x, double y) {
    const SunPlace s = sunPlace(Plane(deg(D), 0).towardsSun(x, y, L), deg(phi));
    return {rad(s.hourAngle), rad(s.declination)};
}

} // namespace sungeo
