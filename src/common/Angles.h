#pragma once
// Angle and time helpers shared by every engine. Every pi in here is the
// program's stored pi (dial().gPi), as the results are compared and printed.

double Atan2(double y, double x);
double ArcSin(double x); // fails beyond [-1, 1]
double ArcCos(double x);
double DegToHms(double deg, double& m, double& s);
// Sexagesimal split of a decimal value (degrees or hours): the whole part
// (the largest whole number not above x), whole minutes into m and seconds,
// fraction kept, into s. Unlike DegToHms there is no division by 15.
double DegToDms(double x, double& m, double& s);
double Norm360(double x);

// Hour angle (radians, west positive, principal value in (-pi, pi]) of the
// outward normal of a plane of declination decl (west positive) and zenithal
// reclination recl at latitude lat: the substyle hour angle of a plane dial
// and the longitude difference of its equivalent horizontal dial. Taken from
// the normal's components, so it holds for horizontal planes and planes that
// lean forward past the latitude. A plane square to the polar axis has no
// substyle and gets 0.
double SubstyleHourAngle(double lat, double decl, double recl);
