// The solar series of the analemmas against its own table of values and
// against an almanac (python3-ephem, apparent place of date, 1950).
#include "engines/analemma/AnalemmaSeries.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace analemma;

namespace {

// Conversions use this nine-decimal pi rather than std::numbers::pi, and the tabled degrees and
// minutes are matched under it to 1e-5 and 1e-4.
constexpr double kStoredPi = 3.141592654;

double degrees(double r) {
    return r * 180 / kStoredPi;
}
// A full turn, 2π radians, is 1440 minutes of time, so the factor is 720/π; an hour angle of π/720
// gives one minute.
double minutes(double hourAngle) {
    return hourAngle * 720 / kStoredPi;
}

TEST(AnalemmaSeries, TableOfValuesForBothObliquities) {
    struct Row {
        double L, decl47, decl42, eot;
    };
    const Row rows[] = {{0, 0.74926, 0.74922, -6.9129},        {90, 23.44581, 23.44442, -1.7020},
                        {180, 0.74274, 0.74270, 6.8530},       {-90, -23.44576, -23.44437, 1.7732},
                        {223, -15.23697, -15.23610, 16.3720},  {-80, -23.07451, -23.07315, -3.2227}};
    // Each test resets the dial state because setObliquity writes the chosen obliquity into dial()
    // and returns it in radians, as the check on gAnaObliqRad shows.
    dial() = DialState();
    const double eps47 = setObliquity(kPlainFigure);
    EXPECT_NEAR(dial().gAnaObliqDeg, 23.446389, 1e-6);
    const double eps42 = setObliquity(kWallFigure);
    EXPECT_EQ(dial().gAnaObliqDeg, 23.445);
    EXPECT_EQ(dial().gAnaObliqRad, eps42);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.L);
        const SunOfDay a = AnalemmaSeries(r.L, eps47), b = AnalemmaSeries(r.L, eps42);
        EXPECT_NEAR(degrees(a.decl), r.decl47, 1e-5);
        EXPECT_NEAR(degrees(b.decl), r.decl42, 1e-5);
        EXPECT_NEAR(minutes(a.eot), r.eot, 1e-4);
        // The equation of time must come out bit-identical under both obliquities.
        EXPECT_EQ(a.eot, b.eot);
        // A year later the sun is back in the same place.
        const SunOfDay c = AnalemmaSeries(r.L + 360, eps47);
        EXPECT_NEAR(c.decl, a.decl, 1e-8);
        EXPECT_NEAR(c.eot, a.eot, 1e-8);
    }
}

TEST(AnalemmaSeries, AgreesWithAnAlmanacOf1950) {
    // Date, mean longitude at 12:00 UT, apparent declination and equation of time.
    struct Day {
        const char* date;
        double L0, decl, eotMinutes;
    };
    const Day days[] = {{"1950-02-11", 320.9860, -14.1163, -14.337}, {"1950-05-14", 51.6655, 18.5592, 3.754},
                        {"1950-06-21", 89.1201, 23.4474, -1.533},    {"1950-07-26", 123.6178, 19.5121, -6.414},
                        {"1950-11-03", 222.1825, -14.9760, 16.394},  {"1950-12-22", 270.4793, -23.4479, 1.566}};
    dial() = DialState();
    const double eps = setObliquity(kPlainFigure);
    for (const Day& d : days) {
        SCOPED_TRACE(d.date);
        const SunOfDay s = AnalemmaSeries(d.L0, eps);
        // The tolerances are half a minute of arc in declination and five seconds of time in the
        // equation of time.
        EXPECT_NEAR(degrees(s.decl), d.decl, 0.5 / 60);
        EXPECT_NEAR(minutes(s.eot), d.eotMinutes, 5.0 / 60);
    }
}

TEST(AnalemmaSeries, SweepLengths) {
    struct Case {
        Variant v;
        int64_t count;
        double last;
    };
    // Each variant gives the number of passes and the mean longitude of the last pass; the first
    // pass must equal the variant's start.
    for (const Case& c : {Case{kPlainFigure, 447, 359.599}, Case{kZonedFigure, 366, 279.761},
                          Case{kWallFigure, 366, 269.761}, Case{kWallFirstHalf, 183, 89.388},
                          Case{kWallSecondHalf, 182, 269.402}}) {
        dial() = DialState();
        double first = 0, last = 0;
        int64_t n = 0;
        // The callback counts passes on its own, so the count sweepYear returns is checked against
        // the number of calls actually made.
        const int64_t passes = sweepYear(c.v, [&](double L, const SunOfDay&) {
            if (n++ == 0) first = L;
            last = L;
        });
        EXPECT_EQ(passes, c.count);
        EXPECT_EQ(n, c.count);
        EXPECT_EQ(first, c.v.start);
        EXPECT_NEAR(last, c.last, 1e-3);
        // The sweep sets the obliquity from the variant: 23°26' plus obliquitySeconds/3600
        // degrees.
        EXPECT_EQ(dial().gAnaObliqDeg, 23 + 26.0 / 60 + c.v.obliquitySeconds / 3600);
    }
}

} // namespace
