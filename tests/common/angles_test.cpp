#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Hour angle of the plane's normal from 3D vectors: frame (east, north, up),
// west point w = (-1,0,0), equator's meridian point q = (0, -sin lat, cos lat).
double normalHourAngle(double lat, double d, double i) {
    const double n[3] = {-std::sin(d) * std::cos(i), -std::cos(d) * std::cos(i), std::sin(i)};
    const double vw = -n[0];
    const double vq = -std::sin(lat) * n[1] + std::cos(lat) * n[2];
    return std::atan2(vw, vq);
}

TEST(Angles, SubstyleHourAngleIsTheNormalsHourAngle) {
    const double r = M_PI / 180;
    for (double lat : {5.0, 20.0, 45.0, 60.0})
        for (double d = -180; d <= 180; d += 15)
            for (double i = -75; i <= 75; i += 15) {
                const double got = SubstyleHourAngle(lat * r, d * r, i * r);
                double diff = std::remainder(got - normalHourAngle(lat * r, d * r, i * r), 2 * M_PI);
                EXPECT_NEAR(diff, 0, 1e-12) << lat << " " << d << " " << i;
            }
    // Horizontal plane: the normal is the zenith, whose hour angle is 0
    // whatever the declination; leaning forward past the latitude faces north.
    EXPECT_NEAR(SubstyleHourAngle(45 * r, 30 * r, 90 * r), 0, 1e-12);
    EXPECT_NEAR(SubstyleHourAngle(45 * r, -30 * r, 90 * r), 0, 1e-12);
    EXPECT_NEAR(std::fabs(SubstyleHourAngle(45 * r, 0, -60 * r)), M_PI, 1e-12);
    // Vertical wall 30 W at 45 N: 39.231520 degrees.
    EXPECT_NEAR(SubstyleHourAngle(45 * r, 30 * r, 0) / r, 39.231520, 1e-6);
    // Square to the polar axis: no substyle.
    EXPECT_EQ(SubstyleHourAngle(45 * r, 0, -45 * r), 0);
}

TEST(Failure, AFailedTestLetsItsStepsRun) {
    EXPECT_TRUE(testHolds([] { return cdiv(1, 0) < 0; }));
    EXPECT_FALSE(testHolds([] { return cdiv(1, 2) > 1; }));
    EXPECT_TRUE(testHolds([] { return cdiv(1, 2) < 1; }));
}
} // namespace
