// The reflection dial's analemmas: the year of the light spot at 12:00 and at
// the chosen hours of the zone's standard time.
#include "mirror_support.h"

#include "common/Colors.h"
#include "engines/analemma/AnalemmaSeries.h"

#include <gtest/gtest.h>

using namespace mt;

namespace {

double distanceToPolyline(const std::vector<Seg>& segs, double x, double y) {
    double best = INFINITY;
    for (const Seg& s : segs) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / l2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y));
    }
    return best;
}

TEST(MirrorAnalemma, TheYearAtNoonAndAtTheChosenHours) {
    // The series of the reflection dial at mean longitude 0.
    const double eps = analemma::setObliquity(analemma::kMirrorFigure);
    const analemma::SunOfDay sun = analemma::AnalemmaSeries(0, eps);
    EXPECT_NEAR(sun.eot, -0.030163, 1e-6);
    EXPECT_NEAR(deg(sun.decl), 0.7492, 1e-4);

    MirrorRun t;
    const Model m = t.model(45, 0, 0, 1, 0, 90, -15, -1); // longitude = 15 x zone
    t.frame(-5, 5, 5, -5);
    t.set("TxtHour", 1), t.set("TxtInizio", 12), t.set("TxtFine", 13);
    t.tick({"ck_Lemniscate", "CheckL"});
    DrawMirrorDial();
    const auto noon = t.lines("lemniscata");
    EXPECT_EQ(noon.size(), 365u); // 366 days, the first never joined
    for (const Seg& s : noon) EXPECT_EQ(s.color, Colore(15));
    // Lm 0 on the 12:00 and 13:00 analemmas.
    EXPECT_LT(distanceToPolyline(noon, -0.0432, 1.0265), 1e-4);
    const auto hours = t.lines("lemniscates");
    EXPECT_EQ(hours.size(), 2 * 365u);
    const std::vector<Seg> at12(hours.begin(), hours.begin() + 365), at13(hours.begin() + 365, hours.end());
    EXPECT_LT(distanceToPolyline(at13, 0.3381, 1.0272), 1e-4);
    EXPECT_EQ(at12[0].color, Colore(6));
    EXPECT_EQ(at13[0].color, Colore(12));
    // Every day is the spot of its sun, with the equation of time and no longitude offset.
    const auto ref = m.spot(deg(sun.eot), deg(sun.decl));
    EXPECT_NEAR(ref[0], -0.0432, 1e-4);
    EXPECT_NEAR(ref[1], 1.0265, 1e-4);
}

TEST(MirrorAnalemma, BoxesDecideWhatIsDrawnAndStandardTimeChangesNothing) {
    struct Case {
        bool lemniscate, section, checkL;
        size_t noon, hours;
    };
    const Case cases[] = {{true, false, false, 1, 0}, {true, true, false, 1, 1}, {true, false, true, 1, 1},
                          {true, true, true, 1, 2},   {false, true, true, 0, 1}, {false, true, false, 0, 0}};
    for (const Case& c : cases) {
        MirrorRun t;
        t.model(45, 0, 0, 1, 0, 90, -15, -1);
        t.frame(-5, 5, 5, -5);
        t.set("TxtHour", 1), t.set("TxtInizio", 6), t.set("TxtFine", 18);
        if (c.lemniscate) t.tick({"ck_Lemniscate"});
        if (c.section) t.tick({"Ck_Section"});
        if (c.checkL) t.tick({"CheckL"});
        DrawMirrorDial();
        EXPECT_EQ(t.lines("lemniscata").size(), c.noon * 365);
        // Thirteen times, some of whose days leave the frame.
        const size_t perRun = t.lines("lemniscates").size() / std::max<size_t>(c.hours, 1);
        EXPECT_EQ(t.lines("lemniscates").size(), c.hours * perRun);
        if (c.hours) {
            EXPECT_GT(perRun, 12 * 300u);
        }
    }
    MirrorRun a, b;
    for (MirrorRun* r : {&a, &b}) {
        r->model(45, 0, 0, 1, 0, 90, 10, 0);
        r->tick({"ck_Lemniscate"});
    }
    b.tick({"ck_Etna"});
    DrawMirrorAnalemma();
    a.zire.swap(b.zire);
    DrawMirrorAnalemma();
    a.zire.swap(b.zire);
    ASSERT_EQ(a.lines("lemniscata").size(), b.lines("lemniscata").size());
    EXPECT_EQ(a.lines("lemniscata")[100].x1, b.lines("lemniscata")[100].x1);
    // A subdivision of 0 reads as whole hours: the analemmas of the hours.
    MirrorRun z;
    z.model(45, 0, 0, 1, 0, 90);
    z.tick({"CheckL"});
    z.set("TxtHour", 1);
    DrawMirrorDial();
    const size_t whole = z.lines("lemniscates").size();
    z.zire->Clear();
    z.set("TxtHour", 0);
    DrawMirrorDial();
    EXPECT_GT(whole, 0u);
    EXPECT_EQ(z.lines("lemniscates").size(), whole);
}

} // namespace
