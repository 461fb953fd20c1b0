#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {
const double P = 3.141592654;

TEST(Angles, Atan2EdgeTable) {
    struct Case { double y, x, want; } cases[] = {
        {1, 0, P / 2}, {-1, 0, -P / 2}, {0, 0, 0}, {0, 5, 0}, {0, -5, P},
        {1, 1, std::atan(1.0)}, {1, -1, std::atan(-1.0) + P}, {-1, -1, std::atan(1.0) + P},
        {-1, 1, std::atan(-1.0) + 2 * P}, {-0.0, 3, 0}, {-0.0, 0, 0},
    };
    for (auto c : cases) EXPECT_DOUBLE_EQ(Atan2(c.y, c.x), c.want) << c.y << "," << c.x;
}

TEST(Angles, ArcSinArcCosUseStoredPiAndFailBeyondOne) {
    EXPECT_EQ(ArcSin(1), P / 2);
    EXPECT_EQ(ArcSin(-1), 3 * P / 2);
    EXPECT_DOUBLE_EQ(ArcSin(0.5), std::atan(0.5 / std::sqrt(0.75)));
    EXPECT_EQ(ArcCos(1), 0);
    EXPECT_EQ(ArcCos(-1), -P);
    EXPECT_EQ(ArcCos(0), P / 2);
    EXPECT_THROW(ArcSin(1.0000001), StepFailure);
    EXPECT_THROW(ArcCos(-1.0000001), StepFailure);
    EXPECT_THROW(ArcSin(NAN), StepFailure);
}

TEST(Angles, DegToHmsAndNorm360) {
    double m, s;
    EXPECT_EQ(DegToHms(37.5, m, s), 2);
    EXPECT_EQ(m, 30);
    EXPECT_NEAR(s, 0, 1e-9);
    EXPECT_EQ(DegToHms(-7.5, m, s), -1);
    EXPECT_EQ(m, 30);
    EXPECT_NEAR(s, 0, 1e-9);
    struct { double in, out; } n[] = {{0, 0}, {-90, 270}, {360, 0}, {-360, 0}, {-10, 350}, {725, 5}};
    for (auto c : n) EXPECT_EQ(Norm360(c.in), c.out) << c.in;
}

TEST(Angles, StoredPiIsNotFullPrecision) {
    DialState s;
    EXPECT_EQ(s.gPi, 3.141592654);
    EXPECT_GT(s.gPi, M_PI);
}
TEST(Angles, SubstyleHourAngleIsTheHourAngleOfTheNormal) {
    dial() = DialState();
    const double pi = M_PI, rad = pi / 180;
    // Oracle: the normal n = (-sin D cos i, -cos D cos i, sin i) in (east,
    // north, up), measured against the equator's axes q (toward the meridian)
    // and w (west).
    for (double phiDeg : {10.0, 45.0, 60.0}) {
        for (double Ddeg = -165; Ddeg <= 180; Ddeg += 15) {
            for (double iDeg = -75; iDeg <= 75; iDeg += 15) {
                const double phi = phiDeg * rad, D = Ddeg * rad, i = iDeg * rad;
                const double n[3] = {-std::sin(D) * std::cos(i), -std::cos(D) * std::cos(i), std::sin(i)};
                const double q = -std::sin(phi) * n[1] + std::cos(phi) * n[2], w = -n[0];
                const double want = std::atan2(w, q);
                const double got = SubstyleHourAngle(phi, D, i);
                double diff = std::remainder(got - want, 2 * pi);
                EXPECT_NEAR(diff, 0, 1e-8) << phiDeg << " " << Ddeg << " " << iDeg;
                EXPECT_LE(std::abs(got), dial().gPi);
            }
        }
    }
    // A plane facing due south that leans forward beyond the latitude faces
    // the midnight side of the sky.
    EXPECT_EQ(SubstyleHourAngle(45 * rad, 0, -60 * rad), dial().gPi);
    EXPECT_EQ(SubstyleHourAngle(45 * rad, 0, 0), 0);
}
} // namespace

