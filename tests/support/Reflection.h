#pragma once
// Test-side geometry of the sun and of a mirror over a plane, written from the
// textbook formulas (not from the program). Frame: X east, Y up, Z south;
// angles in degrees; azimuths and declinations from the south, west positive.
#include <cmath>
#include <optional>

namespace refl {
struct V {
    double x = 0, y = 0, z = 0;
};
inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V operator*(double k, V a) { return {k * a.x, k * a.y, k * a.z}; }
inline double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double rad(double d) { return d * M_PI / 180; }

// Unit vector toward the sun at hour angle H (afternoon positive) and declination dec.
inline V sun(double latDeg, double H, double dec) {
    const double p = rad(latDeg), h = rad(H), d = rad(dec);
    // Equatorial to horizontal: east, up, south components.
    const double east = -std::cos(d) * std::sin(h);
    const double up = std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(h);
    const double south = std::sin(p) * std::cos(d) * std::cos(h) - std::cos(p) * std::sin(d);
    return {east, up, south};
}

// A unit vector of declination D (from the south toward the west) and elevation e.
inline V direction(double D, double e) {
    return {-std::cos(rad(e)) * std::sin(rad(D)), std::sin(rad(e)), std::cos(rad(e)) * std::cos(rad(D))};
}

// The plane of declination D and zenithal reclination r: its normal (toward
// the mirror) and its axes x (to the right, facing the plane) and z (up along it).
struct Plane {
    V n, u, v;
};
inline Plane plane(double D, double r) {
    const double d = rad(D), q = rad(r);
    return {{-std::cos(q) * std::sin(d), std::sin(q), std::cos(q) * std::cos(d)},
            {std::cos(d), 0, std::sin(d)},
            {std::sin(q) * std::sin(d), std::cos(q), -std::sin(q) * std::cos(d)}};
}

// Where the sun's ray reflected by a mirror at distance s over the plane meets
// it: (x, z), or nothing when the reflected ray leaves the plane.
struct Spot {
    double x, z;
};
inline std::optional<Spot> spot(const Plane& pl, double s, V sunDir, V mirrorNormal) {
    const V M = s * pl.n;
    const V R = 2 * dot(mirrorNormal, sunDir) * mirrorNormal - sunDir;
    const double den = dot(pl.n, R);
    if (den == 0) return std::nullopt;
    const double t = -dot(pl.n, M) / den;
    if (t < 0) return std::nullopt;
    const V P = M + t * R;
    return Spot{dot(P, pl.u), dot(P, pl.v)};
}
} // namespace refl
