/*
 * Tests the main window as a fresh AppProgram builds it. This includes the panel's control count,
 * initial captions, tool tips, states, values and positions, the two option groups and the menu
 * tree with its separators. It also covers how the scroll bar moves the panel, how resizing
 * stretches the bar, and which routines menu items and buttons reach, as recorded in p.calls. The
 * project dialogs are driven through p.host's recorded file dialogs and questions, with answers
 * fed from fileAnswers.
 */
#include "AppFixture.h"
#include "app/InputPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {
TEST(MainWindow, PanelHoldsEveryInputInItsInitialState) {
    AppProgram p;
    // Every panel control lies in the scrolling panel, or in the inclination frame.
    int panel = 0;
    for (auto& c : p.window.controls()) {
        if (c->Container == "PicScroll" || c->Container == "FrameInclination") ++panel;
    }
    // 103 controls in total lie in the scrolling panel or the inclination frame.
    EXPECT_EQ(panel, 103);

    struct Case {
        const char* name;
        ControlKind kind;
        // For text boxes, caption holds the initial Text. value is checked only for check boxes
        // and, as a bool, for option buttons.
        const char* caption; // text for text boxes
        const char* tip;
        bool visible, enabled;
        int value;
    };
    const Case cases[] = {
        {"lblLatitudine", ControlKind::Label, "Latitude ", "use decimals", true, true, 0},
        {"txtLAT", ControlKind::TextBox, "45.7438", "use degrees even with decimals", true, true, 0},
        {"TxtStilo", ControlKind::TextBox, ".2", "use meter unities and decimal system", true, true, 0},
        {"chkOreAstronomiche", ControlKind::CheckBox, "Hour lines",
         "Pale white, the line of noon is dark red", true, true, 1},
        {"ck_Sustilare", ControlKind::CheckBox, "Substyle line", "Light blue", true, true, 1},
        {"ck_Lemniscate", ControlKind::CheckBox, "         Analemma ",
         "the position of the analemma depends on the longitude", true, true, 0},
        {"ckStar", ControlKind::CheckBox, " R.A.", "Right Ascension - Ascensione Retta - Ascension Droite",
         true, true, 0},
        {"TxtInizio", ControlKind::TextBox, "10",
         "adjust the value to that of italian, babylonian or temporary hour", false, true, 0},
        {"FrameInclination", ControlKind::Frame, "", "", false, true, 0},
        {"OptZenital", ControlKind::OptionButton, "Z", "Z Reclination:  vertical = 0°, horizontal = 90°",
         false, true, 1},
        {"OptHorizontal", ControlKind::OptionButton, "H",
         "Inclination measured from the horizontal plane. Horizontal = 0°, vertical = 90°", false, true, 0},
        {"Optconcave", ControlKind::OptionButton, "22D-21J", "", true, true, 1},
        {"Option_P", ControlKind::OptionButton, "P", "For longitude = 0 it marks a point of coo HA, Delta",
         true, true, 0},
        {"lblQuadroAusiliario", ControlKind::Label, "Auxialiary panel", "", true, true, 0},
        {"TxtRadius", ControlKind::TextBox, ".5", "", false, true, 0},
        {"ckBase", ControlKind::CheckBox, "Base",
         "Mirror Punto shows capitol city names, Mirror Punto indica nomi e località ", false, true, 0},
        {"TxtDate", ControlKind::TextBox, "", "ddmmyyyyy", true, true, 0},
        {"LabWest", ControlKind::Label, "East", "minus for east longitudes, plus for west ones", true, true,
         0},
        {"lblEast", ControlKind::Label, "West", "minus for east longitudes, plus for west ones", true, true,
         0},
        {"cmbStati", ControlKind::ComboBox, "", "", true, false, 0},
        {"cmdPlot", ControlKind::CommandButton, "Plot", "", true, false, 0},
        {"cmdStati", ControlKind::CommandButton, "Load..", "", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Control& k = p.window.get(c.name);
        // The kind is asserted first, so txt, chk or opt below is never called on a control of
        // another kind.
        ASSERT_EQ(k.kind(), c.kind);
        if (c.kind == ControlKind::TextBox) {
            EXPECT_EQ(p.window.txt(c.name).Text(), c.caption);
        } else {
            EXPECT_EQ(k.Caption, c.caption);
        }
        EXPECT_EQ(k.ToolTipText, c.tip);
        EXPECT_EQ(k.Visible, c.visible);
        EXPECT_EQ(k.Enabled, c.enabled);
        if (c.kind == ControlKind::CheckBox) {
            EXPECT_EQ(p.window.chk(c.name).Value(), c.value);
        }
        if (c.kind == ControlKind::OptionButton) {
            EXPECT_EQ(p.window.opt(c.name).Value(), c.value != 0);
        }
    }
    // Whole reflection sector hidden at start.
    for (const char* n : {"lblreflectionsector", "ckBase", "Label_Mirror", "ckMirror", "LBLMIrrorDEC",
                          "txtmirror_dec", "lblmirror", "Txtinc_mirror", "Text_x", "Text_z"})
        EXPECT_FALSE(p.window.get(n).Visible) << n;
    EXPECT_EQ(p.window.get("Lblfilter").BackColor, kSystemColor5);
    EXPECT_EQ(p.window.get("CheckL").ForeColor, RGB(255, 255, 255));
}

TEST(MainWindow, PanelPlaces) {
    AppProgram p;
    struct Place {
        const char* name;
        double left, top, width, height;
        const char* container;
    };
    // Places are in the form's own units; a negative Left or Top, such as OptHorizontal's -225,
    // places a control partly outside its container.
    const Place places[] = {
        {"txtLAT", 1020, 15, 945, 240, "PicScroll"},
        {"OptHorizontal", 0, -225, 465, 600, "FrameInclination"},
        {"OptZenital", 0, 240, 375, 225, "FrameInclination"},
        {"FrameInclination", 15, 4590, 1950, 510, "PicScroll"},
        {"txtReclinZ", 1470, 4710, 450, 210, "PicScroll"},
        {"lblradius", -120, 5370, 1485, 240, "PicScroll"},
        {"LabelCombo", 30, 12000, 1920, 1065, "PicScroll"},
        {"cmdPlot", 1185, 12825, 750, 255, "PicScroll"},
        {"VScroll1", 1995, 675, 255, 6000, "Panel3D1"},
        {"PicScroll", 15, 690, 2000, 13575, "Panel3D1"},
        {"Picture2", 0, 0, 2295, 420, "Panel3D1"},
        {"Picture3", 0, 420, 2295, 270, "Panel3D1"},
    };
    for (const auto& c : places) {
        const Control& k = p.window.get(c.name);
        EXPECT_EQ(k.Left, c.left) << c.name;
        EXPECT_EQ(k.Top, c.top) << c.name;
        EXPECT_EQ(k.Width, c.width) << c.name;
        EXPECT_EQ(k.Height, c.height) << c.name;
        EXPECT_EQ(k.Container, c.container) << c.name;
    }
}

TEST(MainWindow, OptionGroups) {
    AppProgram p;
    // The panel's two options form one group ("P" stands apart); the frame's two another.
    p.opt("OptConvex").click();
    // Convex clears concave. Choosing in the frame's group then leaves Convex set, showing the two
    // groups are separate.
    EXPECT_FALSE(p.opt("Optconcave").Value());
    p.opt("OptHorizontal").click();
    EXPECT_FALSE(p.opt("OptZenital").Value());
    EXPECT_TRUE(p.opt("OptConvex").Value());
    p.opt("OptZenital").click();
    EXPECT_FALSE(p.opt("OptHorizontal").Value());
    EXPECT_TRUE(p.opt("OptConvex").Value());
}

TEST(MainWindow, MenuTreeAndStrips) {
    AppProgram p;
    struct Item {
        const char* name;
        const char* caption;
        const char* parent;
    };
    const Item items[] = {
        {"nome", "File", ""},
        {"mnu_Nuovo", "New", "nome"},
        {"mnuLoad", "Load...", "nome"},
        {"MnuSalva", "Save...", "nome"},
        {"mnuPrinter", "Printer setup", "nome"},
        {"mnuExit", "Exit", "nome"},
        {"M_Quadranti", "Types of sundials", ""},
        {"O_PIANI", "Flat", "M_Quadranti"},
        {"mnuVertSph", "1) Vertical : spherical trigonometry", "O_PIANI"},
        {"mnuUni", "2) Declining - reclining or inclining : spherical trigonometry", "O_PIANI"},
        {"mnuStereo", "Stereographic", "M_Quadranti"},
        {"mnuDia", "Diagramme", "mnuStereo"},
        {"mnuMirror", "Mirror", "M_Quadranti"},
        {"mnuCCs", "Cylindrical", "M_Quadranti"},
        {"mnuTools", "Tools", ""},
        {"mnu_Decl", "Utility board", "mnuTools"},
        {"mnuOption", "Options...", "mnuTools"},
        {"M_Help", "?", ""},
        {"M_About", "About Tolvarine", "M_Help"},
        {"mnuLang", "Language", ""},
        {"mnuInglese", "English", "mnuLang"},
        {"mnuItalian", "Italiano", "mnuLang"},
        {"mnuFrancais", "Français", "mnuLang"},
        {"mnuEspanol", "Espanol", "mnuLang"},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.name);
        EXPECT_EQ(p.mnu(i.name).Caption, i.caption);
        EXPECT_EQ(p.mnu(i.name).Parent, i.parent);
    }
    // Two separators in File; the item without caption in Tools is a separator line too.
    int separators = 0, blank = 0;
    for (auto& c : p.window.controls()) {
        if (c->kind() != ControlKind::MenuItem) continue;
        auto& m = static_cast<MenuItem&>(*c);
        // Adding a bool counts 1 for each matching menu item.
        separators += m.Separator && m.Parent == "nome";
        blank += m.Separator && m.Caption.empty() && m.Parent == "mnuTools";
    }
    EXPECT_EQ(separators, 2);
    EXPECT_EQ(blank, 1);
    // Only the vertical dial is checked at start.
    for (const char* n : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"})
        EXPECT_EQ(p.mnu(n).Checked, std::string(n) == "mnuVertSph") << n;

    EXPECT_EQ(p.window.cmd("cmdRun").Caption, "Run");
    EXPECT_EQ(p.window.cmd("cmdData").Caption, "Data");
    EXPECT_EQ(p.window.cmd("cmdData").ToolTipText, "Technical data of sundial");
    EXPECT_FALSE(p.window.cmd("cmdData").Visible);
    EXPECT_EQ(p.window.cmd("cmdSave").Caption, "!");
    EXPECT_EQ(p.window.cmd("cmdSave").ToolTipText, "Save default parameters for new sundials");
    EXPECT_EQ(p.window.lbl("Label2").Caption, "List of inputs");
    EXPECT_EQ(p.window.pic("PicScroll").Top, 690);
    EXPECT_EQ(p.window.pic("PicScroll").Height, 13575);
}

TEST(MainWindow, ScrollingMovesThePanel) {
    AppProgram p;
    ScrollBar& bar = p.window.scroll("VScroll1");
    EXPECT_EQ(bar.Min, 0);
    EXPECT_EQ(bar.Max, 6375);
    EXPECT_EQ(bar.SmallChange, 10);
    EXPECT_EQ(bar.LargeChange, 500);
    bar.setValue(6375);
    // Top is 690 minus Value: 690 - 6375 = -5685, and 690 - 10 = 680.
    EXPECT_EQ(p.window.pic("PicScroll").Top, -5685);
    bar.setValue(10);
    EXPECT_EQ(p.window.pic("PicScroll").Top, 680);
    bar.setValue(0);
    EXPECT_EQ(p.window.pic("PicScroll").Top, 690);
}

TEST(MainWindow, ResizeStretchesTheScrollBarOnlyWhenThereIsRoom) {
    AppProgram p;
    ScrollBar& bar = p.window.scroll("VScroll1");
    const double before = bar.Height;
    // The bar's height becomes the new height minus 675, but only when that result is above 1: 676
    // would give 1 and leaves the height, 677 gives 2, and 9000 gives 8325.
    p.window.MDIForm_Resize(676);
    EXPECT_EQ(bar.Height, before);
    p.window.MDIForm_Resize(677);
    EXPECT_EQ(bar.Height, 2);
    p.window.MDIForm_Resize(9000);
    EXPECT_EQ(bar.Height, 9000 - 675);
    // Resizing does not move the scrolling panel.
    EXPECT_EQ(p.window.pic("PicScroll").Top, 690);
}

TEST(MainWindow, MenuItemsReachTheirRoutines) {
    AppProgram p;
    struct Case {
        const char* item;
        const char* call;
    };
    const Case cases[] = {{"mnu_Decl", "ShowUtilityBoard"},
                          {"mnuOption", "ShowOptionsDialog"},
                          {"M_About", "ShowAboutBox"},
                          {"mnuExit", "endProgram"}};
    for (const auto& c : cases) {
        // Cleared per item, so each item must produce exactly one call.
        p.calls.clear();
        p.mnu(c.item).click();
        EXPECT_EQ(p.calls, std::vector<std::string>{c.call}) << c.item;
    }
    p.calls.clear();
    p.window.cmd("cmdSave").click();
    // cmdData reaches its routine even though it is hidden at start.
    p.window.cmd("cmdData").click();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"SalvaParametri", "cmdData_Click"}));
    // The item without caption does nothing.
    p.calls.clear();
    p.mnu("mnuBlank").click();
    EXPECT_TRUE(p.calls.empty());
}

