// Toolbar, panels, axes, key filter, mouse read-out and the plot window model
// (no display: recording devices).
#include "plot/PlotFixture.h"

#include "common/Colors.h"
#include "common/Numbers.h"
#include "plot/PlotWindow.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
struct Toolbar : PlotFixture {
    void click(const char* name) { z.form().cmd(name).click(); }
    size_t lineCount() const { return z.LineRecords().size(); }
};
} // namespace

TEST_F(Toolbar, AxesRunAcrossTheAreaAndEachPressAddsACopyThatClearRemoves) {
    for (int i = 0; i < 3; ++i) click("cmdAssi");
    EXPECT_TRUE(z.form().pic("PicAssi").Visible);
    ASSERT_EQ(z.LineRecords().size(), 6u);
    ASSERT_EQ(z.TextRecords().size(), 9u);
    const LineRecord& x = z.LineRecords()[0];
    const LineRecord& y = z.LineRecords()[1];
    EXPECT_EQ(z.layerName(x.layer), "AsseX");
    EXPECT_EQ(z.layerName(y.layer), "AsseY");
    EXPECT_EQ(x.Color, Palette16(12));
    // x axis from the left to the right edge, y axis from the top to the bottom edge.
    EXPECT_DOUBLE_EQ(x.X1, -0.5);
    EXPECT_DOUBLE_EQ(x.X2, 1.5);
    EXPECT_DOUBLE_EQ(y.Y1, -0.25);
    EXPECT_DOUBLE_EQ(y.Y2, 0.75);
    EXPECT_EQ(z.TextRecords()[0].Text.substr(0, 1), "O");
    EXPECT_DOUBLE_EQ(z.TextRecords()[1].Y1, -0.25 + 0.04);
    EXPECT_DOUBLE_EQ(z.TextRecords()[2].X1, 2 - 0.5 - 0.04);
    // Drawn on the screen at the device rows and columns of the origin.
    const auto lines = screen.only('L');
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_DOUBLE_EQ(lines[0].y1, dy(0));
    EXPECT_DOUBLE_EQ(lines[1].x1, dx(0));

    click("cmdPulisci");
    EXPECT_TRUE(z.DrawKinds().empty());
    EXPECT_TRUE(z.TextRecords().empty());
}

TEST_F(Toolbar, InvertTwiceRestoresTheDrawingAndTheButtonColour) {
    z.xLine(0.1, 0.1, 0.6, 0.3, 4);
    screen.calls.clear();
    z.Refresh();
    const auto before = screen.calls;
    const int32_t normal = z.form().cmd("cmdInvX").BackColor;
    click("cmdInvX");
    EXPECT_EQ(z.InvX, -1);
    EXPECT_EQ(z.form().cmd("cmdInvX").BackColor, 0x80FFFF);
    screen.calls.clear();
    click("cmdInvX");
    EXPECT_EQ(z.InvX, 1);
    EXPECT_EQ(z.form().cmd("cmdInvX").BackColor, normal);
    ASSERT_EQ(screen.calls.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(screen.calls[i].op, before[i].op);
        EXPECT_DOUBLE_EQ(screen.calls[i].x1, before[i].x1);
        EXPECT_DOUBLE_EQ(screen.calls[i].x2, before[i].x2);
    }
    click("cmdInvY");
    EXPECT_EQ(z.InvY, -1);
    click("cmdPulisci"); // Clear puts both axes back and the buttons' colour too
    EXPECT_EQ(z.InvY, 1);
    EXPECT_EQ(z.form().cmd("cmdInvY").BackColor, normal);
}

TEST_F(Toolbar, AxisPanelUpdateMovesTheOriginAndStaysOpen) {
    Form& f = z.form();
    click("cmdAssi");
    // "0,3" typed through the key filter arrives as "0.3".
    std::string typed;
    for (char c : std::string("0,3")) {
        int k = f.txt("txtY").pressKey(c);
        if (k) typed += char(k);
    }
    EXPECT_EQ(typed, "0.3");
    f.txt("txtX").setText("0.5");
    f.txt("txtY").setText(typed);
    click("cmdAssiAgg");
    EXPECT_DOUBLE_EQ(z.ShiftX(), 0.5);
    EXPECT_DOUBLE_EQ(z.ShiftY(), 0.3);
    EXPECT_TRUE(f.pic("PicAssi").Visible);
    // The new axes pass through the new origin: 0.5 m right of, 0.3 m below the corner.
    const auto lines = screen.only('L');
    ASSERT_GE(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[lines.size() - 1].x1, 0.5 * sf());
    EXPECT_DOUBLE_EQ(lines[lines.size() - 2].y1, 0.3 * sf());
    click("cmdAssiChiudi");
    EXPECT_FALSE(f.pic("PicAssi").Visible);
    // An empty box reads 0: the origin goes to the left edge.
    f.txt("txtX").setText("");
    click("cmdAssiAgg");
    EXPECT_EQ(z.ShiftX(), 0);
}