namespace {
TEST(Angles, DegToDmsSplitsWithoutRounding) {
    struct Case { double x, d, m, s; } cases[] = {
        {2.5, 2, 30, 0}, {12.75, 12, 45, 0}, {-2.5, -3, 30, 0}, {0, 0, 0, 0}, {14.615431, 14, 36, 55.5516},
    };
    for (auto c : cases) {
        double m = -1, s = -1;
        EXPECT_EQ(DegToDms(c.x, m, s), c.d) << c.x;
        EXPECT_EQ(m, c.m) << c.x;
        EXPECT_NEAR(s, c.s, 1e-3) << c.x;
    }
    // 1.2 is stored a hair below: 11 minutes and seconds just under 60.
    double m, s;
    EXPECT_EQ(DegToDms(1.2, m, s), 1);
    EXPECT_EQ(m, 11);
    EXPECT_LT(s, 60);
    EXPECT_GT(s, 59.999);
    // The hour split divides by 15 first; the two routines differ.
    DegToHms(30, m, s);
    EXPECT_EQ(DegToDms(30, m, s), 30);
}

TEST(Angles, SubstyleOfAHorizontalPlaneAndOfOneSquareToThePole) {
    const double r = M_PI / 180;
    // A horizontal plane's normal is the zenith, on the meridian whatever the
    // declination typed; a plane square to the polar axis has none.
    EXPECT_NEAR(SubstyleHourAngle(45 * r, 30 * r, 90 * r), 0, 1e-12);
    EXPECT_NEAR(SubstyleHourAngle(45 * r, -30 * r, 90 * r), 0, 1e-12);
    EXPECT_EQ(SubstyleHourAngle(45 * r, 0, -45 * r), 0);
}

// The plane Run works out from the tilt box: exact values, so that the tests
// of a horizontal plane (90, and 0 from the horizontal) hold for every entry
// of it.
TEST(Angles, DialPlaneFromTheTiltAsTyped) {
    struct Case {
        double typed;
        bool fromHorizontal;
        double hemisphere;
        bool flat;
        double reclination, inclCompl;
    };
    const double inf = INFINITY;
    const Case cases[] = {
        {20, false, 1, true, 20, 70},       {20, false, -1, true, 20, 110},
        {20, true, 1, true, 70, 20},        {20, true, -1, true, -70, 20},
        {300, false, 1, true, -60, 150},    {-300, false, 1, true, 60, 30},
        {270, false, 1, true, 90, 0},       {450, false, 1, true, 90, 0},
        {-90, false, 1, true, 90, 0},       {90, false, 1, true, 90, 0},
        {-90, false, 1, false, -90, 180},   {270, false, 1, false, -90, 180}, // a ceiling for the reflection dial
        {180, false, 1, true, 180, -90},    {-180, false, 1, true, 180, -90},
        {540, false, 1, true, 180, -90},    {-540, false, 1, true, 180, -90},
        {720.5, false, 1, true, 0.5, 89.5}, {-0.0, false, 1, true, -0.0, 90},
        {-210, true, 1, true, -60, 150},    {150, true, 1, true, -60, 150},
        {180, true, 1, true, 90, 0},        {180, true, 1, false, -90, 180},
        {-100, true, 1, true, -170, -100},  {0, true, 1, true, 90, 0},
        // Southern: the upward plate is -90 (0 from the horizontal), and 90 its downward side.
        {0, true, -1, true, -90, 0},        {-90, false, -1, true, -90, 0},
        {90, false, -1, true, -90, 0},      {90, false, -1, false, 90, 180},
        {inf, false, 1, true, inf, -inf},   {-inf, true, 1, true, inf, -inf},
        // Whole turns are 0 on either side: -360 draws as 0 does.
        {-360, false, 1, false, 0.0, 90},   {360, false, 1, false, 0.0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typed << (c.fromHorizontal ? " H" : " Z") << " hemisphere "
                                          << c.hemisphere << (c.flat ? " flat" : ""));
        const DialPlane p = DialPlaneOf(c.typed, c.fromHorizontal, c.hemisphere, c.flat);
        EXPECT_EQ(p.reclination, c.reclination);
        EXPECT_EQ(std::signbit(p.reclination), std::signbit(c.reclination));
        EXPECT_EQ(p.inclCompl, c.inclCompl);
    }
    for (double x : {-179.999999, 179.999999, 1e-300, 359.5, -359.5, 1e17, -1e300}) {
        const double r = Reduce180(x);
        EXPECT_TRUE(r > -180 && r <= 180) << x;
        EXPECT_NEAR(std::remainder(r - x, 360), 0, 1e-9 * std::max(1.0, std::abs(x))) << x;
    }
}

TEST(Failure, AFailedTestLetsItsStepsRun) {
    EXPECT_TRUE(testHolds([] { return cdiv(1, 0) < 0; }));
    EXPECT_FALSE(testHolds([] { return cdiv(1, 2) > 1; }));
    EXPECT_TRUE(testHolds([] { return cdiv(1, 2) < 1; }));
}

// The stored altitude holds a tangent until it is read; whatever was written
// last is what a reader gets, and a stored tangent reads as its arctangent to
// the last bit (copies included).
TEST(Angles, SunAltitudeReadsWhatWasWrittenLast) {
    SunAltitude a;
    EXPECT_EQ(double(a), 0);
    for (double t : {0.0, -0.0, 1e-300, 0.7312, -3.5, 1e308}) {
        a.setTangent(t);
        const SunAltitude copy = a;
        EXPECT_EQ(std::bit_cast<uint64_t>(double(copy)), std::bit_cast<uint64_t>(std::atan(t))) << t;
        EXPECT_EQ(std::bit_cast<uint64_t>(double(a)), std::bit_cast<uint64_t>(std::atan(t))) << t;
    }
    a.setTangent(2);
    a = 0.25; // a later writer is not overtaken by the tangent before it
    EXPECT_EQ(double(a), 0.25);
    EXPECT_EQ(double(a), 0.25);
    a = 0.25;
    a.setTangent(1); // nor is a tangent by the angle written before it
    EXPECT_EQ(double(a), std::atan(1.0));
    a.setTangent(-1); // a tangent stored after the angle was read
    EXPECT_EQ(double(a), std::atan(-1.0));
}
} // namespace
