#pragma once
// Angle and time helpers shared by every engine. Every pi in here is the
// program's stored pi (dial().gPi), as the results are compared and printed.
#include <cmath>
#include <numbers>

double Atan2(double y, double x);
double ArcSin(double x); // fails beyond [-1, 1]
double ArcCos(double x);
double DegToHms(double deg, double& m, double& s);
// Sexagesimal split of a decimal value (degrees or hours): the whole part
// (the largest whole number not above x), whole minutes into m and seconds,
// fraction kept, into s. Unlike DegToHms there is no division by 15.
double DegToDms(double x, double& m, double& s);
double Norm360(double x);
// An angle in degrees reduced into (-180, 180] exactly (a value already there
// is returned unchanged); a value beyond the number range stays as it is.
double Reduce180(double deg);

// A latitude typed as latDeg degrees, latRad its radians through the stored
// pi. A pole typed exactly comes out a hair past itself (cos -2e-10), where
// the latitudes beside it, its only neighbours, have a positive cosine and
// every line would be drawn as at the next latitude over the pole: it is
// taken the same hair on its own side. Any other latitude is latRad as given.
inline double latitudeThisSideOfPole(double latDeg, double latRad) {
    if (std::fabs(latDeg) != 90) return latRad;
    return std::copysign(std::fmin(std::fabs(latRad), std::numbers::pi - std::fabs(latRad)), latRad);
}

// The plane of a plane dial, worked out once, where Run reads the tilt box:
// the zenithal reclination (0 vertical, 90 horizontal facing up, degrees in
// (-180, 180]) and the inclination from the horizontal (90 - hemisphere x
// reclination). A tilt typed from the horizontal becomes hemisphere x (90 -
// tilt). The flat dial draws a horizontal plane with its gnomon on the upper
// face, so its downward -90 (in the hemisphere's own sense) is the upward +90;
// the reflection dial keeps -90, a ceiling.
struct DialPlane {
    double reclination = 0, inclCompl = 90;
};
DialPlane DialPlaneOf(double typedTilt, bool fromHorizontal, double hemisphere, bool flatDial);

// Hour angle of the normal of a plane (the substyle hour angle), radians, in
// (-pi, pi] with the stored pi. phi latitude, D declination of the plane from
// the south (west positive), i reclination from the vertical (radians). The
// full-circle form keeps planes facing due south that lean forward beyond the
// latitude, whose normal points to the midnight side of the sky (pi).
double SubstyleHourAngle(double phi, double D, double i);
// The same with sin D given (exactly 0 for a wall typed facing due north).
double SubstyleHourAngle(double phi, double D, double i, double sinD);
// The same with sin D, sin i and cos i given (exact for a plane typed upright
// or turned by a half turn).
double SubstyleHourAngle(double phi, double D, double sinD, double sinI, double cosI);
