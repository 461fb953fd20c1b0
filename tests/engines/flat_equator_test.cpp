// The flat dial's chosen declination line on the equator: a vertical plane's
// equinoctial stands upright there, and the line keeps the branch the
// latitudes just above 0 keep.
#include "flat_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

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

TEST(FlatEquator, APlaneFacingNorthKeepsItsChosenDeclinationLine) {
    // A vertical plane at D 180 on the equator: the style is square to it and
    // the equinoctial line at infinity above. The sun of declination 16 draws
    // its line as at latitude 0.0001, every newer end a real sun of that
    // declination; the sun of -16 never reaches the plane.
    auto chosen = [](double lat, double line) {
        FlatRun r(PlaneCase{lat, 180, 0, 0.2});
        r.frame(-2, 2, 0.5, -2);
        r.set("txtLineofdeclination", line);
        r.tick({"Ck_DayLightCurves"});
        r.run();
        return r.lines(NumToText(line));
    };
    const auto lines = chosen(0, 16);
    ASSERT_GT(lines.size(), 1000u);
    EXPECT_NEAR(double(lines.size()), double(chosen(1e-4, 16).size()), 2);
    const Plane wall(180, 0);
    for (const Seg& s : lines) {
        const Vec sun = wall.towardsSun(s.x1, s.y1, 0.2);
        EXPECT_GT(sun[2], -1e-9);
        EXPECT_NEAR(sunPlace(sun, 0).declination, 16, 1e-6);
    }
    EXPECT_TRUE(chosen(0, -16).empty());
    EXPECT_TRUE(chosen(1e-4, -16).empty());
}

TEST(FlatEquator, SixOClockShadowsLieOnTheHorizonAsAHairNorth) {
    // On the equator the sun at an hour angle of a right angle stands on the
    // horizon: a hair north it is above exactly when north of the equator.
    // Each family (the hour lines by colour, the unequal hours, the curves)
    // draws as at latitude 0.0001, where the stored pi's cosine may still
    // hide the one sample of declination 0.005; every point is the shadow of
    // a sun in front of the plane and not below the horizon.
    for (double recl : {0.0, 30.0}) {
        SCOPED_TRACE(recl);
        std::map<std::pair<std::string, int32_t>, size_t> counts[2];
        for (int side = 0; side < 2; ++side) {
            FlatRun r(PlaneCase{side == 0 ? 0 : 1e-4, 20, recl, 0.1});
            r.frame(-1, 1, 1, -1);
            r.set("TxtHour", 1);
            r.tick({"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Italiche", "ck_babiloniche", "ckTemp"});
            r.chk("ckRomani").setValue(0);
            r.run();
            for (const auto& rec : r.zire->LineRecords()) {
                const std::string layer = r.zire->layerName(rec.layer);
                ++counts[side][{layer, rec.Color}];
                if (side == 1) continue;
                const auto [sun, opposite] = r.suns(rec.X1, -rec.Y1);
                EXPECT_GT(sun.altitude, -1e-6) << layer << " " << rec.X1 << " " << -rec.Y1;
            }
        }
        EXPECT_GT((counts[0][{"oreastro", Palette16(7)}]), 1000u);
        EXPECT_GT((counts[0][{"Bab", Palette16(12)}]), 100u);
        EXPECT_EQ(counts[0].size(), counts[1].size());
        for (const auto& [family, n] : counts[1]) {
            SCOPED_TRACE(family.first + " " + std::to_string(family.second));
            EXPECT_LE(std::abs(double(counts[0][family]) - double(n)), 1);
        }
    }
}

