// The flat dial's chosen declination line on the equator: a vertical plane's
// equinoctial stands upright there, and the line keeps the branch the
// latitudes just above 0 keep.
#include "flat_support.h"

#include <gtest/gtest.h>

using namespace flat;

namespace {

std::vector<Seg> chosenLine(double lat, double decl) {
    FlatRun r(PlaneCase{lat, decl, 0, 0.1});
    r.frame(-1, 1, 1, -1);
    r.set("txtLineofdeclination", 23.445);
    r.tick({"Ck_DayLightCurves"});
    r.run();
    std::vector<Seg> out;
    for (const Seg& s : r.lines("23.445")) out.push_back(s);
    return out;
}

} // namespace

TEST(FlatEquator, TheChosenDeclinationLineKeepsTheLitBranch) {
    // D 20: the solstice sun never reaches the wall (see the vertical dial's
    // case); D 160: every end is the shadow of a real sun of that declination.
    EXPECT_TRUE(chosenLine(0, 20).empty());
    EXPECT_TRUE(chosenLine(1e-4, 20).empty());
    for (double D : {160.0, -160.0}) {
        const auto lines = chosenLine(0, D);
        ASSERT_GT(lines.size(), 100u) << D;
        EXPECT_NEAR(double(lines.size()), double(chosenLine(1e-4, D).size()), 3) << D;
        const Plane wall(D, 0);
        for (const Seg& s : lines)
            for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                const Vec sun = wall.towardsSun(x, y, 0.1);
                EXPECT_GT(sun[2], -1e-9) << D;
                EXPECT_NEAR(sunPlace(sun, 0).declination, 23.445, 1e-6) << D;
            }
    }
}
