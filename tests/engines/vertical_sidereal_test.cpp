// Sidereal hour lines and star lines, turned back into the sidereal time at
// which the sun casts each point.
#include "engines/vertical/Vertical.h"
#include "plane_run_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace planerun;

namespace {

constexpr double kEps = 23.445;

// How far a point lies from the sidereal times offset + k * period: the sun on
// the ecliptic that casts it (on either side of the tip) gives an estimate of
// the sidereal time; the nearest allowed one fixes the right ascension, and the
// miss is then the sun's declination against tan(delta) = tan(eps) sin(alpha).
double siderealMiss(const Plane& wall, double lat, double L, double x, double y, double period,
                    double offset) {
    double best = 1e9;
    const Vec s = wall.towardsSun(x, y, L);
    for (const Vec& sun : {s, mul(-1, s)}) {
        const SunPlace sp = sunPlace(sun, lat);
        const double q = std::tan(rad(sp.declination)) / std::tan(rad(kEps));
        if (std::abs(q) > 1 + 1e-6) continue;
        const double a = deg(std::asin(std::clamp(q, -1.0, 1.0)));
        for (double alpha : {a, 180 - a}) {
            const double theta = sp.hourAngle + alpha;
            const double k = std::round((theta - offset) / period);
            const double exactAlpha = offset + k * period - sp.hourAngle;
            const double decl = deg(std::atan(std::tan(rad(kEps)) * std::sin(rad(exactAlpha))));
            best = std::min(best, std::abs(decl - sp.declination));
        }
    }
    return best;
}

TEST(DrawSiderealHours, EachLineKeepsItsSiderealTime) {
    struct Case {
        double lat, decl, L, hours; // hours: the hour subdivision
    };
    for (const Case c : {Case{45, 0, 1, 1}, Case{45, -14.57, 0.2, 2}, Case{52, 40, 0.3, 4}}) {
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " decl " << c.decl);
        VerticalRun p;
        p.place(c.lat, c.decl, c.L);
        dial().gHourStep = 15 / c.hours;
        DrawSiderealHours();
        const Plane wall(c.decl, 0);
        const auto segs = p.lines("sidereal");
        ASSERT_GT(segs.size(), 500u);
        for (const Seg& s : segs) {
            EXPECT_LE(s.y1, 0);
            EXPECT_LT(siderealMiss(wall, c.lat, c.L, s.x1, s.y1, 15 / c.hours, 0), 1e-7);
            // The join limit, written for a 0.2 m gnomon, grows with a larger one.
            EXPECT_LT(std::hypot(s.x1 - s.x2, s.y1 - s.y2), 0.025 * std::max(1.0, c.L / 0.2));
            EXPECT_EQ(s.color, Palette16(10));
        }
    }
}

TEST(DrawSiderealHours, LinesMeetTheEquinoctialAtTheirHour) {
    VerticalRun p;
    p.place(45, 0, 1);
    dial().gHourStep = 15;
    DrawSiderealHours();
    // Sidereal time 15 degrees with the sun at the vernal point: hour angle 15 on the equinoctial.
    const double x = std::tan(rad(15)) / std::sin(rad(45));
    bool found = false;
    for (const Seg& s : p.lines("sidereal")) found |= std::hypot(s.x1 - x, s.y1 + 1) < 1e-8;
    EXPECT_TRUE(found);
}

TEST(DrawSiderealHours, NothingForASouthernLatitudeOrAZeroStep) {
    {
        VerticalRun p;
        p.place(-30, 0, 0.2);
        DrawSiderealHours();
        DrawStarLines();
        EXPECT_TRUE(p.zire->DrawKinds().empty());
    }
    for (auto [def, hours] : {std::pair{0.0, 2.0}, std::pair{-5.0, 2.0}, std::pair{5.0, 0.0}}) {
        VerticalRun p;
        p.place(45, 0, 0.2);
        p.set("txt_Definition", def);
        dial().gHourStep = hours == 0 ? 0 : 15 / hours;
        DrawSiderealHours();
        EXPECT_TRUE(p.zire->DrawKinds().empty()) << def << " " << hours;
        if (def <= 0) {
            DrawStarLines(); // the lines end at once; the marks are still set
            EXPECT_TRUE(p.lines("starline1").empty());
            EXPECT_TRUE(p.lines("starline2").empty());
            EXPECT_EQ(p.lines("Line").size(), 20u);
        }
    }
}

