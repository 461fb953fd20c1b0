// The reflection dial's one-shot tools as the main window starts them: each
// tick runs its tool twice and leaves the box clear; "Az" works only on the
// mirror dial; a Run that finds "Mirror Star" ticked runs it once, after the
// light-spot marker's printout and before the horizon.
#include "AppFixture.h"

#include "common/Numbers.h"
#include "engines/common/Frame.h"
#include "engines/mirror/Mirror.h"

#include <gtest/gtest.h>

namespace {

struct MirrorApp : AppProgram {
    MirrorApp() {
        links().DrawMirrorDial = ::DrawMirrorDial;
        links().MirrorStarTool = ::MirrorStarTool;
        links().DrawMirrorAzimuthLine = ::DrawMirrorAzimuthLine;
        links().DrawFrame = ::DrawFrame;
        for (const auto& c : window.controls())
            if (c->kind() == ControlKind::CheckBox) static_cast<CheckBox&>(*c).setValue(0);
        for (const char* item : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"})
            mnu(item).Checked = std::string(item) == "mnuMirror";
        txt("Txtinc_mirror").setText("90");
        txt("txtV1").setText("12");
    }
    size_t layerLines(const char* layer) const {
        size_t n = 0;
        for (const auto& r : zire->LineRecords()) n += zire->layerName(r.layer) == layer;
        return n;
    }
};

TEST(MirrorToolEvents, EachTickRunsItsToolTwiceAndClearsTheBox) {
    MirrorApp p;
    p.chk("ckMirror").setValue(1);
    EXPECT_EQ(p.chk("ckMirror").Value(), 0);
    EXPECT_EQ(p.zire->TextRecords().size(), 2 * 28u);
    EXPECT_EQ(p.zire->LineRecords().size(), 2 * 20u);

    MirrorApp a;
    a.chk("ckAz").setValue(1);
    EXPECT_EQ(a.chk("ckAz").Value(), 0);
    const size_t twice = a.layerLines("azimut");
    EXPECT_GT(twice, 0u);
    a.zire->Clear();
    DrawMirrorAzimuthLine(); // once, the box already clear
    EXPECT_EQ(2 * a.layerLines("azimut"), twice);

    // Under another dial type "Az" belongs to that engine: nothing now, and it stays ticked.
    MirrorApp v;
    v.mnu("mnuMirror").Checked = false;
    v.mnu("mnuVertSph").Checked = true;
    v.chk("ckAz").setValue(1);
    EXPECT_EQ(v.chk("ckAz").Value(), 1);
    EXPECT_TRUE(v.zire->LineRecords().empty());
}

TEST(MirrorToolEvents, RunFindingTheStarTickedRunsItOnceAfterTheMarker) {
    MirrorApp p;
    p.chk("ck_Orizzonte").setValue(1);
    // The box ticked without its click, as a loaded file can leave it.
    auto handler = p.chk("ckMirror").Click;
    p.chk("ckMirror").Click = nullptr;
    p.chk("ckMirror").setValue(1);
    p.chk("ckMirror").Click = handler;
    p.window.cmd("cmdRun").click();
    EXPECT_EQ(p.chk("ckMirror").Value(), 0);
    std::vector<std::string> texts;
    for (const auto& t : p.zire->TextRecords()) texts.push_back(t.Text.substr(0, t.Text.find_last_not_of(' ') + 1));
    // The marker's printout ends with the incidence; the tool's panel follows at once.
    size_t incidence = 0, star = 0, legends = 0;
    for (size_t k = 0; k < texts.size(); ++k) {
        if (texts[k].rfind("Incidental angle", 0) == 0 && !incidence) incidence = k;
        if (texts[k] == "Small Cyan Star") star = k, ++legends;
    }
    EXPECT_EQ(legends, 1u);
    EXPECT_EQ(star, incidence + 1 + 2 + 2 + 10);
    // Shapes: the tool's sun disc, then the horizon's half disc and sun disc.
    const auto& shapes = p.zire->ShapeRecords();
    ASSERT_GE(shapes.size(), 3u);
    const double L = Val(p.txt("TxtStilo").Text());
    EXPECT_NEAR(shapes[0].X2, 0.6 * L / 25, 1e-12);
    EXPECT_NEAR(shapes[1].X2, L / 25, 1e-12);
}

} // namespace
