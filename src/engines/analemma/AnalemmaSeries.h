#pragma once
// The daily solar series behind every analemma of mean time: for one mean
// longitude of the sun it gives the declination and the equation of time from
// a short trigonometric series with fixed coefficients. No date or epoch
// enters, so the figure is the same every year (it fits about 1950 best).
#include "common/DialState.h"
#include "common/Loop.h"

#include <cstdint>

namespace analemma {

struct SunOfDay {
    double decl; // radians, north positive
    double eot;  // equation of time as an hour angle in radians; positive when
                 // the true sun crosses the meridian before mean noon
};

// The series at mean longitude L (degrees) for the obliquity eps (radians).
// Leaves the sine of twice the apparent longitude in gSin2Lambda.
SunOfDay AnalemmaSeries(double L, double eps);

// What differs between the analemmas: the obliquity's seconds of arc over
// 23 degrees 26 minutes, and the sweep of the mean longitude in degrees.
struct Variant {
    double obliquitySeconds;
    double start, end;
};

constexpr Variant kPlainFigure{47, -80, 360}; // flat plane and cylinder: 440 degrees
constexpr Variant kZonedFigure{47, -80, 280}; // flat plane, F mode: one year
constexpr Variant kWallFigure{42, -90, 270};  // vertical wall: one year
constexpr Variant kWallFirstHalf{42, -90, 90};
constexpr Variant kWallSecondHalf{42, 91, 270};
constexpr Variant kMirrorFigure{42, -90, 270}; // reflection dial: one year

// One mean solar day of mean longitude.
constexpr double kDayStep = 360 / 365.2422;

// Sets the obliquity of the variant in gAnaObliqDeg and gAnaObliqRad and
// returns it in radians.
double setObliquity(const Variant& v);

// Sweeps the mean longitude of the variant by one mean day and calls
// f(L, sun) at every value; returns the number of values.
template <class F> int64_t sweepYear(const Variant& v, F&& f) {
    const double eps = setObliquity(v);
    return forStep(v.start, v.end, kDayStep, [&](double L) { f(L, AnalemmaSeries(L, eps)); });
}

} // namespace analemma
