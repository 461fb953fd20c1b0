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

// Hour angle of the normal of a plane (the substyle hour angle), radians, in
// (-pi, pi] with the stored pi. phi latitude, D declination of the plane from
// the south (west positive), i reclination from the vertical (radians). The
// full-circle form keeps planes facing due south that lean forward beyond the
// latitude, whose normal points to the midnight side of the sky (pi).
double SubstyleHourAngle(double phi, double D, double i);
