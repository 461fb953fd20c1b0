#pragma once
// The old hour systems on every dial: the half-day arc and the hour angle of
// an Italic, Babylonian or temporary hour line.
#include "common/Failure.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace engine {

// The cosine of the sunset hour angle, -tan(latitude) tan(declination), for a
// latitude in radians and the tangent of the sun's declination. A pole typed
// through the stored pi lies a hair past the right angle, where the tangent
// turns negative and would set the sun that never sets: at or past the right
// angle the answer is the pole's own, as every latitude short of it gives it
// (beyond 1 for a sun on the other side of the equator, beyond -1 on the
// pole's side, 0 for the equinox sun).
inline double sunsetCosine(double lat, double tanDelta) {
    if (std::fabs(lat) >= std::numbers::pi / 2 && tanDelta != 0)
        return (lat > 0) == (tanDelta > 0) ? -2.0 : 2.0;
    return -ctan(lat) * tanDelta;
}

enum class UnequalFamily { Italic, Babylonian, Temporary };

// Hour angle of sunset (radians) for the tangents of the latitude and of the
// solar declination, as pi/2 - atan(c / sqrt(1 - c^2)) with
// c = -tan(latitude) tan(declination). None when the sun neither rises nor
// sets that day (|c| >= 1: at |c| = 1 it only grazes the horizon).
inline std::optional<double> semiDiurnalArc(double tanLat, double tanDelta, double pi) {
    const double c = -tanLat * tanDelta;
    if (!(std::fabs(c) < 1)) return std::nullopt;
    return pi / 2 - std::atan(c / std::sqrt(1 - c * c));
}

// Whether the sun never rises on a day of the declination, for the tangents
// of the latitude and of the declination: c = -tan(latitude) tan(declination)
// is 1 or more (at 1 it only touches the horizon at noon, from below).
// semiDiurnalArc has no arc on such a day, nor on one the sun never sets.
inline bool neverRises(double tanLat, double tanDelta) {
    return -tanLat * tanDelta >= 1;
}

// Hour angle (radians) of line n: the Italic line n is n hours of 15 degrees
// after the previous sunset, the Babylonian line n hours after sunrise, the
// temporary line ends the n-th twelfth of the day arc (6 is noon).
inline double unequalHourAngle(UnequalFamily family, double n, double h0, double pi) {
    switch (family) {
    case UnequalFamily::Italic:
        return h0 + pi * n / 12 - 2 * pi;
    case UnequalFamily::Babylonian:
        return pi * n / 12 - h0;
    case UnequalFamily::Temporary:
        break;
    }
    return (n / 6 - 1) * h0;
}

// Whether line n of a family is the sunrise or the sunset itself, its hour
// angle +-h0 at every latitude: such a sun stays on the horizon, where the
// stored pi's cosine sinks it. Every other line that reaches a right angle on
// the equator (the Italic and Babylonian hour 12) has its sun off the horizon
// a hair north, by 2 sin(latitude) sin(delta).
inline bool isDayBoundary(UnequalFamily family, double n) {
    if (family == UnequalFamily::Temporary) return n == 0 || n == 12;
    return n == 0 || n == 24;
}

} // namespace engine
