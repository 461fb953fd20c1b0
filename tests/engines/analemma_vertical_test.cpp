// The analemma of the vertical dial, its date marks, noon line and zodiac
// glyphs: drawn points turned back into suns and compared with an almanac.
#include "analemma_support.h"
#include "common/Failure.h"
#include "engines/vertical/Vertical.h"
#include "glyphs/Glyphs.h"
#include "plane_run_support.h"

#include <gtest/gtest.h>

#include <set>

using namespace planerun;

namespace {

struct Wall : VerticalRun {
    double lat, decl, L;
    Wall(double lat_, double decl_, double L_, double lonCorrectionDeg = 0) : lat(lat_), decl(decl_), L(L_) {
        place(lat, decl, L);
        frame(-20, 20, 20, -20);
        for (const char* b : {"CheckL", "Ck_Section", "ckFunction", "ckZodiaco", "ck_Etna"}) chk(b).setValue(0);
        dial().gLonCorrection = lonCorrectionDeg * dial().gPi / 180;
    }
    SunPlace sun(double x, double y) const { return sunPlace(Plane(decl, 0).towardsSun(x, y, L), lat); }
    // Distinct drawn points (both ends of every segment).
    std::vector<std::pair<double, double>> points(const std::string& layer) const {
        std::set<std::pair<double, double>> out;
        for (const Seg& s : lines(layer)) out.insert({s.x1, s.y1}), out.insert({s.x2, s.y2});
        return {out.begin(), out.end()};
    }
};

// Whether the polyline of a layer passes within tol of a point.
bool passesNear(const std::vector<Seg>& segs, double x, double y, double tol) {
    for (const Seg& s : segs) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        if (std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y) < tol) return true;
    }
    return false;
}

TEST(VerticalAnalemma, FigureLiesOnTheAlmanacAnalemma) {
    for (auto [lat, decl, corr] : {std::tuple{45.0, 0.0, 0.0}, {45.0, 30.0, 7.5}, {52.0, -40.0, -10.0}}) {
        SCOPED_TRACE(testing::Message() << "lat " << lat << " D " << decl);
        Wall w(lat, decl, 1, corr);
        DrawVerticalAnalemma();
        const auto segs = w.lines("Lemniscate");
        ASSERT_GT(segs.size(), 300u);
        for (const Seg& s : segs) EXPECT_EQ(s.color, Palette16(7));
        for (auto [x, y] : w.points("Lemniscate")) {
            const SunPlace s = w.sun(x, y);
            // At 12:00 zone mean time the hour angle is E - correction.
            EXPECT_LT(almanac::figure().distance(s.declination, (s.hourAngle + corr) * 4), 1) << x << " " << y;
        }
    }
    // The anchors of the south wall: the first point is the December solstice
    // (L = -90); the June end and L = 0 lie on the figure.
    Wall w(45, 0, 1);
    DrawVerticalAnalemma();
    const auto segs = w.lines("Lemniscate");
    ASSERT_EQ(segs.size(), 365u); // 366 points joined from the second on
    EXPECT_NEAR(segs[0].x2, 0.00763, 1e-5);
    EXPECT_NEAR(segs[0].y2, -0.39502, 1e-5);
    EXPECT_TRUE(passesNear(segs, -0.01855, -2.53152, 2e-4));
    EXPECT_TRUE(passesNear(segs, -0.04324, -1.02651, 2e-4));
    EXPECT_EQ(dial().gLonAbs, dial().gLonCorrection);
}

