// The routines of this part of the vertical dial in the order a Run calls
// them, on the panel as the program starts, with every box ticked.
#include "engines/vertical/Vertical.h"
#include "vertical2_support.h"

#include <gtest/gtest.h>

#include <set>

using namespace v2;

namespace {

TEST(VerticalSecondHalf, DefaultDialWithEveryBoxTicked) {
    VerticalRun p;
    p.frame(-0.5, 0.5, 0.2, -1);
    p.place(45.7438, -14.57, 0.2);
    dial().gReclinationRad = 0.3; // left by an earlier Run of another dial type
    for (const char* box :
         {"ck_Orizzonte", "CkQibla", "ckAlt", "ckAz", "ckAsr", "CkConic", "ckSiderali", "ckStar"})
        p.chk(box).setValue(1);
    p.chk("ckFrame").setValue(1); // as the box's own handler draws it

    DrawFrame();
    DrawHorizonLine();
    DrawStyleTriangle();
    AsrLine();
    EXPECT_EQ(dial().gReclinationRad, 0);
    EXPECT_EQ(dial().gHorizonY, 0);
    DrawQiblaLine();
    Almucantars();
    AzimuthLines();
    DrawConicalGnomon();
    DrawSolsticeConicFoci();
    DrawSiderealHours();
    DrawStarLines();

    std::set<std::string> layers;
    for (const auto& r : p.zire->LineRecords()) {
        layers.insert(p.zire->layerName(r.layer));
        for (double v : {r.X1, r.Y1, r.X2, r.Y2}) ASSERT_TRUE(std::isfinite(v));
    }
    for (const auto& r : p.zire->ShapeRecords()) layers.insert(p.zire->layerName(r.layer));
    for (const char* l :
         {"Quadro", "Line", "almucantarat", "azimut", "Asr", "Quibla", "ortostilo", "stiloconico1", "polar",
          "genoriz", "generatrice1", "generator", "sidereal", "starline1", "starline2", "Circle"})
        EXPECT_TRUE(layers.count(l)) << l;
    EXPECT_TRUE(p.host.messages.empty());
}

} // namespace
