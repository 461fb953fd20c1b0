// How the reflection dial joins its spots: a step that places no spot ends
// the piece, the sun in the zenith is a spot like any other, and a dial of
// any mirror distance is the same drawing scaled.
#include "mirror_support.h"

#include "engines/mirror/MirrorFamily.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace mt;
using mirror::LightSpot;
using mirror::MirrorSetup;
using mirror::SunForm;

namespace {

// Every segment of a family sweep joins the spots of two consecutive steps:
// a step without a spot (the family's own rule says none, or the ray runs
// along the plane) between two spots leaves no stroke across it.
TEST(MirrorJoin, AStepWithoutASpotEndsThePiece) {
    MirrorRun t;
    // A horizontal mirror 1 m before a south wall: a sun grazing the mirror
    // from the east reflects along the wall, to no spot.
    const Model m = t.model(45, 0, 0, 1, 0, 90);
    t.frame(-100, 100, 100, -100);
    const MirrorSetup S = MirrorSetup::read();
    const V grazing{1, 0, 0};
    const double hours[] = {-30, -20, 0, 10, 20}; // step 2 places no spot
    enum class NoSpot { FamilyRule, RayAlongThePlane };
    for (NoSpot kind : {NoSpot::FamilyRule, NoSpot::RayAlongThePlane}) {
        SCOPED_TRACE(int(kind));
        t.zire->Clear();
        LightSpot ls(S, LightSpot::Use::Lines);
        const LayerArg layer("sweep");
        const mirror::FamilyLine line{0, 4, 1, 5, layer};
        mirror::traceLine(ls, line, [&](double v) {
            const int i = int(v);
            if (i == 2) {
                if (kind == NoSpot::FamilyRule) return false;
                ls.fromSun({grazing.x, grazing.y, grazing.z});
                return true;
            }
            ls.at(hours[i], 10, SunForm::Equatorial, false);
            return true;
        });
        // The pieces 0-1 and 3-4, each end a spot of the model.
        const auto segs = t.lines("sweep");
        ASSERT_EQ(segs.size(), 2u);
        const std::pair<int, int> joined[] = {{1, 0}, {4, 3}};
        for (size_t k = 0; k < 2; ++k) {
            const auto a = m.spot(hours[joined[k].first], 10), b = m.spot(hours[joined[k].second], 10);
            EXPECT_NEAR(segs[k].x1, a[0], 1e-6);
            EXPECT_NEAR(segs[k].y1, a[1], 1e-6);
            EXPECT_NEAR(segs[k].x2, b[0], 1e-6);
            EXPECT_NEAR(segs[k].y2, b[1], 1e-6);
        }
    }
}

// At a latitude where the noon sun passes through the zenith on one of the
// hour lines' declinations, the sine of its altitude rounds past 1: the
// noon line still passes through the zenith's spot, and every segment's
// middle reflects back to a noon sun (the noon line is straight: the
// reflected noon rays fill a plane).
TEST(MirrorJoin, TheNoonLineRunsThroughTheZenithsSpot) {
    // One of the declinations the hour lines step through (-23.445 by 0.02):
    // with it the sum sin^2 + cos^2 of the altitude's sine is 1 + 2^-52.
    const char* latitude = "0.65499999999958891";
    MirrorRun t;
    Model m = t.model(0, 0, 0, 0.2, 10, 60);
    t.txt("txtLAT").setText(latitude);
    m.lat = std::stod(latitude);
    t.frame(-2, 2, 2, -2);
    t.set("TxtHour", 1);
    t.tick({"chkOreAstronomiche"});
    DrawMirrorDial();
    const auto zenith = m.spot(V{0, 1, 0});
    bool reached = false;
    int bad = 0;
    for (const Seg& s : t.lines("oreastro")) {
        if (s.color != Colore(12)) continue; // the noon line
        reached |= std::hypot(s.x1 - zenith[0], s.y1 - zenith[1]) < 1e-9;
        reached |= std::hypot(s.x2 - zenith[0], s.y2 - zenith[1]) < 1e-9;
        bool noon = false;
        for (const auto& p : m.suns((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2))
            noon |= angleGap(p.hourAngle, 0) < 1e-3;
        bad += !noon;
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(bad, 0);
}

// The mirror distance plays the gnomon's part: with the frame scaled by it,
// every family draws the same pieces scaled, at 5 cm as at 2 m. (The
// construction's limit line is straight and stepped every 0.1 mm of the
// plane: its length is compared alone, to a step at either end; its "10cm"
// bar is a fixed length, left out.)
TEST(MirrorJoin, EveryMirrorDistanceDrawsTheDrawingOfTwentyCentimetresScaled) {
    struct Piece {
        size_t count = 0;
        double length = 0; // over the mirror distance
    };
    auto draw = [](double L) {
        MirrorRun t;
        t.model(40, 20, 30, L, -15, 50, -7.6438, -1);
        t.frame(-8 * L, 8 * L, 8 * L, -8 * L);
        t.set("TxtHour", 2);
        t.set("txtLineofdeclination", 15.5);
        t.set("TxtInizio", 6), t.set("TxtFine", 18);
        t.tick({"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Orizzonte", "ck_Triangolo",
                "ck_Lemniscate", "CheckL", "ck_Sustilare", "ck_Italiche", "ck_babiloniche", "ckTemp", "ck_Etna"});
        DrawMirrorDial();
        std::map<std::string, Piece> out;
        for (const auto& r : t.zire->LineRecords()) {
            Piece& p = out[t.zire->layerName(r.layer)];
            ++p.count;
            p.length += std::hypot(r.X2 - r.X1, r.Y2 - r.Y1) / L;
        }
        return out;
    };
    const auto base = draw(0.2);
    for (const char* layer : {"oreastro", "eq", "soltices", "+-20.15\u00b0", "+-11.47\u00b0", "15.5", "lemniscata",
                              "lemniscates", "orasus", "Ita", "Bab", "Temp", "Horizon", "limite"})
        EXPECT_GT(base.count(layer) ? base.at(layer).count : 0, 0u) << layer;
    for (double L : {0.05, 1.0, 2.0}) {
        SCOPED_TRACE(L);
        const auto scaled = draw(L);
        for (const auto& [layer, p] : base) {
            if (layer == "10cm") continue;
            SCOPED_TRACE(layer);
            ASSERT_TRUE(scaled.count(layer));
            const Piece& q = scaled.at(layer);
            if (layer != "limite") {
                EXPECT_EQ(q.count, p.count);
                EXPECT_NEAR(q.length, p.length, 1e-6 * p.length);
            } else {
                // Each end of the line may move by a step, at most a
                // millimetre of the plane, at either size.
                EXPECT_NEAR(q.length, p.length, 2e-3 / std::min(L, 0.2) + 2e-3 / 0.2);
            }
        }
    }
}

} // namespace
