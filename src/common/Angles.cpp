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
    fin(x);
    // The stored pi only at the ends: most calls never need it.
    if (x == 1) return dial().gPi / 2;
    if (x == -1) return 3 * dial().gPi / 2;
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

double Reduce180(double deg) {
    if (!std::isfinite(deg) || (deg > -180 && deg <= 180)) return deg;
    // fmod is exact, and so is the one turn added or taken away after it.
    double r = std::fmod(deg, 360);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    // A whole number of turns is 0, whichever side it was typed on.
    if (r == 0) r = 0;
    return r;
}

DialPlane DialPlaneOf(double typedTilt, bool fromHorizontal, double hemisphere, bool flatDial) {
    const double tilt = Reduce180(typedTilt);
    DialPlane p;
    if (fromHorizontal) {
        p.inclCompl = tilt;
        p.reclination = Reduce180(hemisphere * (90 - tilt));
    } else {
        p.reclination = tilt;
        p.inclCompl = 90 - hemisphere * tilt;
    }
    if (flatDial && hemisphere * p.reclination == -90) {
        p.reclination = -p.reclination;
        p.inclCompl = 0;
    }
    return p;
}

double SubstyleHourAngle(double phi, double D, double i) {
    return SubstyleHourAngle(phi, D, i, std::sin(D));
}

double SubstyleHourAngle(double phi, double D, double i, double sinD) {
    return SubstyleHourAngle(phi, D, sinD, std::sin(i), std::cos(i));
}

double SubstyleHourAngle(double phi, double D, double sinD, double sinI, double cosI) {
    const double pi = dial().gPi;
    // Components of the normal along the west and toward the meridian's upper
    // half of the equator.
    const double y = sinD * cosI;
    const double x = std::sin(phi) * std::cos(D) * cosI + std::cos(phi) * sinI;
    if (x == 0) return Sgn(y) * pi / 2;
    double H = std::atan(fin(y / x));
    if (x < 0) H += y < 0 ? -pi : pi;
    return H;
}