TEST_F(Toolbar, AreaPanelUpdateGoesThroughTheSetters) {
    Form& f = z.form();
    click("cmdDim");
    EXPECT_TRUE(f.pic("picDimensioni").Visible);
    f.txt("txtQH").setText("20");
    f.txt("txtQL").setText("3.5");
    click("cmdQAggiorna");
    EXPECT_EQ(z.QuadranteH(), 15);
    EXPECT_EQ(z.QuadranteL(), 3.5);
    EXPECT_EQ(z.Scala(), 100);
    EXPECT_EQ(f.txt("txtQH").Text(), "15");
    EXPECT_FALSE(f.pic("picDimensioni").Visible);
}

TEST_F(Toolbar, PanelBoxesUseThePointWhateverTheLocale) {
    setLocaleDecimalSeparator(',');
    z.ShiftX(0.125);
    z.QuadranteL(2.5);
    EXPECT_EQ(z.form().txt("txtX").Text(), "0.125");
    EXPECT_EQ(z.form().txt("txtQL").Text(), "2.5");
    EXPECT_EQ(z.form().lbl("lblDimVal").Caption, "1 x 2,5"); // the read-only label follows the user
    // What the boxes show reads back as the same value.
    z.form().cmd("cmdAssiAgg").click();
    EXPECT_EQ(z.ShiftX(), 0.125);
    setLocaleDecimalSeparator('.');
}

TEST_F(Toolbar, ScaleListSetsTheScaleAndRedraws) {
    Form& f = z.form();
    z.xLine(0, 0, 0.2, 0, 4);
    screen.calls.clear();
    ComboBox& c = f.cmb("cmbScala");
    ASSERT_EQ(c.items.front(), "1:4");
    c.setListIndex(2); // "1:10"
    EXPECT_EQ(z.Scala(), 10);
    ASSERT_FALSE(screen.calls.empty());
    EXPECT_EQ(screen.calls.front().op, 'K');
    EXPECT_EQ(screen.only('L').size(), 1u);
}

TEST(KeyFilter, LetsNumbersThroughAndBeepsAtTheRest) {
    ScriptedHost host;
    HostScope scope(host);
    struct Case {
        int in, out;
    } cases[] = {{'0', '0'}, {'9', '9'}, {'-', '-'}, {'.', '.'}, {',', '.'}, {8, 8},
                 {'a', 0},   {'E', 0},   {' ', 0},   {13, 0},    {'+', 0},   {0xE8, 0}};
    int beeps = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(daZire::InputSoloNumeri(int16_t(c.in)), c.out) << c.in;
        if (c.out == 0) ++beeps;
    }
    EXPECT_EQ(host.beeps, beeps);
}

TEST_F(Toolbar, MouseReadOutInMillimetresRoundsDown) {
    struct Case {
        double X, Y, sx, sy;
        const char* label;
    } cases[] = {
        {0, 0, 1, 0.5, "-1000 : -500"},
        // 0.4 mm left of the origin reads -1, not 0 (picture at 1:4: 14175 twips per metre).
        {(0.5 - 0.0004) * 14175, 0.25 * 14175, 0.5, 0.25, "-1 :  0"},
        {8859.375, 2977, 0.5, 0.25, " 125 : -40"},
    };
    for (const Case& c : cases) {
        z.ShiftX(c.sx);
        z.ShiftY(c.sy);
        z.picPlot_MouseDown(c.X, c.Y);
        EXPECT_EQ(z.form().lbl("lblXYval").Caption, c.label);
    }
}

