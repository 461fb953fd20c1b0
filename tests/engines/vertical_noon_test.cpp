// A north-facing wall in the tropics: at noon the summer sun culminates north
// of the zenith and lights the wall. The noon line (hour angle exactly 0) and
// the sixth temporary hour must be drawn as the hour angles either side of
// noon draw them.
#include "engines/vertical/VerticalInternal.h"
#include "engines/vertical_dial_support.h"

#include <gtest/gtest.h>

#include <random>

using namespace vt;

namespace {

struct NorthWall {
    double lat, decl, L;
    double x1, x2, y1, y2;
};

// Runs the hour lines and the temporary hours; lonDeg with standard time on
// moves every hour line by that many degrees of hour angle.
std::unique_ptr<TestProgram> runWall(const NorthWall& w, double lonDeg = 0) {
    auto t = std::make_unique<TestProgram>();
    clearFamilies(*t);
    setWall(*t, w.lat, w.decl, w.L, w.x1, w.x2, w.y1, w.y2);
    t->txt("txtLON").setText(num(lonDeg));
    t->txt("TxtFuso").setText("0");
    t->txt("TxtHour").setText("1");
    // The temporary hours step 10 x Definition / 500 degrees of declination:
    // 0.02, finer than the hour lines' 0.05, so they join wherever those do.
    t->txt("txt_Definition").setText("1");
    tick(*t, {"chkOreAstronomiche", "ckTemp"});
    if (lonDeg != 0) tick(*t, {"ck_Etna"});
    run(*t);
    return t;
}

struct End {
    double x, y; // dial metres, y up
};
std::vector<End> noonEnds(const daZire& z) {
    std::vector<End> out;
    for (const LineRecord& r : linesOf(z, "oreastro"))
        if (r.Color == Colore(12)) out.push_back({r.X1, -r.Y1}), out.push_back({r.X2, -r.Y2});
    return out;
}

// Every end of the hour lines and temporary hours is the shadow of a real sun:
// above the horizon (the point below the tip) at a declination of the year,
// on a whole hour; returns the number of temporary ends on the sixth hour.
int checkRealSuns(const daZire& z, const NorthWall& w, const std::string& what) {
    const double phi = rad(w.lat), D = rad(w.decl);
    int sixth = 0;
    for (const char* fam : {"oreastro", "Temporary"})
        for (const LineRecord& r : linesOf(z, fam))
            for (const End e : {End{r.X1, -r.Y1}, End{r.X2, -r.Y2}}) {
                EXPECT_LT(e.y, 0) << what << " " << fam;
                const Sun s = wallInvert(phi, D, w.L, e.x, e.y);
                EXPECT_LE(std::fabs(deg(s.delta)), 23.445 + 1e-6) << what << " " << fam;
                if (std::string(fam) == "oreastro") {
                    EXPECT_LT(offMultiple(deg(s.H), 15), 1e-6) << what;
                } else {
                    const double h0 = std::acos(-std::tan(phi) * std::tan(s.delta));
                    const double n = 6 * (s.H / h0 + 1);
                    EXPECT_LT(offMultiple(n, 1), 1e-6) << what;
                    sixth += std::fabs(n - 6) < 1e-6;
                }
            }
    return sixth;
}

// Largest distance from an end of `from` to the nearest end of `to`.
double farthest(const std::vector<End>& from, const std::vector<End>& to) {
    double worst = 0;
    for (const End& a : from) {
        double best = INFINITY;
        for (const End& b : to) best = std::min(best, std::hypot(a.x - b.x, a.y - b.y));
        worst = std::max(worst, best);
    }
    return worst;
}

} // namespace

TEST(VerticalNoon, ShadowAtNoonTurnsToTheNorthSun) {
    // Latitude 4.3202, sun of declination 20 at noon: it stands north, its
    // shadow on a wall facing north (D 170.656, L 0.342) falls at x 56.3 mm,
    // y -1230 mm, as the hour angles 1e-4 degrees either side give.
    TestProgram t;
    DialState& d = dial();
    d.gLatRad = 4.3202 * d.gPi / 180;
    d.gDeclRad = 170.656 * d.gPi / 180;
    d.gStyle = 0.342;
    const Point want = wallShadow(rad(4.3202), rad(170.656), 0.342, 0, rad(20));
    EXPECT_NEAR(want.x, 0.0563, 1e-4);
    EXPECT_NEAR(want.y, -1.230, 0.01);
    for (vertical::Fold fold : {vertical::Fold::AwayFromWall, vertical::Fold::HalfTurn, vertical::Fold::WithHour,
                                vertical::Fold::AgainstHour}) {
        for (double H : {-1e-4, 0.0, 1e-4}) {
            vertical::Shadow sp;
            sp.compute(H * d.gPi / 180, 20 * d.gPi / 180, fold);
            EXPECT_NEAR(sp.x, want.x, 1e-5) << H;
            EXPECT_NEAR(sp.y, want.y, 1e-5) << H;
            EXPECT_TRUE(sp.lit()) << H;
        }
    }
    // A south wall at the same place: the north sun at noon is behind it.
    d.gDeclRad = 0;
    for (double H : {-1e-4, 0.0, 1e-4}) {
        vertical::Shadow sp;
        sp.compute(H * d.gPi / 180, 20 * d.gPi / 180, vertical::Fold::AwayFromWall);
        EXPECT_FALSE(sp.lit()) << H;
    }
}

TEST(VerticalNoon, NoonLineAndSixthTemporaryHourOnANorthWall) {
    const NorthWall w{4.3202, 170.656, 0.342, -1, 1, 0.5, -1.8};
    const auto t = runWall(w);
    const auto ends = noonEnds(*t->zire);
    ASSERT_GT(ends.size(), 10u);
    for (const End& e : ends) EXPECT_NEAR(e.x, 0.0563, 1e-4);
    EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [](const End& e) { return std::fabs(e.y + 1.230) < 0.02; }));
    EXPECT_GT(checkRealSuns(*t->zire, w, "fixture"), 10);
}

TEST(VerticalNoon, NorthWallsInTheTropicsDrawNoonAsItsNeighbours) {
    std::mt19937 rng(4102);
    std::uniform_real_distribution<double> lat(0, 23.44), side(90.5, 180), len(0.1, 1);
    int withNoon = 0;
    for (int k = 0; k < 30; ++k) {
        const double D = side(rng) * (k % 2 ? 1 : -1);
        const NorthWall w{std::round(lat(rng) * 1e4) / 1e4, std::round(D * 1e3) / 1e3, std::round(len(rng) * 1e3) / 1e3,
                          -2, 2, 1, -4};
        const std::string what = "lat " + num(w.lat) + " D " + num(w.decl) + " L " + num(w.L);
        const auto exact = runWall(w);
        const int sixth = checkRealSuns(*exact->zire, w, what);
        const auto ends = noonEnds(*exact->zire);
        // The hour lines 1e-4 degrees of hour angle either side of noon.
        bool matched = false;
        for (double lon : {-1e-4, 1e-4}) {
            const auto near = noonEnds(*runWall(w, lon)->zire);
            matched = matched || (std::fabs(double(near.size()) - double(ends.size())) <= 4 &&
                                  farthest(near, ends) < 1e-3 && farthest(ends, near) < 1e-3);
        }
        EXPECT_TRUE(matched) << what << " noon ends " << ends.size();
        if (!ends.empty()) {
            ++withNoon;
            EXPECT_GT(sixth, 0) << what << " noon ends " << ends.size();
        }
    }
    EXPECT_GE(withNoon, 6);
}
