#include "common/Angles.h"

#include "common/DialState.h"
#include "common/Failure.h"

#include <cmath>

double Atan2(double y, double x) {
    const double pi = dial().gPi;
    if (x == 0) return Sgn(y) * pi / 2;
    double q = cdiv(y, x);
    double a = std::atan(q);
    double r;
    if (q > 0)
        r = (y > 0) ? a : a + pi;
    else
        r = (y > 0) ? a + pi : a + 2 * pi;
    if (y == 0) r = (x > 0) ? 0 : pi;
    return r;
}

double ArcSin(double x) {
    const double pi = dial().gPi;
    fin(x);
    if (x == 1) return pi / 2;
    if (x == -1) return 3 * pi / 2;
    return std::atan(cdiv(x, csqrt(1 - x * x)));
}

double ArcCos(double x) { return dial().gPi / 2 - ArcSin(x); }

double DegToHms(double deg, double& m, double& s) {
    double h = fin(deg) / 15;
    double hours = std::floor(h);
    double f = 60 * (h - hours);
    m = std::floor(f);
    s = 60 * (f - m);
    return hours;
}

double DegToDms(double x, double& m, double& s) {
    const double d = std::floor(fin(x));
    const double t = (x - d) * 60;
    m = std::floor(t);
    s = (t - m) * 60;
    return d;
}

double Norm360(double x) { return x - 360 * std::floor(fin(x) / 360); }

double SubstyleHourAngle(double lat, double decl, double recl) {
    // Normal n = (-sin d cos i, -cos d cos i, sin i) in (east, north, up); its
    // components toward the west point and toward the equator's meridian point.
    const double west = std::cos(recl) * std::sin(decl);
    const double south = std::sin(lat) * std::cos(recl) * std::cos(decl) + std::cos(lat) * std::sin(recl);
    if (west == 0 && south == 0) return 0;
    return std::atan2(fin(west), fin(south));
}