TEST_F(Toolbar, DxfButtonStartsTheViewerOnlyWhenItIsThere) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tolv_dxfbtn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "a b;$(x).dxf").string();
    std::tm tm{};
    tm.tm_year = 2026 - 1900, tm.tm_mon = 11, tm.tm_mday = 31, tm.tm_hour = 23, tm.tm_min = 59,
    tm.tm_sec = 58;
    tm.tm_isdst = -1;
    host.wall = std::chrono::system_clock::from_time_t(std::mktime(&tm));

    // The configured place holds nothing on this system: the file is written, nothing starts.
    host.fileAnswers.push_back(file);
    z.form().cmd("cmdDxf").click();
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].defaultName, "DXF20261231235958");
    // The dialog opens in the folder the program runs from.
    EXPECT_EQ(host.fileDialogs[0].initialDir, fs::canonical("/proc/self/exe").parent_path().string());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(host.started.empty());

    // A plain file there is no program either.
    const fs::path viewer = dir / "viewer";
    std::ofstream(viewer) << "#!/bin/sh\n";
    z.DxfViewerPath = viewer.string();
    host.fileAnswers.push_back(file);
    z.form().cmd("cmdDxf").click();
    EXPECT_TRUE(host.started.empty());

    // An executable: started with the file name as one argument, as it is.
    fs::permissions(viewer, fs::perms::owner_all);
    host.fileAnswers.push_back(file);
    z.form().cmd("cmdDxf").click();
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0].path, viewer.string());
    EXPECT_EQ(host.started[0].args, std::vector<std::string>{file});
    // Cancelled: the viewer starts without a file.
    z.form().cmd("cmdDxf").click();
    ASSERT_EQ(host.started.size(), 2u);
    EXPECT_TRUE(host.started[1].args.empty());

    // The configured place as shipped is a relative name: the program found
    // there is started by its absolute path, never looked up on the search path.
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    z.DxfViewerPath = "C:\\Programmi\\CADSoftTools\\ABViewer 11\\ABViewer.exe ";
    fs::copy_file(viewer, dir / z.DxfViewerPath);
    z.form().cmd("cmdDxf").click();
    fs::current_path(here);
    ASSERT_EQ(host.started.size(), 3u);
    EXPECT_EQ(host.started[2].path, (dir / z.DxfViewerPath).string());
    fs::remove_all(dir);
}

TEST_F(Toolbar, SaveButtonOffersImageBmpAndReportsAFailure) {
    std::vector<std::string> saved;
    z.SavePicture = [&](const std::string& f, std::string& why) {
        saved.push_back(f);
        why = "disk full";
        return f != "bad.bmp";
    };
    z.form().cmd("cmdSave").click(); // cancelled: nothing
    host.fileAnswers.push_back(std::string("ok.bmp"));
    z.form().cmd("cmdSave").click();
    host.fileAnswers.push_back(std::string("bad.bmp"));
    z.form().cmd("cmdSave").click();
    ASSERT_EQ(host.fileDialogs.size(), 3u);
    EXPECT_EQ(host.fileDialogs[0].defaultName, "Image.bmp");
    EXPECT_EQ(host.fileDialogs[0].defaultExt, "bmp");
    EXPECT_EQ(host.fileDialogs[0].initialDir,
              std::filesystem::canonical("/proc/self/exe").parent_path().string());
    EXPECT_EQ(saved, (std::vector<std::string>{"ok.bmp", "bad.bmp"}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "The bitmap file bad.bmp was not written: disk full");
}

TEST(PlotWindowModel, LoadResizeAndTheCloseQuestion) {
    ScriptedHost host;
    HostScope scope(host);
    dial() = DialState();
    dial().gQuadHSaved = 20;
    dial().gQuadLSaved = 2.8;
    gOptions().IXBackColor(0x123456);
    frmIX w;
    w.Form_Load();
    EXPECT_EQ(w.daZire1.QuadranteH(), 15); // through the setter
    EXPECT_EQ(w.daZire1.QuadranteL(), 2.8);
    EXPECT_EQ(w.daZire1.BackColor(), 0x123456);
    EXPECT_EQ(w.daZire1.Marchio(), frmIX::applicationTitle());
    w.daZire1.ShiftX(0.1);
    w.Form_Resize(12000, 8000);
    EXPECT_DOUBLE_EQ(w.daZire1.ShiftX(), 1.4);
    EXPECT_DOUBLE_EQ(w.daZire1.ShiftY(), 15 / 3.3333333);

    bool cancel = false;
    w.Form_Unload(cancel); // no project file: no question
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(host.questions.empty());
    w.Caption = "garden.sun";
    frmIX::translator() = [](const std::string& s) { return "[" + s + "]"; };
    w.Form_Unload(cancel); // No
    EXPECT_TRUE(cancel);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "[Attention! do you wish to close the file ]garden.sun?");
    frmIX::translator() = nullptr;
    cancel = false;
    host.yesNoAnswers.push_back(true);
    w.Form_Unload(cancel);
    EXPECT_FALSE(cancel);
    gOptions() = clsOptions();
    dial() = DialState();
}