TEST(MainWindow, ProjectDialogs) {
    AppProgram p;
    // Cancelled: nothing.
    p.mnu("mnuLoad").click();
    p.mnu("MnuSalva").click();
    EXPECT_TRUE(p.calls.empty());
    ASSERT_EQ(p.host.fileDialogs.size(), 2u);
    EXPECT_EQ(p.host.fileDialogs[0].defaultExt, "sun");
    EXPECT_EQ(p.host.fileDialogs[0].defaultName, "*.sun");
    // Both dialogs open in the folder of the program file.
    const std::string programDir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(p.host.fileDialogs[0].initialDir, programDir);
    EXPECT_EQ(p.host.fileDialogs[1].initialDir, programDir);

    // Answers are used in order: the first by Load, the second by Save.
    p.host.fileAnswers = {std::string("/data/dials/home.sun"), std::string("/data/out.sun")};
    p.mnu("mnuLoad").click();
    p.mnu("MnuSalva").click();
    EXPECT_EQ(p.calls,
              (std::vector<std::string>{"ApriFile /data/dials/home.sun", "SalvaFile /data/out.sun"}));
    // The plot window's caption is the loaded file's name without its folder.
    EXPECT_EQ(links().plotWindow.caption(), "home.sun");
    EXPECT_TRUE(p.host.questions.empty());

    // With a project open, loading asks first; No ends the command.
    p.mnu("mnuLoad").click();
    ASSERT_EQ(p.host.questions.size(), 1u);
    EXPECT_EQ(p.host.questions[0], "Attention! do you wish to close the file home.sun?");
    // The count stays at 4 from the two earlier pairs, so no file dialog opened after the
    // question.
    EXPECT_EQ(p.host.fileDialogs.size(), 4u);
}
} // namespace
