#pragma once
// A mirror over a plane, on the shared sun and plane geometry: where the sun's
// ray reflected by a mirror at distance s in front of the plane lands on it.
#include "support/SunGeometry.h"

#include <optional>

namespace refl {
using sungeo::Vec;

// A unit vector of declination D (from the south, west positive) and elevation e, degrees.
inline Vec direction(double D, double e) {
    const double d = sungeo::rad(D), el = sungeo::rad(e);
    return {std::cos(el) * std::cos(d), std::cos(el) * std::sin(d), std::sin(el)};
}

struct Spot {
    double x, z; // along the plane's x (right) and y (up the plane) axes
};
// Nothing when the reflected ray runs parallel to the plane or away from it.
inline std::optional<Spot> spot(const sungeo::Plane& pl, double s, const Vec& sun, const Vec& normal) {
    const Vec M = sungeo::mul(s, pl.n);
    const Vec R = sungeo::add(sungeo::mul(2 * sungeo::dot(normal, sun), normal), sungeo::mul(-1, sun));
    const double den = sungeo::dot(pl.n, R);
    if (den == 0) return std::nullopt;
    const double t = -sungeo::dot(pl.n, M) / den;
    if (t < 0) return std::nullopt;
    const Vec P = sungeo::add(M, sungeo::mul(t, R));
    return Spot{sungeo::dot(P, pl.x), sungeo::dot(P, pl.y)};
}
} // namespace refl
