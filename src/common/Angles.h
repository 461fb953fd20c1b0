#pragma once
// Angle and time helpers shared by every engine. Every pi in here is the
// program's stored pi (dial().gPi), as the results are compared and printed.

double Atan2(double y, double x);
double ArcSin(double x); // fails beyond [-1, 1]
double ArcCos(double x);
double DegToHms(double deg, double& m, double& s);
double Norm360(double x);