TEST(DrawStarLines, UpperAndLowerTransitOfTheStar) {
    VerticalRun p;
    p.place(45, -14.57, 0.2);
    p.txt("txtSid_h").setText("5"), p.txt("txtSid_m").setText("55"), p.txt("txtSid_s").setText("10");
    DrawStarLines();
    const double theta = 15 * (5 + 55 / 60.0 + 10 / 3600.0);
    const Plane wall(-14.57, 0);
    for (auto [layer, offset, colour] : {std::tuple{"starline1", theta, Palette16(14)},
                                         std::tuple{"starline2", theta + 180, Palette16(9)}}) {
        SCOPED_TRACE(layer);
        const auto segs = p.lines(layer);
        ASSERT_GT(segs.size(), 100u);
        for (const Seg& s : segs) {
            EXPECT_LT(siderealMiss(wall, 45, 0.2, s.x1, s.y1, 360, offset), 1e-7);
            EXPECT_LT(std::hypot(s.x1 - s.x2, s.y1 - s.y2), 0.01);
            EXPECT_EQ(s.color, colour);
        }
    }
}

TEST(DrawStarLines, MarksAndDate) {
    for (auto [date, shown] : {std::pair{"21/03/2024", "21/03/2024"},
                               std::pair{"21/03/2024 12:00", "21/03/2024"}, std::pair{"", ""}}) {
        VerticalRun p;
        p.place(45, 0, 1);
        p.txt("TxtDate").setText(date);
        DrawStarLines(); // right ascension 0 h 0 m 0 s
        // First mark: the equinox noon point, on the equinoctial under the foot.
        const auto& shapes = p.zire->ShapeRecords();
        ASSERT_GE(shapes.size(), 1u);
        EXPECT_NEAR(shapes[0].X1, 0, 1e-9);
        EXPECT_NEAR(shapes[0].Y1, 1, 1e-9); // y = -L / tan 45, plot y downwards
        EXPECT_NEAR(shapes[0].X2, 0.381966 * 0.1, 1e-12);
        EXPECT_EQ(shapes[0].Color, Palette16(14));
        const auto glyphs = p.lines("Line");
        ASSERT_EQ(glyphs.size(), 20u);
        EXPECT_NEAR(glyphs[7].x2, 0.1, 1e-9); // the star's point along +x
        EXPECT_NEAR(glyphs[7].y2, -1, 1e-9);
        EXPECT_EQ(glyphs[10].color, Palette16(9));
        const auto t = p.texts();
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0], shown);
    }
}

} // namespace

TEST(DrawSiderealHours, TheEquatorDrawsAsTheLatitudesAHairNorth) {
    // Latitude 0, a wall declining 30 degrees: the sidereal lines and the star
    // lines are drawn as at latitude 0.0001, every point the shadow of a sun
    // on the ecliptic at its sidereal time standing above the horizon; where
    // the hour angle is a right angle the sun north of the equator is up.
    std::map<std::string, size_t> counts[2];
    for (int side = 0; side < 2; ++side) {
        const double lat = side == 0 ? 0 : 1e-4;
        VerticalRun p;
        p.place(lat, 30, 0.2);
        p.frame(-2, 2, 0.5, -2);
        p.set("txtSid_h", 5), p.set("txtSid_m", 14), p.set("txtSid_s", 32);
        dial().gHourStep = 15;
        DrawSiderealHours();
        DrawStarLines();
        const Plane wall(30, 0);
        for (const char* layer : {"sidereal", "starline1", "starline2"}) {
            counts[side][layer] = p.lines(layer).size();
            if (side == 1 || std::string(layer) != "sidereal") continue;
            // The newer end of a segment is the lit one (the older may lie above the foot).
            for (const Seg& s : p.lines(layer)) {
                EXPECT_GT(wall.towardsSun(s.x1, s.y1, 0.2)[2], -1e-9) << s.x1 << " " << s.y1;
                EXPECT_LT(siderealMiss(wall, 0, 0.2, s.x1, s.y1, 15, 0), 1e-7) << s.x1 << " " << s.y1;
            }
        }
    }
    EXPECT_GT(counts[0]["sidereal"], 5000u);
    EXPECT_GT(counts[0]["starline1"], 100u);
    for (const auto& [layer, n] : counts[1]) EXPECT_EQ(counts[0][layer], n) << layer;
}
