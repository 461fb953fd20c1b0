#pragma once
// The vertical dial's own shadow point for a sun on the ecliptic (sidereal
// hours and star lines); the pieces every engine shares come from the kit.
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "engines/common/EngineKit.h"
#include "forms/Controls.h"

#include <cmath>
#include <string_view>

namespace overlay {

using namespace engine;

// Shadow point on a vertical wall for a sun on the ecliptic, given the local
// sidereal time theta and the sun's right ascension alpha (radians).
struct EclipticShadowPoint {
    double sinPhi, cosPhi, sinD, cosD, tanEps, L;
    bool onEquator;

    EclipticShadowPoint(double phi, double D, double eps, double len)
        : sinPhi(std::sin(phi)), cosPhi(std::cos(phi)), sinD(std::sin(D)), cosD(std::cos(D)),
          tanEps(std::tan(eps)), L(len), onEquator(sinPhi == 0) {}

    // False when the point has no place (the sun in the wall's plane): x
    // and y then keep what they held, which is no point of this sun.
    bool place(double theta, double alpha, double& x, double& y) const {
        const double H = theta - alpha;
        const double t = tanEps * std::sin(alpha);
        const double sH = std::sin(H), cH = std::cos(H);
        const double den = sinD * sH + sinPhi * cosD * cH - cosPhi * cosD * t;
        const double nx = cosD * sH - sinPhi * sinD * cH + cosPhi * sinD * t;
        // -ny cos(delta) is the sine of the sun's altitude: on the equator at
        // a right angle it takes the latitudes a hair north (t = tan delta).
        double ny = -cosPhi * cH - sinPhi * t;
        if (onEquator && rightAngleCos(cH)) ny = -equatorRightAngleAltitudeSine(-ny, t);
        const bool placedX = skipStep([&] { x = cdiv(L * nx, den); });
        const bool placedY = skipStep([&] { y = cdiv(L * ny, den); });
        return placedX && placedY;
    }
};

} // namespace overlay
