// The analemma of mean time on the flat dial, plain and zoned (F mode), and
// the zodiac glyphs beside the zoned one.
#include "analemma_support.h"
#include "flat_support.h"
#include "glyphs/Glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace flat;

namespace {

bool passesNear(const std::vector<Seg>& segs, double x, double y, double tol) {
    for (const Seg& s : segs) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
        const double t = std::clamp(len2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / len2 : 0.0, 0.0, 1.0);
        if (std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y) < tol) return true;
    }
    return false;
}

// The analemma of the plane D 30 W, i 20 at 45 N with a 0.1 m gnomon.
struct AnalemmaRun : FlatRun {
    explicit AnalemmaRun(bool zoned, double lonWest = 0, double zone = 0) : FlatRun({45, 30, 20, 0.1}) {
        set("txtLON", lonWest), set("TxtFuso", zone);
        runValues();
        tick({"ck_Lemniscate"});
        if (zoned) tick({"ckFunction"});
    }
};

TEST(FlatAnalemma, FiguresLieOnTheAlmanacAnalemma) {
    for (bool zoned : {false, true}) {
        for (auto [lon, zone] : {std::pair{0.0, 0.0}, {7.5, 0.0}, {-12.5, -1.0}}) {
            SCOPED_TRACE(testing::Message() << (zoned ? "zoned" : "plain") << " lon " << lon << " zone " << zone);
            AnalemmaRun p(zoned, lon, zone);
            p.run();
            const auto segs = p.lines("analemma");
            ASSERT_GT(segs.size(), 300u);
            const double corr = lon - 15 * zone; // degrees, west positive
            for (const Seg& s : segs) {
                EXPECT_EQ(s.color, Colore(15));
                for (auto [x, y] : {std::pair{s.x1, s.y1}, {s.x2, s.y2}}) {
                    const SunPlace sun = p.suns(x, y).first;
                    // 12:00 of zone mean time: the hour angle is E - correction;
                    // the zoned figure projects the opposite declination.
                    const double decl = zoned ? -sun.declination : sun.declination;
                    EXPECT_LT(almanac::figure().distance(decl, (sun.hourAngle + corr) * 4), 1) << x << " " << y;
                }
            }
            // The hand-over for the routines drawn after the figure.
            EXPECT_NEAR(dial().gLonAbs, (zoned ? -1 : 1) * corr * kPi / 180, 1e-9);
        }
    }
}

TEST(FlatAnalemma, Anchors) {
    struct Anchor {
        bool zoned;
        double lon;
        double x, y;
    };
    const Anchor anchors[] = {{false, 0, -0.046956, -0.059044}, {false, 0, -0.030884, -0.124837},
                              {false, 0, -0.041203, -0.021670}, {true, 0, -0.053556, -0.008062},
                              {true, 0, -0.028617, -0.123138},  {false, 7.5, -0.052708, -0.142205}};
    for (const Anchor& a : anchors) {
        AnalemmaRun p(a.zoned, a.lon);
        p.run();
        EXPECT_TRUE(passesNear(p.lines("analemma"), a.x, a.y, 2e-5)) << a.x << " " << a.y;
    }
}

// Segments that retrace an earlier one (both ends within a fraction of a day's step).
size_t retraced(const std::vector<Seg>& segs) {
    size_t n = 0;
    for (size_t k = 0; k < segs.size(); ++k) {
        const double step = std::hypot(segs[k].x1 - segs[k].x2, segs[k].y1 - segs[k].y2);
        for (size_t j = 0; j + 1 < k; ++j)
            if (std::hypot(segs[k].x1 - segs[j].x1, segs[k].y1 - segs[j].y1) < 0.4 * step &&
                std::hypot(segs[k].x2 - segs[j].x2, segs[k].y2 - segs[j].y2) < 0.4 * step) {
                ++n;
                break;
            }
    }
    return n;
}