TEST(VerticalAnalemma, HalvesHoursAndTimeBoxes) {
    auto drawn = [](std::initializer_list<const char*> boxes, bool concave = true, const char* hour = "1") {
        Wall w(45, 0, 1);
        for (const char* b : boxes) w.chk(b).setValue(1);
        w.form.opt(concave ? "Optconcave" : "OptConvex").setValue(true);
        w.txt("TxtHour").setText(hour);
        DrawVerticalAnalemma();
        return w.lines("Lemniscate");
    };
    EXPECT_EQ(drawn({"Ck_Section"}, true).size(), 182u);  // 183 points
    EXPECT_EQ(drawn({"Ck_Section"}, false).size(), 181u); // 182 points
    // Standard time does not move the figure of mean time.
    const auto plain = drawn({});
    const auto etna = drawn({"ck_Etna"});
    ASSERT_EQ(plain.size(), etna.size());
    for (size_t k = 0; k < plain.size(); ++k) EXPECT_EQ(plain[k].x1, etna[k].x1);
    // With L one figure per hour from 3:00 to 21:00: the drawn ones are the
    // hours at which the sun stands in front of the wall on some day.
    Wall w(45, 0, 1);
    w.chk("CheckL").setValue(1);
    DrawVerticalAnalemma();
    std::set<long> hours;
    for (auto [x, y] : w.points("Lemniscate")) hours.insert(std::lround(w.sun(x, y).hourAngle / 15));
    EXPECT_EQ(hours, (std::set<long>{-6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6}));
    // Nineteen figures computed: the last one is the figure of 21:00.
    EXPECT_NEAR(deg(dial().gHourAngle), 135, 1);
    // A negative hour fraction would step the figures backwards and draw none: it is refused.
    EXPECT_THROW(drawn({"CheckL"}, true, "-1"), InputRefused);
}

TEST(VerticalAnalemma, NorthWallKeepsEverySunInFrontOfIt) {
    // Latitude 10, a wall facing north: the suns just east of north were once
    // taken for suns behind it.
    Wall w(10, 180, 1);
    w.frame(-1000, 1000, 1000, -1000); // the low suns cast far
    DrawVerticalAnalemma();
    size_t lit = 0;
    for (auto [x, y] : w.points("Lemniscate")) {
        if (y > 0) continue;
        ++lit;
        const SunPlace s = w.sun(x, y);
        EXPECT_GT(s.altitude, 0);
    }
    EXPECT_EQ(lit, 134u);
    EXPECT_TRUE(passesNear(w.lines("Lemniscate"), 0.00103, -4.24154, 1e-5));
}

TEST(VerticalDateMarks, MarksLieOnTheirDeclinationsInTheirWindows) {
    Wall w(45, 0, 1);
    w.chk("ckFunction").setValue(1);
    DrawVerticalAnalemma();
    const double decls[] = {-20.1552, -11.47464, 0, 11.47464, 20.1552};
    const double windows[][2] = {{-10.98, 14}, {-13.85, 15.65}, {-7.28, 7.3666}, {-2.466, 1.0666}, {-6.25, 3.58}};
    std::vector<Seg> marks;
    for (const Seg& s : w.lines("Line"))
        if (s.color == Colore(14)) marks.push_back(s);
    ASSERT_GT(marks.size(), 2000u);
    std::set<int> seen;
    for (const Seg& m : marks)
        for (auto [x, y] : {std::pair{m.x1, m.y1}, {m.x2, m.y2}}) {
            const SunPlace s = w.sun(x, y);
            int k = 0;
            while (k < 5 && std::abs(s.declination - decls[k]) > 1e-6) ++k;
            ASSERT_LT(k, 5) << s.declination;
            seen.insert(k);
            EXPECT_GE(s.hourAngle * 4, windows[k][0] - 1e-6);
            EXPECT_LE(s.hourAngle * 4, windows[k][1] + 1e-6);
        }
    EXPECT_EQ(seen.size(), 5u);
    // Mark 1 and mark 3 from end to end.
    auto ends = [&](double decl) {
        std::vector<Seg> out;
        for (const Seg& m : marks)
            if (std::abs(w.sun(m.x1, m.y1).declination - decl) < 1e-6) out.push_back(m);
        return std::make_pair(out.front(), out.back());
    };
    auto [a1, b1] = ends(-20.1552);
    EXPECT_NEAR(a1.x2, -0.04959, 1e-5);
    EXPECT_NEAR(a1.y2, -0.46256, 1e-5);
    EXPECT_NEAR(b1.x1, 0.06221, 1e-5);
    EXPECT_NEAR(b1.y1, -0.46230, 1e-5);
    auto [a3, b3] = ends(0);
    EXPECT_NEAR(a3.x2, -0.04494, 1e-5);
    EXPECT_NEAR(a3.y2, -1.0, 1e-5);
    EXPECT_NEAR(b3.x1, 0.04546, 1e-5);
    EXPECT_NEAR(b3.y1, -1.0, 1e-5);
    // Without F no marks, no noon line and no glyph.
    Wall q(45, 0, 1);
    q.chk("ckZodiaco").setValue(1);
    DrawVerticalAnalemma();
    EXPECT_TRUE(q.lines("Line").empty());
}

