// The flat dial at a declination of exactly 180: the end of the range
// (-180, 180] draws its upright substyle as the declinations just below it.
#include "flat_support.h"

#include <gtest/gtest.h>

using namespace flat;

namespace {

std::vector<Seg> substyle(double decl) {
    FlatRun r(PlaneCase{45, decl, 30, 0.1});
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

TEST(FlatHalfTurn, TheUprightSubstyleIsJoinedAsJustBelow180) {
    // The substyle of a plane facing north is the upright line x = 0; it is
    // joined from its point in the frame towards the one beyond, one way just
    // below 180 and the other just above. Exactly 180 joins it as just below.
    const auto exact = substyle(180), below = substyle(179.9999), above = substyle(-179.9999);
    ASSERT_EQ(exact.size(), 1u);
    ASSERT_EQ(below.size(), 1u);
    ASSERT_EQ(above.size(), 1u);
    EXPECT_NEAR(exact[0].x1, 0, 1e-6);
    EXPECT_GT(std::abs(below[0].y2), 1);
    EXPECT_LT(below[0].y2 * above[0].y2, 0);
    EXPECT_GT(exact[0].y2 * below[0].y2, 0);
}
