/*
 * Tests the layouts that the five dial-type menu items apply to the input panel. These are which
 * items are checked, which inputs are shown or enabled, and which captions, colours and typed
 * values are set. They also cover what carries over from one layout to the next. snapshot records
 * every property a layout can touch for each panel row, under keys like "TxtStilo.Text", and
 * changed lists the keys whose values differ between two snapshots. Each test clicks menu items in
 * order on a fresh AppProgram and compares the results.
 */
#include "AppFixture.h"
#include "app/InputPanel.h"
#include "app/Layouts.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {
// Every property a layout can touch, of every panel control, as one text.
std::map<std::string, std::string> snapshot(Form& f) {
    // Value is recorded only for kinds that have one; text boxes record their Text.
    std::map<std::string, std::string> s;
    for (const auto& entry : inputPanelRows()) {
        Control& c = f.get(entry.name);
        std::string n = entry.name;
        s[n + ".Visible"] = c.Visible ? "1" : "0";
        s[n + ".Enabled"] = c.Enabled ? "1" : "0";
        s[n + ".Caption"] = c.Caption;
        s[n + ".ToolTipText"] = c.ToolTipText;
        s[n + ".BackColor"] = std::to_string(c.BackColor);
        s[n + ".ForeColor"] = std::to_string(c.ForeColor);
        if (c.kind() == ControlKind::TextBox) s[n + ".Text"] = f.txt(n).Text();
        if (c.kind() == ControlKind::CheckBox) s[n + ".Value"] = std::to_string(f.chk(n).Value());
        if (c.kind() == ControlKind::OptionButton) s[n + ".Value"] = std::to_string(f.opt(n).Value());
    }
    return s;
}

// b.at throws on a key missing from b; both snapshots come from the same rows, so their keys
// match.
std::set<std::string> changed(const std::map<std::string, std::string>& a,
                              const std::map<std::string, std::string>& b) {
    std::set<std::string> out;
    for (auto& [k, v] : a)
        if (b.at(k) != v) out.insert(k);
    return out;
}