TEST(VerticalDateMarks, MeanNoonLine) {
    struct Case {
        bool etna;
        double x1, y1, x2, y2;
    };
    for (const Case& c : {Case{false, 0, -2.53152, 0, -0.39502}, Case{true, -0.21911, -2.54188, -0.08620, -0.39341}}) {
        Wall w(45, 0, 1, 5);
        w.chk("ck_Etna").setValue(c.etna ? 1 : 0);
        VerticalMeanNoonLine();
        const auto segs = w.lines("Line");
        ASSERT_EQ(segs.size(), 1u);
        EXPECT_EQ(segs[0].color, Colore(10));
        EXPECT_NEAR(segs[0].x1, c.x1, 1e-5);
        EXPECT_NEAR(segs[0].y1, c.y1, 1e-5);
        EXPECT_NEAR(segs[0].x2, c.x2, 1e-5);
        EXPECT_NEAR(segs[0].y2, c.y2, 1e-5);
        for (auto [x, y] : {std::pair{segs[0].x1, segs[0].y1}, {segs[0].x2, segs[0].y2}})
            EXPECT_NEAR(w.sun(x, y).hourAngle, c.etna ? -5 : 0, 1e-6);
        // An end on or beyond the frame: no line at all.
        Wall q(45, 0, 1, 5);
        q.chk("ck_Etna").setValue(c.etna ? 1 : 0);
        q.frame(-20, 20, 20, -2.5);
        VerticalMeanNoonLine();
        EXPECT_TRUE(q.lines("Line").empty());
    }
}

using glyphrecords::contains;
using glyphrecords::glyphAt;

TEST(VerticalZodiacGlyphs, EachSignWhereItsSunCastsIt) {
    struct Place {
        double decl;
        void (*draw)(double, double, double, double);
        double x, y;
    };
    struct Case {
        double decl;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {0,
         {{0, DrawSignCapricorn, 0, -0.34433},
          {0, DrawSignSagittarius, 0.12705, -0.46338},
          {0, DrawSignAquarius, -0.09971, -0.46450},
          {0, DrawSignLibra, 0.09083, -1},
          {0, DrawSignAries, -0.08959, -1},
          {0, DrawSignCancer, 0, -2.90421}}},
        {30, {{30, DrawSignCancer, -0.45552, -3.17906}}},
        {-30, {{-30, DrawSignCancer, 0.57735, -3.35349}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decl);
        Wall w(c.decl == 0 ? 45 : 45, c.decl, 1);
        w.txt("txtZodiacsize").setText("0.05");
        dial().gLonAbs = 0;
        PlaceVerticalZodiacGlyphs();
        const auto all = w.zire->LineRecords();
        for (const Place& p : c.places) {
            const auto g = glyphAt(p.draw, p.x, p.y);
            setPlotFactory([&]() -> daZire& { return *w.zire; });
            ASSERT_FALSE(g.empty());
            EXPECT_TRUE(contains(all, g, 2e-5)) << p.x << " " << p.y;
        }
        // Cancer is the last glyph drawn.
        const auto cancer = glyphAt(DrawSignCancer, c.places.back().x, c.places.back().y);
        setPlotFactory([&]() -> daZire& { return *w.zire; });
        ASSERT_GE(all.size(), cancer.size());
        EXPECT_TRUE(contains({all.end() - long(cancer.size()), all.end()}, cancer, 2e-5));
    }
    // Through the analemma: glyphs only with Analemma, F and Zodiac.
    for (auto [f, z, expected] : {std::tuple{1, 1, true}, {0, 1, false}, {1, 0, false}}) {
        Wall w(45, 0, 1);
        w.chk("ckFunction").setValue(f), w.chk("ckZodiaco").setValue(z);
        DrawVerticalAnalemma();
        const auto g = glyphAt(DrawSignCapricorn, 0, -0.34433);
        setPlotFactory([&]() -> daZire& { return *w.zire; });
        EXPECT_EQ(contains(w.zire->LineRecords(), g, 2e-5), expected);
    }
}

} // namespace
