// The light spot of the reflection dial against closed forms and an
// independent vector model, the dial coordinates and the family sweep rules.
#include "mirror_support.h"

#include "engines/mirror/MirrorFamily.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <random>

using namespace mt;
using mirror::LightSpot;
using mirror::MirrorSetup;
using mirror::SunForm;

namespace {

TEST(MirrorGeometry, AbscissaIsTheComponentAlongTheHorizontalAxis) {
    const double D = 30 * kPi / 180;
    // A point straight north of G on a plane declining 30 degrees lies west of
    // the plane's foot: the polar-angle steps lose that sign.
    EXPECT_NEAR(mirror::dialAbscissa(0, -1, std::sin(D), std::cos(D)), -0.5, 1e-15);
    EXPECT_NEAR(std::sin(mirror::polarAngle(0, -1, kPi) + D), 0.5, 1e-15);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-5, 5), a(-kPi, kPi);
    for (int k = 0; k < 1000; ++k) {
        const double x = u(rng), z = u(rng), d = a(rng);
        const double polar = std::hypot(x, z) * std::sin(mirror::polarAngle(x, z, kPi) + d);
        EXPECT_NEAR(mirror::dialAbscissa(x, z, std::sin(d), std::cos(d)), polar, 1e-12);
    }
}

struct Anchor {
    const char* what;
    double lat, D, r, L, d, i, H, delta, x, y, tol;
};

TEST(MirrorGeometry, SpotsMatchClosedFormsAndTheVectorModelInBothSunForms) {
    const double T = 1e-6;
    const Anchor anchors[] = {
        {"south wall, horizontal mirror, equinox noon", 45, 0, 0, 1, 0, 90, 0, 0, 0, 1, T},
        {"June noon", 45, 0, 0, 1, 0, 90, 0, 23.445, 0, 2.531519, T},
        {"December noon", 45, 0, 0, 1, 0, 90, 0, -23.445, 0, 0.395020, T},
        {"equinox H 30", 45, 0, 0, 1, 0, 90, 30, 0, 0.816497, 1, T},
        {"December H -30", 45, 0, 0, 1, 0, 90, -30, -23.445, -0.544055, 0.332658, T},
        {"reclined plane, delta 15", 40, 20, 30, 0.5, -160, 60, -30, 15, -0.530893, 0.579528, T},
        {"reclined plane, delta -20", 40, 20, 30, 0.5, -160, 60, -30, -20, -0.506062, 0.043451, T},
        {"backward ray", 40, 20, 30, 0.5, -15, 50, -30, 15, -0.050875, -0.053403, T},
        {"ceiling, equinox noon", 45.7438, 0, -90, 2, 0, 90, 0, 0, 0, -2.052613, 2.1e-5},
        {"ceiling, June noon", 45.7438, 0, -90, 2, 0, 90, 0, 23.445, 0, -0.820211, 0.9e-5},
        {"floor, vertical mirror", 45, 0, 90, 1, 0, 0, 0, 0, 0, 1, 1e-5},
    };
    for (const Anchor& a : anchors) {
        for (SunForm form : {SunForm::AltAzimuth, SunForm::Equatorial}) {
            MirrorRun t;
            const Model m = t.model(a.lat, a.D, a.r, a.L, a.d, a.i);
            const MirrorSetup S = MirrorSetup::read();
            LightSpot ls(S);
            ls.at(a.H, a.delta, form, true);
            SCOPED_TRACE(a.what);
            EXPECT_NEAR(ls.xg, a.x, a.tol);
            EXPECT_NEAR(ls.yg, a.y, a.tol);
            const auto ref = m.spot(a.H, a.delta);
            EXPECT_NEAR(ls.xg, ref[0], a.tol);
            EXPECT_NEAR(ls.yg, ref[1], a.tol);
        }
    }
}

TEST(MirrorGeometry, HourLineOfAHorizontalMirrorIsTheMirroredVerticalDialLine) {
    // xg = (L tan phi + yg) cos phi tan H for every declination.
    MirrorRun t;
    t.model(45, 0, 0, 1, 0, 90);
    const MirrorSetup S = MirrorSetup::read();
    LightSpot ls(S);
    for (double H : {-75.0, -30.0, 15.0, 60.0})
        for (double delta : {-23.0, -10.0, 0.0, 12.0, 23.4}) {
            ls.at(H, delta, SunForm::AltAzimuth, true);
            const double phi = rad(45);
            EXPECT_NEAR(ls.xg, (std::tan(phi) + ls.yg) * std::cos(phi) * std::tan(rad(H)), 1e-6) << H << " " << delta;
        }
}

TEST(MirrorGeometry, FailedStepsKeepThePreviousValues) {
    MirrorRun t;
    t.model(45, 0, 0, 1, 0, 90);
    const MirrorSetup S = MirrorSetup::read();
    LightSpot ls(S);
    ls.at(30, 10, SunForm::Equatorial, false);
    const double x = ls.xg, y = ls.yg;
    // A sun grazing the mirror from the east: the ray runs parallel to the wall.
    ls.fromSun({1, 0, 0});
    EXPECT_EQ(ls.xg, x);
    EXPECT_EQ(ls.yg, y);
    // On the equator at the equinox the azimuth's denominator vanishes: the
    // sun stands due west in the afternoon, due east in the morning and in
    // the zenith at noon, whatever azimuth an earlier step left.
    t.set("txtLAT", 0);
    const MirrorSetup equator = MirrorSetup::read();
    LightSpot eq(equator);
    for (const auto& [H, A] : {std::pair{30.0, (std::numbers::pi / 2)}, {-30.0, -(std::numbers::pi / 2)}, {0.0, 0.0}}) {
        dial().gSunAz = 1.25;
        eq.at(H, 0, SunForm::AltAzimuth, false);
        EXPECT_EQ(dial().gSunAz, A) << H;
    }
}