// The five dial types; exactly one of them may be checked at any time.
const char* const kItems[] = {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"};

TEST(Layouts, EachItemChecksItselfOnly) {
    AppProgram p;
    // mnuVertSph is chosen twice at the end, so choosing the checked item again must keep it
    // checked and alone.
    for (const char* item : {"mnuMirror", "mnuDia", "mnuCCs", "mnuUni", "mnuVertSph", "mnuVertSph"}) {
        p.mnu(item).click();
        for (const char* other : kItems) EXPECT_EQ(p.mnu(other).Checked, std::string(other) == item) << item;
    }
    // Choosing a type draws nothing, runs nothing and leaves the plane flag alone.
    EXPECT_TRUE(p.calls.empty());
    // gPlaneDialFlag stays 0, its initial value, through every choice.
    EXPECT_EQ(dial().gPlaneDialFlag, 0);
}

// Opening a sub-menu chooses nothing: the plane flag that Data reads is the
// accepted Run's.
TEST(Layouts, OpeningTheFlatOrStereographicSubMenuChangesNothing) {
    for (const char* sub : {"O_PIANI", "mnuStereo"}) {
        AppProgram p;
        p.mnu(sub).click();
        EXPECT_EQ(dial().gPlaneDialFlag, 0) << sub;
        // The vertical dial, checked at start, stays checked after a sub-menu opens.
        EXPECT_TRUE(p.mnu("mnuVertSph").Checked);
    }
}

TEST(Layouts, VerticalOnTheInitialPanelChangesOnlyWhatItResets) {
    AppProgram p;
    // The vertical dial is already the initial one, so any property this click changes is one the
    // layout resets.
    auto before = snapshot(p.window);
    p.mnu("mnuVertSph").click();
    const std::set<std::string> expected = {"CkMirrorFiltro.Visible",
                                            "Ck_Section.Caption",
                                            "Ck_Section.ToolTipText",
                                            "TxtStilo.Text",
                                            "x1txt.Text",
                                            "x2txt.Text",
                                            "y1txt.Text",
                                            "y2txt.Text",
                                            "txt_R2.Text",
                                            "Filtertxt.Text"};
    EXPECT_EQ(changed(before, snapshot(p.window)), expected);
    EXPECT_EQ(p.chk("Ck_Section").Caption, "L");
    EXPECT_EQ(p.chk("Ck_Section").ToolTipText, "più lemniscate, more analemmas, plusieurs courbes en huit");
}

TEST(Layouts, EachLayoutShowsItsInputs) {
    struct Case {
        const char* item;
        std::vector<const char*> shown, hidden;
    };
    // shown and hidden are each layout's own inputs, not a full list.
    const Case cases[] = {
        {"mnuUni",
         {"FrameInclination", "txtReclinZ", "OptZenital", "ckAz", "CkQibla", "txtZodiacsize", "LabWest",
          "txt_Definition", "lbl_Definizione"},
         {"CheckL", "Ck_Section", "CkConic", "ckSiderali", "Optconcave", "TxtRadius"}},
        {"mnuDia",
         {"TxtRadius", "lblradius", "txtReclinZ", "lblLineofdeclination", "ckFunction", "txtZodiacsize",
          "ckZodiaco"},
         {"txtLON", "TxtStilo", "chkOreAstronomiche", "ck_Equinoziale", "LblHour", "TxtHour", "txtArabi",
          "lblMappe", "LabWest", "Option_P"}},
        {"mnuMirror",
         {"lblreflectionsector", "ckBase", "ckMirror", "Text_x", "TxtInizio", "Orafinale", "TextAzimut",
          "CkMirrorFiltro", "txtReclinZ", "CheckL"},
         {"ckStar", "txtSid_s", "CkQibla", "ckZodiaco", "Option_P", "Ck_Section", "CkConic"}},
        {"mnuCCs",
         {"Optconcave", "OptConvex", "TxtRadius", "txt_Definition", "Ck_Section"},
         {"FrameInclination", "txtReclinZ", "ckAz", "lblAO", "lblMappe", "LabWest", "ckBase", "TxtInizio"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        AppProgram p;
        p.mnu(c.item).click();
        for (auto n : c.shown) EXPECT_TRUE(p.window.get(n).Visible) << n;
        for (auto n : c.hidden) EXPECT_FALSE(p.window.get(n).Visible) << n;
        // Run draws what the layout shows; the frame and the latitude are never hidden.
        for (auto n : {"txtLAT", "ckFrame", "x1txt", "cmdStati", "LabelCombo"})
            EXPECT_TRUE(p.window.get(n).Visible);
        // Plot stays disabled in every layout.
        EXPECT_FALSE(p.window.cmd("cmdPlot").Enabled);
    }
}

TEST(Layouts, CaptionsColoursAndValues) {
    AppProgram p;
    p.mnu("mnuCCs").click();
    EXPECT_EQ(p.opt("Optconcave").Caption, "Concave");
    EXPECT_EQ(p.opt("OptConvex").Caption, "Convex");
    EXPECT_EQ(p.opt("Optconcave").BackColor, RGB(0, 0, 255));
    EXPECT_EQ(p.opt("OptConvex").ForeColor, kSystemColor14);
    EXPECT_EQ(p.chk("Ck_Section").Caption, "S");
    EXPECT_EQ(p.chk("Ck_Section").ToolTipText, "Sezione, Section, Secciòn");
    p.mnu("mnuMirror").click();
    EXPECT_EQ(p.window.lbl("p_Stilo").Caption, " Mirror distance");
    EXPECT_EQ(p.window.lbl("p_Stilo").BackColor, RGB(0, 255, 255));
    // Cylindrical writes its caption untranslated and leaves the colour.
    p.mnu("mnuCCs").click();
    EXPECT_EQ(p.window.lbl("p_Stilo").Caption, "Perpendicular style");
    EXPECT_EQ(p.window.lbl("p_Stilo").BackColor, RGB(0, 255, 255));
    p.mnu("mnuDia").click();
    EXPECT_EQ(p.window.lbl("lblAO").Caption, "HA");
    EXPECT_EQ(p.txt("TxtRadius").Text(), "0.4");
    p.mnu("mnuVertSph").click();
    // Back on the vertical dial, the concave option gets its date-range caption and a black
    // foreground again.
    EXPECT_EQ(p.opt("Optconcave").Caption, "22D-21J");
    EXPECT_EQ(p.opt("Optconcave").ForeColor, RGB(0, 0, 0));
}

// The map's bounds read "East" and "West" on every dial that shows them,
// whatever was opened before (the diagram hides them).
TEST(Layouts, TheMapsBoundsKeepTheirWords) {
    // before includes mnuDia, which hides the bounds; each later dial must show them again with
    // unchanged words.
    for (const char* before : kItems) {
        for (const char* item : {"mnuVertSph", "mnuUni", "mnuMirror"}) {
            SCOPED_TRACE(std::string(before) + " then " + item);
            AppProgram p;
            p.mnu(before).click();
            p.mnu(item).click();
            EXPECT_TRUE(p.window.get("lblEast").Visible);
            EXPECT_EQ(p.window.lbl("lblEast").Caption, "West");
            EXPECT_EQ(p.window.lbl("LabWest").Caption, "East");
        }
    }
}

// The diagram always draws its signs: its "Zodiac" tick reads ticked and
// cannot be changed there. The tick the user had comes back on the dials that
// read it, so opening the diagram changes nothing they draw.
TEST(Layouts, TheDiagramShowsItsSignsTickedAndGivesTheTickBack) {
    // own is the user's tick. One path opens the diagram once; the other opens it again after the
    // mirror and the cylinder. In both, the tick given back must be the user's, not the 1 the
    // diagram forced.
    for (int own : {0, 1}) {
        for (const std::vector<const char*>& between :
             {std::vector<const char*>{"mnuDia"}, {"mnuDia", "mnuMirror", "mnuCCs", "mnuDia"}}) {
            for (const char* after : {"mnuVertSph", "mnuUni"}) {
                SCOPED_TRACE(std::to_string(own) + " " + std::to_string(between.size()) + " " + after);
                AppProgram p;
                p.chk("ckZodiaco").setValue(own);
                for (const char* item : between) p.mnu(item).click();
                // Every path ends on the diagram, where the tick must read 1 and be disabled but
                // visible.
                EXPECT_EQ(p.chk("ckZodiaco").Value(), 1);
                EXPECT_FALSE(p.chk("ckZodiaco").Enabled);
                EXPECT_TRUE(p.chk("ckZodiaco").Visible);
                p.mnu(after).click();
                // The user's 0 or 1 comes back, and the box is enabled again.
                EXPECT_EQ(p.chk("ckZodiaco").Value(), own);
                EXPECT_TRUE(p.chk("ckZodiaco").Enabled);
            }
        }
    }
}

TEST(Layouts, ChoosingAgainRewritesTypedValues) {
    struct Case {
        const char* item;
        bool resets;
    };
    for (const auto& c :
         {Case{"mnuVertSph", true}, Case{"mnuUni", true}, Case{"mnuMirror", false}, Case{"mnuCCs", false}}) {
        SCOPED_TRACE(c.item);
        AppProgram p;
        p.mnu(c.item).click();
        // "3" is written into each box, so a reset shows up as the default values.
        for (auto n : {"TxtStilo", "x1txt", "x2txt", "y1txt", "y2txt", "txt_R2"}) p.txt(n).setText("3");
        p.mnu(c.item).click();
        const std::vector<std::string> after = {p.txt("TxtStilo").Text(), p.txt("x1txt").Text(),
                                                p.txt("x2txt").Text(),    p.txt("y1txt").Text(),
                                                p.txt("y2txt").Text(),    p.txt("txt_R2").Text()};
        if (c.resets) {
            // The vertical and declining layouts write back the defaults, for example TxtStilo
            // "0.2" and txt_R2 "-60".
            EXPECT_EQ(after, (std::vector<std::string>{"0.2", "-0.5", "0.5", "0.7", "-0.7", "-60"}));
        } else {
            EXPECT_EQ(after, std::vector<std::string>(6, "3"));
        }
    }
}

TEST(Layouts, HourSubdivisionAndStarBoxComeBackForTheDialsThatReadThem) {
    struct Case {
        std::vector<const char*> sequence;
        bool hourShown, starEnabled;
    };
    const Case cases[] = {
        {{"mnuDia", "mnuVertSph"}, true, true}, {{"mnuDia", "mnuUni"}, true, false},
        {{"mnuDia", "mnuMirror"}, true, false}, // hidden there anyway
        {{"mnuDia", "mnuCCs"}, true, false},    {{"mnuUni", "mnuVertSph"}, true, true},
        {{"mnuCCs", "mnuVertSph"}, true, true}, {{"mnuDia", "mnuMirror", "mnuVertSph"}, true, true},
    };
    for (const auto& c : cases) {
        AppProgram p;
        std::string trace;
        // The comma operator clicks the item and then appends its name to the trace.
        for (auto item : c.sequence) p.mnu(item).click(), trace += std::string(item) + " ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(p.window.get("TxtHour").Visible, c.hourShown);
        EXPECT_EQ(p.window.get("LblHour").Visible, c.hourShown);
        EXPECT_EQ(p.chk("ckStar").Enabled, c.starEnabled);
        // ckStar's visibility is checked only when the last choice is the vertical dial.
        if (std::string(c.sequence.back()) == "mnuVertSph") {
            EXPECT_TRUE(p.chk("ckStar").Visible);
        }
    }
}

TEST(Layouts, OtherLeftoversOfEarlierLayoutsStay) {
    AppProgram p;
    // The diagram hides the longitude and the equinoctial line's tick, which
    // the reflection dial reads and shows again, and disables the country
    // list, which the vertical layout leaves.
    p.mnu("mnuDia").click();
    p.mnu("mnuMirror").click();
    EXPECT_TRUE(p.window.get("txtLON").Visible);
    EXPECT_TRUE(p.window.get("lblLongitudine").Visible);
    EXPECT_TRUE(p.window.get("ck_Equinoziale").Visible);
    p.mnu("mnuDia").click();
    p.mnu("mnuVertSph").click();
    EXPECT_TRUE(p.window.get("txtLON").Visible);
    EXPECT_FALSE(p.window.cmb("cmbStati").Enabled);
    // The mirror layout enables the list; the cylinder then disables it again.
    p.mnu("mnuMirror").click();
    EXPECT_TRUE(p.window.cmb("cmbStati").Enabled);
    p.mnu("mnuCCs").click();
    EXPECT_FALSE(p.window.cmb("cmbStati").Enabled);
    // After the mirror, the cylinder leaves the reflection heading shown.
    EXPECT_TRUE(p.window.get("lblreflectionsector").Visible);
    EXPECT_FALSE(p.window.get("ckMirror").Visible);
}

TEST(Layouts, NoLayoutTouchesTicksOrSelections) {
    AppProgram p;
    // Sets a tick and two option choices away from their defaults before running every layout.
    p.chk("ckStar").setValue(1);
    p.opt("OptConvex").click();
    p.opt("OptHorizontal").click();
    for (const char* item : {"mnuUni", "mnuDia", "mnuMirror", "mnuCCs", "mnuVertSph"}) p.mnu(item).click();
    EXPECT_EQ(p.chk("ckStar").Value(), 1);
    // chkOreAstronomiche starts at 1 and must still be 1 after every layout.
    EXPECT_EQ(p.chk("chkOreAstronomiche").Value(), 1);
    EXPECT_TRUE(p.opt("OptConvex").Value());
    EXPECT_TRUE(p.opt("OptHorizontal").Value());
    EXPECT_EQ(p.chk("ckZodiaco").Value(), 0); // the diagram's tick given back
}
} // namespace