TEST(FlatEquator, APlateSquareToTheStyleHasItsSubstyleOnTheNoonLine) {
    // On the equator a plate facing due south or north, upright or turned a
    // half turn, holds the polar axis along its normal: the centre is the
    // foot. The substyle takes the direction the vector model gives a hair
    // north, from the foot to the centre; the triangle's tip lies at L from
    // the foot, square to it, folded as that angle says; the line of the
    // Substyle box lies along it.
    const double L = 0.1;
    for (const auto& [D, Z] : {std::pair{180.0, 180.0}, {0.0, 180.0}, {180.0, 0.0}, {0.0, 0.0}}) {
        SCOPED_TRACE(::testing::Message() << "D " << D << ", Z " << Z);
        // The centre: where the line through the tip towards the pole meets the plate.
        const double phi = rad(1e-6);
        const auto [cx, cy] = Plane(D, Z).shadow(Vec{-std::cos(phi), 0, std::sin(phi)}, L);
        const double ux = cx / std::hypot(cx, cy), uy = cy / std::hypot(cx, cy);
        ASSERT_GT(std::hypot(cx, cy), 0);
        auto offLine = [&](double x, double y) { return std::abs(x * uy - y * ux); };
        const double s = std::atan2(-ux, uy); // the substyle runs along (-sin s, cos s)
        for (const char* box : {"ck_Triangolo", "ck_Sustilare"}) {
            SCOPED_TRACE(box);
            FlatRun r(PlaneCase{0, D, Z, L});
            r.frame(-1, 1, 1, -1);
            r.tick({box});
            r.run();
            const auto lines = r.lines("Line");
            const int32_t substyle = std::string(box) == "ck_Sustilare" ? Palette16(15) : Palette16(12);
            double off = 0, longest = 0;
            for (const Seg& g : lines)
                if (g.color == substyle) {
                    off = std::max({off, offLine(g.x1, g.y1), offLine(g.x2, g.y2)});
                    longest = std::max(longest, std::hypot(g.x2 - g.x1, g.y2 - g.y1));
                }
            EXPECT_LT(off, 1e-6);
            EXPECT_GT(longest, 0.9); // across the frame, or from the foot beyond its edge
            if (std::string(box) != "ck_Triangolo") continue;
            // The tip: the mark at L from the foot.
            size_t tips = 0;
            for (const auto& c : r.zire->ShapeRecords()) {
                const double x = c.X1, y = -c.Y1;
                if (c.Kind != 'C' || std::abs(std::hypot(x, y) - L) > 1e-9) continue;
                ++tips;
                EXPECT_NEAR(x, -dial().gDeclSign * L * std::cos(s), 1e-9);
                EXPECT_NEAR(y, -dial().gDeclSign * L * std::sin(s), 1e-9);
            }
            EXPECT_EQ(tips, 1u);
        }
    }
}

TEST(FlatEquator, ATiltedPlateFacingEastOrWestHoldsThePolarAxis) {
    // On the equator a plate facing due east or west holds the polar axis
    // whatever its tilt: the style is parallel to it and the centre lies at
    // infinity. A hair north, where the axis rises northwards, the style meets
    // the plate far along its horizontal, to the north or the south as the
    // plate leans: the vector model's centre gives that direction. The
    // triangle takes it: no centre mark, the tip at L from the foot square to
    // it, folded as that substyle angle says, and the hypotenuse from the
    // frame's edge on the centre's side to the tip, parallel to it.
    const double L = 0.2;
    for (const auto& [D, Z] :
         {std::pair{90.0, -86.8292}, {90.0, 30.0}, {-90.0, 30.0}, {-90.0, -120.0}, {90.0, 150.0}, {-90.0, -3.0}}) {
        SCOPED_TRACE(::testing::Message() << "D " << D << ", Z " << Z);
        const double phi = rad(1e-6);
        const auto [cx, cy] = Plane(D, Z).shadow(Vec{-std::cos(phi), 0, std::sin(phi)}, L);
        const double ux = cx / std::hypot(cx, cy), uy = cy / std::hypot(cx, cy);
        ASSERT_GT(std::hypot(cx, cy), 1e3);
        const double s = std::atan2(-ux, uy); // the substyle runs along (-sin s, cos s)
        FlatRun r(PlaneCase{0, D, Z, L});
        r.frame(-1, 1, 1, -1);
        r.tick({"ck_Triangolo"});
        r.run();
        std::vector<std::pair<double, double>> marks;
        for (const auto& c : r.zire->ShapeRecords())
            if (c.Kind == 'C') marks.push_back({c.X1, -c.Y1});
        ASSERT_EQ(marks.size(), 1u);
        const auto [tx, ty] = marks[0];
        // (A hair north the centre's direction is off the horizontal by 1e-8.)
        EXPECT_NEAR(tx, -dial().gDeclSign * L * std::cos(s), 1e-7);
        EXPECT_NEAR(ty, -dial().gDeclSign * L * std::sin(s), 1e-7);
        size_t hypotenuses = 0;
        for (const Seg& g : r.lines("Line")) {
            if (g.color != Palette16(15)) continue;
            ++hypotenuses;
            EXPECT_NEAR(g.x2, tx, 1e-9);
            EXPECT_NEAR(g.y2, ty, 1e-9);
            const double dx = g.x1 - tx, dy = g.y1 - ty;
            EXPECT_NEAR(dx * uy - dy * ux, 0, 1e-6);
            EXPECT_GT(dx * ux + dy * uy, 0.5);
            EXPECT_NEAR(std::max(std::abs(g.x1), std::abs(g.y1)), 1, 1e-9);
        }
        EXPECT_EQ(hypotenuses, 1u);
    }
}

