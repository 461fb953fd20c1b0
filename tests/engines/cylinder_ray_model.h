#pragma once
// An independent model of the cylindrical dial: the shadow of the gnomon tip
// found by a ray meeting a circle, and a drawn point rolled back onto the
// cylinder and inverted to its sun. Built on the shared test geometry
// (vectors along south, west and up).
#include "support/SunGeometry.h"

#include <cmath>
#include <optional>

namespace cyl {

using sungeo::deg;
using sungeo::dot;
using sungeo::kPi;
using sungeo::offMultiple;
using sungeo::rad;
using sungeo::Sun;
using sungeo::Vec;

inline Vec sub(const Vec& a, const Vec& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline Vec unit(const Vec& a) {
    return sungeo::mul(1 / sungeo::norm(a), a);
}

struct DialPt {
    double x, y;
};

// The dial: foot G at the origin, the gnomon along the horizontal normal
// towards the azimuth D the dial faces, x growing to the right of an observer
// facing the dial. Angles in radians.
struct RayModel {
    double phi, D, R, L;
    bool convex;

    sungeo::Plane plane() const { return sungeo::Plane(deg(D), 0); }
    Vec normal() const { return plane().n; }
    Vec right() const { return plane().x; }
    Vec axis() const { return sungeo::mul(convex ? -R : R, normal()); }
    Vec tip() const { return sungeo::mul(L, normal()); }
    // Unit vector from the axis to G.
    Vec toFoot() const { return sungeo::mul(convex ? 1.0 : -1.0, normal()); }

    Vec sun(double H, double delta) const { return sungeo::sunVector(deg(phi), deg(H), deg(delta)); }

    // Shadow of the tip for the sun direction s: the first crossing of the ray
    // T - t s (t > 0) with the circle on a convex cylinder, the exit on a
    // concave one.
    std::optional<DialPt> shadow(const Vec& s) const {
        const Vec T = tip(), C = axis();
        const double d0 = T[0] - C[0], d1 = T[1] - C[1];
        const double a = s[0] * s[0] + s[1] * s[1];
        const double b = -2 * (d0 * s[0] + d1 * s[1]);
        const double c = d0 * d0 + d1 * d1 - R * R;
        const double disc = b * b - 4 * a * c;
        if (a == 0 || disc < 0) return std::nullopt;
        const double t = convex ? (-b - std::sqrt(disc)) / (2 * a) : (-b + std::sqrt(disc)) / (2 * a);
        if (!(t > 0)) return std::nullopt;
        const Vec P = sub(T, sungeo::mul(t, s));
        const Vec u = sungeo::mul(1 / R, sub(P, C));
        return DialPt{R * std::atan2(dot(u, right()), dot(u, toFoot())), P[2]};
    }
    std::optional<DialPt> shadow(double H, double delta) const { return shadow(sun(H, delta)); }

    // The surface point of a drawn (x, y), rolled back onto the cylinder.
    Vec surface(double x, double y) const {
        const double a = x / R;
        Vec p = sungeo::add(axis(), sungeo::add(sungeo::mul(R * std::cos(a), toFoot()),
                                                sungeo::mul(R * std::sin(a), right())));
        p[2] = y;
        return p;
    }
    // The sun whose tip shadow falls on the drawn point.
    Sun invert(double x, double y) const { return sunOf(unit(sub(tip(), surface(x, y)))); }
    // The opposite direction: the sun whose shadow would fall there through
    // the tip from behind (the projection's formulas give such points too).
    Sun invertOpposite(double x, double y) const { return sunOf(unit(sub(surface(x, y), tip()))); }
    // Largest |x| of the surface the tip sees on a convex cylinder.
    double visibleLimit() const { return R * (kPi / 2 - std::asin(R / (R + L))); }

  private:
    Sun sunOf(const Vec& s) const {
        const sungeo::SunPlace p = sungeo::sunPlace(s, deg(phi));
        return {rad(p.hourAngle), rad(p.declination)};
    }
};

} // namespace cyl
