// A wall on the equator draws what the latitudes just above 0 draw. There the
// hour angle of a right angle puts the sun on the horizon whatever its
// declination; the stored pi's cosine of it (about -2e-10) must not sink the
// sun, and the equinoctial line of a declining wall stands upright.
#include "engines/vertical_dial_support.h"

#include <gtest/gtest.h>

using namespace vt;

namespace {

std::unique_ptr<TestProgram> runEquatorWall(double lat, double decl, std::initializer_list<const char*> boxes) {
    auto t = std::make_unique<TestProgram>();
    clearFamilies(*t);
    setWall(*t, lat, decl, 0.1, -1, 1, 1, -1);
    t->txt("txtLON").setText("0");
    t->txt("TxtFuso").setText("0");
    t->txt("TxtHour").setText("1");
    t->txt("txtLineofdeclination").setText("23.445");
    tick(*t, boxes);
    run(*t);
    return t;
}

std::vector<LineRecord> coloured(const daZire& z, const std::string& fam, int32_t colour) {
    std::vector<LineRecord> out;
    for (const LineRecord& r : linesOf(z, fam))
        if (r.Color == colour) out.push_back(r);
    return out;
}

} // namespace

TEST(VerticalEquator, TheHourLineOfARightAngleLiesOnTheHorizon) {
    // Latitude 0, D 20: the afternoon line of hour angle 90 is drawn where
    // latitude 0.0001 draws it, along the horizon (y 0), from the sun of
    // declination 0 (x = L tan 70) to the frame, each end the shadow of a
    // sun at hour angle 90 north of the equator, in front of the wall.
    const auto exact = runEquatorWall(0, 20, {"chkOreAstronomiche"});
    const auto near = runEquatorWall(1e-4, 20, {"chkOreAstronomiche"});
    const auto lines = coloured(*exact->zire, "oreastro", Colore(9));
    const auto nearLines = coloured(*near->zire, "oreastro", Colore(9));
    ASSERT_GT(lines.size(), 200u);
    EXPECT_NEAR(double(lines.size()), double(nearLines.size()), 2);
    double left = 1;
    for (const LineRecord& r : lines)
        for (const Point p : {Point{r.X1, -r.Y1}, Point{r.X2, -r.Y2}}) {
            EXPECT_NEAR(p.y, 0, 1e-12);
            left = std::min(left, p.x);
            const Sun s = wallInvert(0, rad(20), 0.1, p.x, p.y);
            EXPECT_NEAR(deg(s.H), 90, 1e-6);
            EXPECT_GT(s.delta, 0);
            EXPECT_GT(Plane(20, 0).n[0] * sunVector(0, 90, deg(s.delta))[0] +
                          Plane(20, 0).n[1] * sunVector(0, 90, deg(s.delta))[1],
                      0);
        }
    EXPECT_NEAR(left, 0.1 * std::tan(rad(70)), 1e-3);
}

TEST(VerticalEquator, TheChosenDeclinationLineKeepsTheLitBranch) {
    // The summer solstice's sun never reaches a wall at D 20 on the equator
    // (its azimuth runs from -113.4 through north to 113.4 degrees, always
    // more than a right angle from the wall's 20): no line, as at latitude
    // 0.0001. On a wall facing north (D 160) it draws the line, every end a
    // real sun of that declination.
    const int32_t orange = RGB(255, 127, 39);
    auto chosen = [&](const daZire& z) {
        std::vector<LineRecord> out;
        for (const LineRecord& r : z.LineRecords())
            if (r.Color == orange) out.push_back(r);
        return out;
    };
    EXPECT_TRUE(chosen(*runEquatorWall(0, 20, {"Ck_DayLightCurves"})->zire).empty());
    EXPECT_TRUE(chosen(*runEquatorWall(1e-4, 20, {"Ck_DayLightCurves"})->zire).empty());
    const auto north = chosen(*runEquatorWall(0, 160, {"Ck_DayLightCurves"})->zire);
    ASSERT_GT(north.size(), 100u);
    for (const LineRecord& r : north)
        for (const Point p : {Point{r.X1, -r.Y1}, Point{r.X2, -r.Y2}}) {
            const Vec s = Plane(160, 0).towardsSun(p.x, p.y, 0.1);
            EXPECT_GT(s[2], -1e-9);
            EXPECT_NEAR(sunPlace(s, 0).declination, 23.445, 1e-6);
        }
}