// The temporary hours' sunrise and sunset lines: their sun stands on the
// horizon at every latitude, so each point lies on the horizon line, and the
// stored pi sinks that sun a hair below it. A point is drawn when that sun is
// behind the plate (its opposite, a hair above the horizon, lights the face),
// the whole run of them joined: on the equator with the plate facing east or
// west, as at latitude 45, not dashed by rounding. The oracle is the vector
// model's shadow of the true sunrise and sunset suns.
TEST(FlatEquator, TheSunriseAndSunsetLinesFollowTheirSunNotRounding) {
    const PlaneCase cases[] = {{0, 90, -172.4839, 0.2733}, {0, -90, -48.6672, 0.0894}, {0, -90, 8.2823, 0.2212},
                               {0, 90, 30, 0.2}, {45, 90, -172.4839, 0.2733}, {30, 40, -48.6672, 0.1}};
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE("lat " + NumToText(c.lat) + " D " + NumToText(c.decl) + " i " + NumToText(c.recl));
        FlatRun r(c);
        r.frame(-1, 1, 1, -1);
        r.tick({"ckTemp"});
        r.run();
        const Plane plane = r.model();
        std::vector<Seg> onHorizon;
        for (const Seg& s : r.lines("Temp"))
            if (std::abs(r.suns(s.x1, s.y1).first.altitude) < 1e-6 && std::abs(r.suns(s.x2, s.y2).first.altitude) < 1e-6)
                onHorizon.push_back(s);
        // The shadows of the sunrise and sunset suns behind the plate, each
        // joined to the one before on its line.
        size_t expected = 0;
        for (double sign : {-1.0, 1.0}) {
            bool before = false;
            std::array<double, 2> last{0, 0};
            double d = -23.445;
            for (int k = 0; k < 94; ++k, d += 0.5) {
                const double h0 = deg(std::acos(-std::tan(rad(c.lat)) * std::tan(rad(d))));
                const Vec sun = sunVector(c.lat, sign * h0, d);
                const auto p = plane.shadow(sun, c.L);
                const bool behind = dot(sun, plane.n) < 0 && std::abs(p[0]) < 1 && std::abs(p[1]) < 1;
                if (behind && before && std::hypot(p[0] - last[0], p[1] - last[1]) < 0.01) {
                    ++expected;
                    EXPECT_LT(distanceToDrawn(onHorizon, (p[0] + last[0]) / 2, (p[1] + last[1]) / 2), 1e-6)
                        << "sun " << sign * h0 << " " << d;
                }
                before = behind, last = p;
            }
        }
        // Nothing else on the horizon line: no shadow of a sun in front of it.
        EXPECT_GT(expected, 30u);
        EXPECT_EQ(onHorizon.size(), expected);
    }
}