TEST(FlatAnalemma, SweepsJoinsAndGates) {
    AnalemmaRun plain(false);
    plain.frame(-1, 1, 1, -1);
    plain.run();
    const auto a = plain.lines("analemma");
    EXPECT_EQ(a.size(), 445u);       // 447 values, the first dropped, the second starts the figure
    // The stretch from 280 to 360 drawn a second time: 81 values, whose first
    // segment would retrace one from the dropped first value.
    EXPECT_EQ(retraced(a), 80u);
    for (const Seg& s : a) EXPECT_LT(std::hypot(s.x1 - s.x2, s.y1 - s.y2), 0.025);
    AnalemmaRun zoned(true);
    zoned.frame(-1, 1, 1, -1);
    zoned.run();
    const auto b = zoned.lines("analemma");
    EXPECT_EQ(b.size(), 364u); // 366 values: one year with a gap of a step in early January
    EXPECT_EQ(retraced(b), 0u);
    // The first kept point is never joined to the foot.
    for (const auto& segs : {a, b})
        for (const Seg& s : segs) EXPECT_FALSE(s.x2 == 0 && s.y2 == 0);

    // The join: 0.015 m on the zoned figure, ten times that within 10 degrees
    // of the horizontal, written for a 0.2 m gnomon: ten times more on this
    // 2 m one, whose figure's steps pass the limit written for 0.2 m.
    for (auto [recl, limit] : {std::pair{79.0, 0.15}, {81.0, 1.5}}) {
        FlatRun p({45, 30, recl, 2});
        p.tick({"ck_Lemniscate", "ckFunction"});
        p.run();
        double longest = 0;
        for (const Seg& s : p.lines("analemma")) longest = std::max(longest, std::hypot(s.x1 - s.x2, s.y1 - s.y2));
        EXPECT_LT(longest, limit);
        EXPECT_GT(longest, 0.015) << recl;
    }

    // Zodiac alone draws nothing; the plain figure has no glyph.
    FlatRun q({45, 30, 20, 0.1});
    q.tick({"ckZodiaco", "ckFunction"});
    q.run();
    EXPECT_TRUE(q.zire->DrawKinds().empty());
    AnalemmaRun r(false);
    r.tick({"ckZodiaco"});
    r.run();
    for (const LineRecord& l : r.zire->LineRecords()) EXPECT_EQ(r.zire->layerName(l.layer), "analemma");
}

using glyphrecords::contains;
using glyphrecords::glyphAt;

TEST(FlatZodiacGlyphs, EachSignWhereItsSunCastsIt) {
    AnalemmaRun p(true);
    p.set("txtZodiacsize", 0.01);
    p.tick({"ckZodiaco"});
    p.run();
    std::vector<LineRecord> glyphs;
    for (const LineRecord& l : p.zire->LineRecords())
        if (p.zire->layerName(l.layer) != "analemma") glyphs.push_back(l);
    struct Place {
        void (*draw)(double, double, double, double);
        double x, y;
    };
    for (const Place& g : {Place{DrawSignCapricorn, -0.027669, -0.134629}, Place{DrawSignLibra, -0.035155, -0.052396},
                           Place{DrawSignCancer, -0.054445, 0.000970}}) {
        const auto strokes = glyphAt(g.draw, g.x, g.y);
        setPlotFactory([&]() -> daZire& { return *p.zire; });
        ASSERT_FALSE(strokes.empty());
        EXPECT_TRUE(contains(glyphs, strokes, 2e-6)) << g.x;
    }
    // Cancer is the last of the twelve.
    const auto cancer = glyphAt(DrawSignCancer, -0.054445, 0.000970);
    setPlotFactory([&]() -> daZire& { return *p.zire; });
    EXPECT_TRUE(contains({glyphs.end() - long(cancer.size()), glyphs.end()}, cancer, 2e-6));

    // A glyph beyond the plane's horizon is left out, as its figure would be:
    // on a plane leaning forward some signs' suns cast beyond the horizon line.
    const PlaneCase c{45, 30, -60, 0.1};
    FlatRun q(c);
    q.tick({"ck_Lemniscate", "ckFunction", "ckZodiaco"});
    q.run();
    const double horizon = c.L * std::tan(rad(c.recl));
    struct Row {
        void (*draw)(double, double, double, double);
        double decl, minutes;
    };
    size_t kept = 0, left = 0;
    for (const Row& r : {Row{DrawSignCapricorn, 26, 0}, Row{DrawSignLibra, 0, 14.7}, Row{DrawSignAries, 0, -14.5},
                         Row{DrawSignGemini, -20, 10.58}, Row{DrawSignCancer, -28, 0}}) {
        const auto xy = q.model().shadow(sunVector(c.lat, r.minutes / 4, r.decl), c.L);
        const bool lit = xy[1] <= horizon;
        (lit ? kept : left)++;
        const auto strokes = glyphAt(r.draw, xy[0], xy[1]);
        setPlotFactory([&]() -> daZire& { return *q.zire; });
        EXPECT_EQ(contains(q.zire->LineRecords(), strokes, 1e-6), lit) << r.decl;
    }
    EXPECT_GT(kept, 0u);
    EXPECT_GT(left, 0u);
}

} // namespace