// On the equator a mirror facing the pole (md 180, mi 0) before a wall
// facing due west throws the noon sun's light along the wall: its spot lies
// at infinity, far out on opposite sides a hair either way. The stored pi
// leaves a residue in the ray's component across the plane, which must not
// pass for a spot 1e9 m out: there is no spot, as for a ray exactly along the
// plane. Likewise a ceiling's horizon, the sun on the horizon throwing its
// light along the ceiling, is nowhere on the dial.
TEST(MirrorGeometry, ARayAlongThePlaneHasNoSpotWhateverTheStoredPiLeaves) {
    MirrorRun t;
    const Model m = t.model(0, 90, 0, 1, 180, 0);
    const V s = sunDir(0, 0, 10), b = 2 * dot(m.n(), s) * m.n() - s;
    EXPECT_NEAR(dot(m.N(), b), 0, 1e-15);
    const auto west = Model{0, 90 - 1e-4, 0, 1, 180, 0}.spot(0, 10), east = Model{0, 90 + 1e-4, 0, 1, 180, 0}.spot(0, 10);
    EXPECT_GT(std::fabs(west[1]), 1e5);
    EXPECT_LT(west[1] * east[1], 0);

    t.set("txtAO", 0), t.set("txtDelta", 10);
    const MirrorSetup S = MirrorSetup::read();
    for (SunForm form : {SunForm::AltAzimuth, SunForm::Equatorial}) {
        // A fresh spot keeps G, the neighbours' midpoint.
        LightSpot ls(S);
        ls.at(0, 10, form, false);
        EXPECT_TRUE(ls.lost);
        EXPECT_EQ(ls.xg1, 0);
        EXPECT_EQ(ls.yg1, 0);
        EXPECT_EQ(ls.zg1, 0);
        EXPECT_EQ(ls.xg, 0);
        EXPECT_EQ(ls.yg, 0);
        // A line has nothing to draw there.
        LightSpot line(S, LightSpot::Use::Lines);
        line.at(0, 10, form, false);
        EXPECT_TRUE(line.lost);
        // A hair off, the spot is where the model puts it.
        LightSpot near(S);
        near.at(1e-4, 10, form, false);
        EXPECT_FALSE(near.lost);
        EXPECT_NEAR(near.yg / m.spot(1e-4, 10)[1], 1, 1e-3);
    }
    MarkMirrorSpot();
    const auto texts = t.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "xg, yg   0  0"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "yg1   0"), texts.end());

    MirrorRun ceiling;
    ceiling.model(45.7438, 0, -90, 2, 0, 90);
    ceiling.tick({"ck_Orizzonte"});
    DrawMirrorHorizon();
    for (const Seg& h : ceiling.lines("Horizon"))
        EXPECT_LT(std::max(std::fabs(h.x1), std::fabs(h.x2)), 1e3) << h.x1;
    EXPECT_EQ(ceiling.count('S'), 0u);
}

TEST(MirrorGeometry, AtTrueNoonTheSunCulminatesSouthOrNorth) {
    MirrorRun t;
    t.model(10, 0, 0, 1, 0, 90);
    const MirrorSetup S = MirrorSetup::read();
    LightSpot ls(S);
    ls.at(0, 5, SunForm::AltAzimuth, false);
    EXPECT_EQ(dial().gSunAz, 0);
    ls.at(0, 20, SunForm::AltAzimuth, false);
    EXPECT_EQ(dial().gSunAz, dial().gPi);
    const double x = ls.xg, y = ls.yg;
    ls.at(0, 20, SunForm::Equatorial, false);
    EXPECT_NEAR(ls.xg, x, 1e-9);
    EXPECT_NEAR(ls.yg, y, 1e-9);
}

TEST(MirrorGeometry, SweepJoinsOnlyANewerSpotStrictlyInsideToItsPredecessor) {
    MirrorRun t;
    t.frame(-1, 1, 1, -1);
    const MirrorSetup S = MirrorSetup::read();
    LightSpot ls(S);
    // The spots of two lines: inside, on the edge, inside, far outside, inside.
    const double xs[] = {0.1, 1.0, 0.2, 50, 0.3};
    const LayerArg layer("test");
    for (int line = 0; line < 2; ++line) {
        const mirror::FamilyLine fl{0, 4, 1, 5, layer};
        mirror::traceLine(ls, fl, [&](double v) { ls.xg = xs[int(v)] + line, ls.yg = 0; });
    }
    const auto segs = t.lines("test");
    // Line one: (0.2 <- 1.0) and (0.3 <- 50); line two starts at 1.1, outside.
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0].x1, 0.2);
    EXPECT_EQ(segs[0].x2, 1.0);
    EXPECT_EQ(segs[1].x1, 0.3);
    EXPECT_EQ(segs[1].x2, 50);
    // A first step inside is never joined to the last spot of the line before.
    const mirror::FamilyLine one{0, 1, 1, 5, layer};
    mirror::traceLine(ls, one, [&](double v) { ls.xg = v == 0 ? 0.5 : 0.4; });
    mirror::traceLine(ls, one, [&](double v) { ls.xg = v == 0 ? 0.1 : 0.2; });
    const auto more = t.lines("test");
    ASSERT_EQ(more.size(), 4u);
    EXPECT_EQ(more[2].x1, 0.4);
    EXPECT_EQ(more[2].x2, 0.5);
    EXPECT_EQ(more[3].x1, 0.2);
    EXPECT_EQ(more[3].x2, 0.1);
}

} // namespace
