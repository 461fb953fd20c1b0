// The flat dial at a declination of exactly 180: the end of the range
// (-180, 180] draws its upright substyle as the declinations just below it.
#include "flat_support.h"

#include <gtest/gtest.h>

using namespace flat;

namespace {

std::vector<Seg> substyle(double decl, double recl = 30) {
    FlatRun r(PlaneCase{45, decl, recl, 0.1});
    r.frame(-1, 1, 1, -1);
    dial().gDeclDeg = Reduce180(decl);
    dial().gDeclRad = dial().gDeclDeg * dial().gPi / 180;
    dial().gReclinationRad = dial().gReclination * dial().gPi / 180;
    InclinedSubstyle();
    std::vector<Seg> out;
    for (const auto& r2 : r.zire->LineRecords()) out.push_back({r2.X1, -r2.Y1, r2.X2, -r2.Y2, r2.Color});
    return out;
}

} // namespace

TEST(FlatHalfTurn, TheUprightSubstyleCrossesTheFrameAsBesideIt) {
    // The substyle of a plane facing north is the upright line x = 0, drawn
    // across the frame from its bottom edge to its top as the declinations
    // just below and just above 180 draw it (the stored pi's sine of 180
    // does not turn it).
    for (double decl : {180.0, 179.9999, -179.9999}) {
        SCOPED_TRACE(decl);
        const auto s = substyle(decl);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_LT(std::abs(s[0].x1), 1e-5);
        EXPECT_LT(std::abs(s[0].x2), 1e-5);
        EXPECT_DOUBLE_EQ(std::max(s[0].y1, s[0].y2), 1);
        EXPECT_DOUBLE_EQ(std::min(s[0].y1, s[0].y2), -1);
    }
    EXPECT_EQ(substyle(180)[0].x1, 0);
}

TEST(FlatHalfTurn, TheEquatorialPlateKeepsTheUprightSubstyleOfThePlatesBeside) {
    // At latitude 45 a plate facing due south tilted 45 degrees forward, or
    // one facing due north tilted 45 back, is square to the polar axis: its
    // substyle's slope is 0 over 0. A Run draws it as the upright line x = 0
    // across the frame, as on the plates tilted 1e-4 degrees either way.
    for (const auto& [decl, recl] : {std::pair{0.0, -45.0}, std::pair{180.0, 45.0}})
        for (double hair : {0.0, 1e-4, -1e-4}) {
            SCOPED_TRACE(testing::Message() << "D " << decl << " Z " << recl + hair);
            FlatRun r(PlaneCase{45, decl, recl + hair, 0.1});
            r.frame(-1, 1, 1, -1);
            r.tick({"ck_Sustilare"});
            r.run();
            std::vector<Seg> s;
            for (const Seg& g : r.lines("Line"))
                if (g.color == Palette16(15)) s.push_back(g);
            ASSERT_EQ(s.size(), 1u);
            EXPECT_LT(std::abs(s[0].x1), 1e-5);
            EXPECT_LT(std::abs(s[0].x2), 1e-5);
            EXPECT_DOUBLE_EQ(std::max(s[0].y1, s[0].y2), 1);
            EXPECT_DOUBLE_EQ(std::min(s[0].y1, s[0].y2), -1);
        }
}
