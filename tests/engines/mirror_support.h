#pragma once
// Fixture and independent model of the reflection dial: the spot computed by
// plain vector algebra with the exact pi (forward), and the sun recovered
// from a drawn point by reflecting the ray from the mirror back (inverse).
#include "plane_run_support.h"

#include "engines/mirror/Mirror.h"

#include <optional>

namespace mt {

using namespace sungeo;
using planerun::Seg;

// Space vectors of the reflection dial: x east, y up, z south.
struct V {
    double x, y, z;
};
inline V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V operator*(double k, V a) {
    return {k * a.x, k * a.y, k * a.z};
}
inline double dot(V a, V b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V cross(V a, V b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline V unit(V a) {
    return (1 / std::sqrt(dot(a, a))) * a;
}
// The shared sun model (south, west, up) in this frame, and back.
inline V fromSWU(const sungeo::Vec& s) {
    return {-s[1], s[2], s[0]};
}
inline sungeo::Vec toSWU(V s) {
    return {s.z, -s.x, s.y};
}
inline V sunDir(double lat, double Hdeg, double deltaDeg) {
    return fromSWU(sungeo::sunVector(lat, Hdeg, deltaDeg));
}
inline V normal(double declDeg, double reclDeg) {
    const double D = rad(declDeg), r = rad(reclDeg);
    return {-std::cos(r) * std::sin(D), std::sin(r), std::cos(r) * std::cos(D)};
}

// A plane with a mirror in front of it; axes as the dial shows them.
struct Model {
    double lat, D, r, L, d, i;
    V N() const { return normal(D, r); }
    V n() const { return normal(d, i); }
    V M() const { return L * N(); }
    V u() const { return {std::cos(rad(D)), 0, std::sin(rad(D))}; }
    // Up the plane; on a floor (reclination exactly 90) the dial's ordinate points south.
    V v() const { return r == 90 ? V{0, 0, 1} : cross(N(), u()); }

    std::array<double, 2> spot(V s) const {
        const V b = 2 * dot(n(), s) * n() - s;
        const double t = -dot(M(), N()) / dot(b, N());
        const V P = M() + t * b;
        return {dot(P, u()), dot(P, v())};
    }
    std::array<double, 2> spot(double H, double delta) const { return spot(sunDir(lat, H, delta)); }
    // The sun whose reflection reaches (xg, yg); its opposite is the other candidate.
    V sunOf(double xg, double yg) const {
        const V P = xg * u() + yg * v();
        const V R = unit(P - M());
        return 2 * dot(n(), R) * n() - R;
    }
    // Hour angle and declination of s and of -s.
    std::array<sungeo::SunPlace, 2> suns(double xg, double yg) const {
        const V s = sunOf(xg, yg);
        return {sungeo::sunPlace(toSWU(s), lat), sungeo::sunPlace(toSWU(-1 * s), lat)};
    }
};

inline double angleGap(double a, double b) {
    double g = std::fmod(std::fabs(a - b), 360);
    return std::min(g, 360 - g);
}

struct MirrorRun : planerun::VerticalRun {
    MirrorRun() {
        form.mnu("mnuVertSph").Checked = false;
        form.mnu("mnuMirror").Checked = true;
        for (const auto& c : form.controls())
            if (c->kind() == ControlKind::CheckBox) static_cast<CheckBox&>(*c).setValue(0);
    }
    // Panel and the Run values of a plane and a mirror.
    Model model(double lat, double D, double r, double L, double d, double i, double lon = 0, double zone = 0) {
        set("txtLAT", lat), set("txtDecl", D), set("TxtStilo", L), set("txtmirror_dec", d), set("Txtinc_mirror", i);
        set("txtLON", lon), set("TxtFuso", zone);
        DialState& g = dial();
        g.gReclination = r;
        g.gEastSign = lon < 0 ? 1 : -1;
        g.gHemisphere = lat >= 0 ? 1 : -1;
        return {lat, D, r, L, d, i};
    }
    void tick(std::initializer_list<const char*> boxes) {
        for (const char* b : boxes) chk(b).setValue(1);
    }
    std::vector<std::string> textsFrom(size_t first) const {
        auto all = texts();
        return {all.begin() + std::min(first, all.size()), all.end()};
    }
};

} // namespace mt
