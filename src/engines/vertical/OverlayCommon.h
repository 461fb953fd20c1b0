#pragma once
// Pieces shared by the frame, the plane-dial overlays and the vertical dial's
// own figures: the frame rectangle typed in the panel, statement-by-statement
// failure skipping, and the two shadow-point computations.
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"

#include <cmath>
#include <string_view>

namespace overlay {

// Number typed in a panel box (0 for an empty or non-numeric text).
inline double num(const char* box) {
    return Val(mainForm().txt(box).Text());
}
// Whether a dial-type menu item is the checked one. A bare panel without the
// menus counts as the vertical dial, the type the program starts with.
inline bool dialTypeChosen(const char* item) {
    if (!mainForm().has(item)) return std::string_view(item) == "mnuVertSph";
    return mainForm().mnu(item).Checked;
}

// Runs one statement; when it fails, its target keeps the value it had.
template <class F> inline void let(double& target, F&& f) {
    skipStep([&] { target = f(); });
}

// The dial plate typed in the panel: x1 left, x2 right, y1 top, y2 bottom.
struct DialFrame {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    static DialFrame read() {
        DialFrame f;
        let(f.x1, [] { return num("x1txt"); });
        let(f.x2, [] { return num("x2txt"); });
        let(f.y1, [] { return num("y1txt"); });
        let(f.y2, [] { return num("y2txt"); });
        return f;
    }
    // Strictly inside: a point on an edge is outside.
    bool inside(double x, double y) const { return x1 < x && x < x2 && y2 < y && y < y1; }
};

inline double dist(double x1, double y1, double x2, double y2) {
    return std::hypot(x1 - x2, y1 - y2);
}

// A plane of declination D (from the south, west positive) and zenithal
// reclination i = pi/2 - z, with a gnomon of length L square to it.
struct PlaneShadowPoint {
    double sinPhi, cosPhi, sinD, cosD, sinZ, cosZ, L;
    double N; // common factor of the tan(delta) terms

    PlaneShadowPoint(double phi, double D, double z, double len)
        : sinPhi(std::sin(phi)), cosPhi(std::cos(phi)), sinD(std::sin(D)), cosD(std::cos(D)),
          sinZ(std::sin(z)), cosZ(std::cos(z)), L(len) {
        N = sinPhi * cosZ - cosPhi * sinZ * cosD;
    }

    // Shadow of the tip for hour angle H and tan(declination) t. den is the
    // sun's component along the plane's normal (divided by cos delta): the
    // sun lights the face only while it is positive. When den is 0 the point
    // cannot be placed and x, y keep their previous values.
    void place(double H, double t, double& x, double& y, double& den) const {
        const double sH = std::sin(H), cH = std::cos(H);
        den = sinD * sinZ * sH + (cosPhi * cosZ + sinPhi * sinZ * cosD) * cH + N * t;
        const double nx = cosD * sH - (sinPhi * cH - cosPhi * t) * sinD;
        const double ny = cosZ * sinD * sH - (cosPhi * sinZ - sinPhi * cosZ * cosD) * cH -
                          (sinPhi * sinZ + cosPhi * cosZ * cosD) * t;
        let(x, [&] { return cdiv(L * nx, den); });
        let(y, [&] { return cdiv(L * ny, den); });
    }
};

// Shadow point on a vertical wall for a sun on the ecliptic, given the local
// sidereal time theta and the sun's right ascension alpha (radians).
struct EclipticShadowPoint {
    double sinPhi, cosPhi, sinD, cosD, tanEps, L;

    EclipticShadowPoint(double phi, double D, double eps, double len)
        : sinPhi(std::sin(phi)), cosPhi(std::cos(phi)), sinD(std::sin(D)), cosD(std::cos(D)),
          tanEps(std::tan(eps)), L(len) {}

    void place(double theta, double alpha, double& x, double& y) const {
        const double H = theta - alpha;
        const double t = tanEps * std::sin(alpha);
        const double sH = std::sin(H), cH = std::cos(H);
        const double den = sinD * sH + sinPhi * cosD * cH - cosPhi * cosD * t;
        const double nx = cosD * sH - sinPhi * sinD * cH + cosPhi * sinD * t;
        const double ny = -cosPhi * cH - sinPhi * t;
        let(x, [&] { return cdiv(L * nx, den); });
        let(y, [&] { return cdiv(L * ny, den); });
    }
};

} // namespace overlay