TEST(VerticalEquator, TheTwelfthBabylonianHourAndTheEquinoxAsAHairNorth) {
    // Latitude 0, D 20. Twelve hours after sunrise the sun north of the
    // equator is still up a hair north (its altitude 2 sin(latitude) sin(delta)):
    // the Babylonian line 12 runs along the horizon from x = L tan 70 to the
    // frame, each point the shadow of a sun at hour angle 90 north of the
    // equator, in front of the wall and not below the horizon. The equinox's
    // sun at 6 o'clock is on the horizon and, as at every latitude with the
    // stored pi, just below it: the equinoctial ends where 0.0001 ends it.
    const auto exact = runEquatorWall(0, 20, {"ck_babiloniche", "ck_Equinoziale"});
    const auto near = runEquatorWall(1e-4, 20, {"ck_babiloniche", "ck_Equinoziale"});
    for (const char* fam : {"Babylonian", "eq"})
        EXPECT_EQ(linesOf(*exact->zire, fam).size(), linesOf(*near->zire, fam).size()) << fam;
    size_t alongHorizon = 0;
    double left = 1;
    const Plane wall(20, 0);
    for (const LineRecord& r : linesOf(*exact->zire, "Babylonian")) {
        const Point p{r.X1, -r.Y1};
        if (std::fabs(p.y) > 1e-9) continue;
        ++alongHorizon;
        left = std::min(left, p.x);
        const Vec s = wall.towardsSun(p.x, p.y, 0.1);
        const SunPlace sp = sunPlace(s, 0);
        EXPECT_GT(s[2], -1e-12) << p.x;
        EXPECT_NEAR(sp.hourAngle, 90, 1e-6) << p.x;
        EXPECT_GT(sp.declination, 0) << p.x;
    }
    EXPECT_GT(alongHorizon, 100u);
    EXPECT_GT(left, 0.1 * std::tan(rad(70)));
    EXPECT_LT(left, 0.1 * std::tan(rad(70.5)));
}

TEST(VerticalEquator, AWallFacingNorthKeepsItsChosenDeclinationLine) {
    // D 180 (typed 180, -180 or 540) on the equator: the style is square to
    // the wall and the equinoctial line at infinity above it. The sun of
    // declination 16 lights the wall all day and draws its line as at
    // latitude 0.0001, every end a real sun of that declination; the sun of
    // -16 never reaches the wall and draws nothing.
    const int32_t orange = RGB(255, 127, 39);
    auto chosen = [&](double lat, const char* decl, double line) {
        auto t = std::make_unique<TestProgram>();
        clearFamilies(*t);
        setWall(*t, lat, 0, 0.2, -2, 2, 0.5, -2);
        t->txt("txtDecl").setText(decl);
        t->txt("txtLON").setText("0");
        t->txt("TxtFuso").setText("0");
        t->txt("TxtHour").setText("1");
        t->txt("txtLineofdeclination").setText(num(line));
        tick(*t, {"Ck_DayLightCurves"});
        run(*t);
        std::vector<LineRecord> out;
        for (const LineRecord& r : t->zire->LineRecords())
            if (r.Color == orange) out.push_back(r);
        return out;
    };
    const size_t near = chosen(1e-4, "180", 16).size();
    ASSERT_GT(near, 1000u);
    for (const char* decl : {"180", "-180", "540"}) {
        SCOPED_TRACE(decl);
        const auto lines = chosen(0, decl, 16);
        EXPECT_NEAR(double(lines.size()), double(near), 2);
        // The newer end of each segment is lit (the older one need not be).
        for (const LineRecord& r : lines) {
            const Vec s = Plane(180, 0).towardsSun(r.X1, -r.Y1, 0.2);
            EXPECT_GT(s[2], -1e-9);
            EXPECT_NEAR(sunPlace(s, 0).declination, 16, 1e-6);
        }
        EXPECT_TRUE(chosen(0, decl, -16).empty());
    }
    EXPECT_TRUE(chosen(1e-4, "180", -16).empty());
}

TEST(VerticalEquator, TheStyleTriangleTakesItsCentreFromAHairNorth) {
    // The hypotenuse of the style triangle runs from the centre C, where the
    // polar style meets the wall, to the tip turned down. With C beside the
    // frame, above or below the foot's level, it starts at the frame's side.
    // On the equator C lies on the foot's level: it takes the side the
    // latitudes a hair north put it on (the polar style's shadow point by
    // vector geometry), so the equator draws as 0.0001 does.
    constexpr double L = 0.1551;
    for (double decl : {96.9345, -96.9345, 83.0655, -83.0655}) {
        SCOPED_TRACE(decl);
        const auto centre = Plane(decl, 0).shadow(sunVector(1e-9, 0, 90), L);
        ASSERT_GT(std::fabs(centre[0]), 1); // beside the frame
        const bool above = centre[1] > 0;
        EXPECT_EQ(above, std::cos(rad(decl)) > 0);
        for (double lat : {0.0, 1e-4}) {
            SCOPED_TRACE(lat);
            auto t = std::make_unique<TestProgram>();
            clearFamilies(*t);
            setWall(*t, lat, decl, L, -1, 1, 1, -1);
            t->txt("txtLON").setText("0");
            t->txt("TxtFuso").setText("0");
            t->txt("TxtHour").setText("1");
            // The whole Run, the triangle kept.
            setRunValues(*t);
            DrawVerticalDial();
            const auto hypotenuse = coloured(*t->zire, "SevenSegment", Palette16(15));
            ASSERT_EQ(hypotenuse.size(), 1u);
            // From the frame's side, on the line from C to its other end.
            const auto c = Plane(decl, 0).shadow(sunVector(std::max(lat, 1e-9), 0, 90), L);
            const LineRecord& r = hypotenuse[0];
            const Point start{r.X1, -r.Y1}, tip{r.X2, -r.Y2};
            EXPECT_NEAR(std::fabs(start.x), 1, 1e-12);
            const double cross = (start.x - c[0]) * (tip.y - c[1]) - (start.y - c[1]) * (tip.x - c[0]);
            EXPECT_NEAR(cross, 0, 1e-9);
            EXPECT_NEAR(std::hypot(tip.x, tip.y), L, 1e-12);
        }
    }
}
