// What one action leaves on the panel for the next: "P" beside the two
// half-choice options, the diagram's "Zodiac" tick across a project load, and
// a Run with neither option of the pair selected.
#include "AppFixture.h"
#include "RealEngines.h"

#include "persist/Project.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Line = std::tuple<double, double, double, double, std::string>;

// The lines drawn from record `from` on, with their layers.
std::vector<Line> linesFrom(const daZire& z, size_t from) {
    std::vector<Line> out;
    for (size_t i = from; i < z.LineRecords().size(); ++i) {
        const LineRecord& r = z.LineRecords()[i];
        out.emplace_back(r.X1, r.Y1, r.X2, r.Y2, z.layerName(r.layer));
    }
    return out;
}

size_t countOn(const std::vector<Line>& lines, const std::set<std::string>& layers) {
    size_t n = 0;
    for (const auto& l : lines) n += layers.count(std::get<4>(l));
    return n;
}

// Runs and gives what this Run drew.
std::vector<Line> run(AppProgram& p) {
    const size_t before = p.zire->LineRecords().size();
    p.window.cmd("cmdRun").click();
    return linesFrom(*p.zire, before);
}

TEST(CarriedState, ARunAfterPDrawsTheHalfChoiceTheUserMade) {
    struct Case {
        const char* type;
        const char* option;
        std::vector<const char*> boxes;
    };
    const Case cases[] = {
        {"mnuCCs", "Optconcave", {"chkOreAstronomiche", "Ck_DayLightCurves"}},
        {"mnuCCs", "OptConvex", {"chkOreAstronomiche", "Ck_DayLightCurves"}},
        {"mnuVertSph", "Optconcave", {"ck_Lemniscate", "Ck_Section"}},
        {"mnuVertSph", "OptConvex", {"ck_Lemniscate", "Ck_Section"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.option);
        AppProgram p;
        linkRealEngines();
        // The boxes the vertical layout writes hold the same values in both Runs.
        p.mnu("mnuVertSph").click();
        p.mnu(c.type).click();
        for (const char* box : c.boxes) p.chk(box).setValue(1);
        p.opt(c.option).click();
        const std::vector<Line> chosen = run(p);
        ASSERT_GT(chosen.size(), 100u);
        // "P" on the vertical panel, then the dial picked again.
        p.mnu("mnuVertSph").click();
        p.opt("Option_P").click();
        p.mnu(c.type).click();
        EXPECT_TRUE(p.opt(c.option).Value());
        EXPECT_EQ(run(p), chosen);
        EXPECT_TRUE(p.host.messages.empty());
    }
}

// The curves a ticked "Zodiac" leaves out on the vertical dial.
const std::set<std::string> kZodiacLeavesOut = {"11.47°", "-11.47°", "20.15°", "-20.15°"};

TEST(CarriedState, ALoadOnTheDiagramKeepsTheFilesZodiacTick) {
    for (int tick : {1, 0}) {
        SCOPED_TRACE(tick);
        ScratchDir dir("tolv-carried");
        const std::string file = dir.file("curves.sun");
        {
            AppProgram saving;
            linkRealEngines();
            saving.mnu("mnuVertSph").click();
            saving.chk("Ck_DayLightCurves").setValue(1);
            saving.chk("ckZodiaco").setValue(tick);
            ::SalvaFile(file);
            ASSERT_TRUE(saving.host.messages.empty());
        }
        // The same load without the diagram: what the file's tick draws.
        size_t expected = 0;
        {
            AppProgram plain;
            linkRealEngines();
            ::ApriFile(file);
            expected = countOn(run(plain), kZodiacLeavesOut);
        }
        EXPECT_EQ(expected == 0, tick == 1);
        // The user's own tick, the other way, is put aside by the diagram.
        AppProgram p;
        linkRealEngines();
        p.chk("ckZodiaco").setValue(1 - tick);
        p.mnu("mnuDia").click();
        ::ApriFile(file);
        EXPECT_EQ(p.chk("ckZodiaco").Value(), tick);
        p.mnu("mnuVertSph").click();
        EXPECT_EQ(p.chk("ckZodiaco").Value(), tick);
        EXPECT_EQ(countOn(run(p), kZodiacLeavesOut), expected);
        EXPECT_TRUE(p.host.messages.empty());
    }
}

const std::string kCylinderAsks = "Select Concave or Convex for the cylindrical dial.";
const std::string kHalfAnalemmaAsks = "Select 22D-21J or 22J-21D for the half analemma.";

TEST(CarriedState, ARunWithNeitherHalfChoiceIsRefusedWhereItIsRead) {
    struct Case {
        const char* type;
        std::vector<const char*> boxes;
        std::string message; // empty: the Run draws
    };
    const Case cases[] = {
        {"mnuCCs", {"chkOreAstronomiche", "Ck_DayLightCurves"}, kCylinderAsks},
        {"mnuCCs", {}, kCylinderAsks},
        {"mnuVertSph", {"ck_Lemniscate", "Ck_Section"}, kHalfAnalemmaAsks},
        // The vertical dial reads the pair only for its half analemma.
        {"mnuVertSph", {"ck_Lemniscate", "chkOreAstronomiche"}, ""},
        {"mnuUni", {"ck_Lemniscate", "Ck_Section"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + (" " + c.message));
        AppProgram p;
        linkRealEngines();
        p.mnu(c.type).click();
        for (const char* box : c.boxes) p.chk(box).setValue(1);
        p.opt("Optconcave").setValue(false);
        const std::vector<Line> drawn = run(p);
        if (c.message.empty()) {
            EXPECT_FALSE(drawn.empty());
            EXPECT_TRUE(p.host.messages.empty());
            continue;
        }
        EXPECT_EQ(p.host.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(p.zire->LineRecords().size(), 0u);
        EXPECT_EQ(p.zire->ShapeRecords().size(), 0u);
        EXPECT_FALSE(p.window.cmd("cmdData").Visible);
        // The panel is left as it was: no option chosen for the user.
        EXPECT_FALSE(p.opt("Optconcave").Value());
        EXPECT_FALSE(p.opt("OptConvex").Value());
    }
    // A project saved with neither selected: its load's Run is refused the same way.
    ScratchDir dir("tolv-carried");
    const std::string file = dir.file("older.sun");
    {
        AppProgram saving;
        saving.mnu("mnuCCs").click();
        saving.opt("Optconcave").setValue(false);
        ::SalvaFile(file);
    }
    AppProgram p;
    linkRealEngines();
    ::ApriFile(file);
    EXPECT_TRUE(p.mnu("mnuCCs").Checked);
    EXPECT_EQ(p.host.messages, std::vector<std::string>{kCylinderAsks});
    EXPECT_EQ(p.zire->LineRecords().size(), 0u);
}

} // namespace
