// The board's window model: loading, modes, sign buttons, transfer, exit,
// degree conversions, key filter and focus handling.
#include "BoardFixture.h"

#include "common/Numbers.h"
#include "forms/Host.h"

#include <cmath>
#include <ctime>

namespace {
// Each case sets the main panel's boxes and then builds and loads a fresh board, so Form_Load
// reads the panel as it stands; the fixture's own board, loaded in SetUp, supplies the clock
// checks after the loop.
TEST_F(BoardTest, LoadCopiesThePlaceAndTheClock) {
    struct Case {
        const char* lat;
        // The expected latitude sign caption, degrees, minutes and seconds text. For "12.1" the
        // fraction is a little under 0.1 in binary, so minutes come out as 5.99999… and are
        // truncated to 5, and the remaining 59.9999… seconds print as 60.0000 at four places. For
        // "45.5.3" the test expects the leading 45.5, giving 45 and 30.
        const char *sign, *g, *p, *s;
    } cases[] = {
        {"-7.75", "-", "7", "45", "0.0000"},
        {"12.1", "+", "12", "5", "60.0000"}, // truncated, nothing carried
        {"", "+", "0", "0", "0.0000"},
        {"45.5.3", "+", "45", "30", "0.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lat);
        mainBox("txtLAT").setText(c.lat);
        mainBox("txtLON").setText("-9.5");
        mainBox("TxtFuso").setText("-1");
        // A local board, so each case loads from scratch instead of reusing the fixture's board.
        frmDeclin b;
        b.Form_Load();
        EXPECT_EQ(b.txt("txtLAT").Text(), c.lat); // copied as it stands
        EXPECT_EQ(b.cmd("cmdSign(0)").Caption, c.sign);
        EXPECT_EQ(b.txt("txtLatG").Text(), c.g);
        EXPECT_EQ(b.txt("txtLatP").Text(), c.p);
        EXPECT_EQ(b.txt("txtLATS").Text(), c.s);
        EXPECT_EQ(b.cmd("cmdSign(1)").Caption, "-");
        // Longitude -9.5 gives the "-" caption, 9 degrees and 0.5 × 60 = 30 minutes.
        EXPECT_EQ(b.txt("txtLonG").Text(), "9");
        EXPECT_EQ(b.txt("txtLonP").Text(), "30");
        EXPECT_EQ(b.txt("TxtFuso").Text(), "-1");
    }
    // Local clock fields without leading zeros; the design texts stay.
    std::time_t t = std::chrono::system_clock::to_time_t(program.host.wall);
    // The expected day, month and hour go through localtime_r, because the board shows the host
    // clock in the machine's own zone and those fields depend on where the test runs.
    std::tm local{};
    localtime_r(&t, &local);
    EXPECT_EQ(board->txt("txtDay").Text(), std::to_string(local.tm_mday));
    EXPECT_EQ(board->txt("txtMonth").Text(), std::to_string(local.tm_mon + 1));
    EXPECT_EQ(board->txt("txtYear").Text(), "2024");
    EXPECT_EQ(board->txt("txtHH").Text(), std::to_string(local.tm_hour));
    EXPECT_EQ(board->txt("txtMM").Text(), "0");
    EXPECT_EQ(board->txt("txtSS").Text(), "0");
    // The remaining boxes are expected to keep their design texts after the load.
    EXPECT_EQ(board->txt("txtAngle").Text(), "0");
    EXPECT_EQ(board->txt("Textx").Text(), "0.235");
    EXPECT_EQ(board->txt("Textz").Text(), ".57");
    EXPECT_EQ(board->txt("txtResult").Text(), "");
    EXPECT_EQ(board->chk("ckDst").Value(), 0);
}

TEST_F(BoardTest, LoadOpensOnAPlaceTooLargeForANumber) {
    // The panel's boxes can hold such texts (the key filter passes digits; a
    // project or defaults file can carry "1e309"): the board still opens, the
    // overflowing coordinate with empty degree boxes, the other one converted.
    const std::string digits(310, '9');
    struct Case {
        std::string lat, lon;
    } cases[] = {
        {digits, "-9.5"}, {"1e309", "-9.5"}, {"-1e309", "-9.5"}, {"12.1", "1e309"}, {digits, "-" + digits}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lat.substr(0, 8) + " " + c.lon.substr(0, 8));
        mainBox("txtLAT").setText(c.lat);
        mainBox("txtLON").setText(c.lon);
        frmDeclin b;
        ASSERT_NO_THROW(b.Form_Load());
        EXPECT_EQ(b.txt("txtLAT").Text(), c.lat);
        EXPECT_EQ(b.txt("txtLON").Text(), c.lon);
        // Any latitude other than "12.1" and any longitude other than "-9.5" is one of the
        // overflowing texts, and its three degree boxes are expected empty.
        const bool latOver = c.lat != "12.1", lonOver = c.lon != "-9.5";
        const char* const latBoxes[] = {"txtLatG", "txtLatP", "txtLATS"};
        const char* const lonBoxes[] = {"txtLonG", "txtLonP", "txtLonS"};
        const std::vector<std::string> latWant =
            latOver ? std::vector<std::string>{"", "", ""} : std::vector<std::string>{"12", "5", "60.0000"};
        const std::vector<std::string> lonWant =
            lonOver ? std::vector<std::string>{"", "", ""} : std::vector<std::string>{"9", "30", "0.0000"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(b.txt(latBoxes[i]).Text(), latWant[size_t(i)]);
            EXPECT_EQ(b.txt(lonBoxes[i]).Text(), lonWant[size_t(i)]);
        }
        // An overflowing coordinate leaves its sign button at "+", even for "-1e309" or a "-"
        // before the digits, because only converted values set the sign.
        EXPECT_EQ(b.cmd("cmdSign(0)").Caption, "+");
        EXPECT_EQ(b.cmd("cmdSign(1)").Caption, lonOver ? "+" : "-");
        EXPECT_EQ(b.txt("txtYear").Text(), "2024"); // the load went on to the clock
        // Loading also leaves the board in decimal mode.
        EXPECT_TRUE(b.opt("optModoDec").Value());
    }
}

TEST_F(BoardTest, ModesEnableOneNotationAndMoveTheFocus) {
    frmDeclin& b = *board;
    const char* decimal[] = {"txtLAT", "txtLON"};
    const char* sex[] = {"txtLatG", "txtLatP", "txtLATS", "txtLonG", "txtLonP", "txtLonS"};
    auto expectMode = [&](bool dec) {
        for (const char* n : decimal) {
            EXPECT_EQ(b.txt(n).Enabled, dec) << n;
            // The enabled notation's boxes are white, and the disabled one's take the button face
            // colour.
            EXPECT_EQ(b.txt(n).BackColor, dec ? kBoxWhite : kSysButtonFace) << n;
        }
        for (const char* n : sex) {
            EXPECT_EQ(b.txt(n).Enabled, !dec) << n;
            EXPECT_EQ(b.txt(n).BackColor, dec ? kSysButtonFace : kBoxWhite) << n;
        }
        EXPECT_TRUE(b.cmd("cmdSign(0)").Enabled);
        EXPECT_TRUE(b.cmd("cmdSign(1)").Enabled);
    };
    // Loaded hidden: decimal mode, the focus move skipped.
    expectMode(true);
    EXPECT_TRUE(b.opt("optModoDec").Value());
    // A hidden board moves no focus on load, so no control is active yet.
    EXPECT_EQ(b.ActiveControl(), nullptr);
    // Shown: the first control in tab order that can take the focus.
    b.Visible = true;
    b.focusFirst();
    EXPECT_EQ(b.ActiveControl(), &b.get("txtLAT"));
    // Switching modes also sends the focus to the first box of the newly enabled notation.
    b.opt("OptModoSess").click();
    expectMode(false);
    EXPECT_EQ(b.ActiveControl(), &b.get("txtLatG"));
    // A disabled box cannot take the focus, which is what lets the tab order skip it.
    EXPECT_FALSE(b.canFocus(b.get("txtLAT")));
    b.opt("optModoDec").click();
    expectMode(true);
    EXPECT_EQ(b.ActiveControl(), &b.get("txtLAT"));
    EXPECT_FALSE(b.canFocus(b.get("txtLatG")));
}

TEST_F(BoardTest, TabOrderSkipsDisabledBoxes) {
    frmDeclin& b = *board;
    b.Visible = true;
    b.focusFirst();
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(b.ActiveControl()->name());
        b.tabNext();
    }
    // In decimal mode the six sexagesimal boxes never appear, and cmdTrans follows straight after
    // the longitude.
    EXPECT_EQ(seen, (std::vector<std::string>{"txtLAT", "txtLON", "cmdTrans", "txtDay", "txtMonth", "txtYear"}));
    b.opt("OptModoSess").click();
    seen.clear();
    // Seven steps cover the six sexagesimal boxes, then the button after them.
    for (int i = 0; i < 7; ++i) {
        seen.push_back(b.ActiveControl()->name());
        b.tabNext();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"txtLatG", "txtLatP", "txtLATS", "txtLonG", "txtLonP", "txtLonS",
                                              "cmdTrans"}));
}

TEST_F(BoardTest, SignButtonsToggleTheirOwnCoordinate) {
    frmDeclin& b = *board;
    b.txt("txtLAT").setText("45.5");
    b.txt("txtLON").setText("9");
    // Both captions are forced to "+" so the direction of the first click is known whatever the
    // load set.
    b.cmd("cmdSign(0)").Caption = b.cmd("cmdSign(1)").Caption = "+";
    b.cmd("cmdSign(0)").click();
    EXPECT_EQ(b.cmd("cmdSign(0)").Caption, "-");
    EXPECT_EQ(b.txt("txtLAT").Text(), "-45.5");
    EXPECT_EQ(b.txt("txtLON").Text(), "9");
    b.cmd("cmdSign(0)").click();
    EXPECT_EQ(b.cmd("cmdSign(0)").Caption, "+");
    EXPECT_EQ(b.txt("txtLAT").Text(), "45.5");
    // The longitude's button, also while its box is disabled.
    b.opt("OptModoSess").click();
    // The longitude button still acts while txtLON is disabled in sexagesimal mode, and it leaves
    // the latitude and its button alone.
    b.cmd("cmdSign(1)").click();
    EXPECT_EQ(b.cmd("cmdSign(1)").Caption, "-");
    EXPECT_EQ(b.txt("txtLON").Text(), "-9");
    EXPECT_EQ(b.txt("txtLAT").Text(), "45.5");
    EXPECT_EQ(b.cmd("cmdSign(0)").Caption, "+");
    // A zero stays a plain zero.
    b.txt("txtLAT").setText("0");
    // Toggling a zero yields "0", not "-0".
    b.cmd("cmdSign(0)").click();
    EXPECT_EQ(b.txt("txtLAT").Text(), "0");
}

TEST_F(BoardTest, ConversionsBetweenTheNotations) {
    struct Split {
        double in, g, p;
        const char* s;
    } splits[] = {{12.1, 12, 5, "60.0000"}, {-7.75, -7, -45, "0.0000"}, {45.5, 45, 30, "0.0000"},
                  {0.1, 0, 6, "0.0000"},    {1.51, 1, 30, "36.0000"},    {-45.5, -45, -30, "0.0000"}};
    for (const auto& c : splits) {
        double g, p, s;
        // Each nonzero part carries the sign: -7.75 splits into -7 degrees and -45 minutes. For
        // 1.51, 0.51 × 60 = 30.6 gives 30 minutes and 0.6 × 60 = 36 seconds.
        frmDeclin::GradiDecToSex(c.in, g, p, s);
        EXPECT_EQ(g, c.g) << c.in;
        EXPECT_EQ(p, c.p) << c.in;
        // Seconds are compared by magnitude at four places, the form the boxes show.
        EXPECT_EQ(Fixed(std::fabs(s), 4), c.s) << c.in;
        // The parts must add back to the input within 1e-12, even where the seconds print as
        // 60.0000.
        EXPECT_NEAR(std::fabs(g) + std::fabs(p) / 60 + std::fabs(s) / 3600, std::fabs(c.in), 1e-12);
    }
    struct Join {
        const char* sign;
        double g, p, s;
        const char* out;
    } joins[] = {{"+", 12, 5, 59.99999999999, "12.10000"}, {"+", 12, 75, 0, "13.25000"},
                 {"-", 0, 0, 0, "-0.00000"},               {"-", 7, 45, 0, "-7.75000"},
                 {"+", 1, 30, 36, "1.51000"},             {"x", 1, 0, 0, "x1.00000"}};
    // GradiSexToDec prefixes the caption text unchanged ("x" gives "x1.00000") and writes five
    // decimals. Minutes over 59 are not refused: 12 + 75/60 gives 13.25000, and 59.99999999999
    // seconds round up to 12.10000.
    for (const auto& c : joins) EXPECT_EQ(frmDeclin::GradiSexToDec(c.sign, c.g, c.p, c.s), c.out);
}

TEST_F(BoardTest, FocusLossRewritesTheOtherNotation) {
    frmDeclin& b = *board;
    b.Visible = true;
    b.opt("OptModoSess").click();
    // Typing 75 minutes: the decimal box gets 13.25, the minutes box keeps 75.
    b.txt("txtLatG").setText("12");
    b.txt("txtLatP").setText("75");
    b.txt("txtLATS").setText("0");
    b.cmd("cmdSign(0)").Caption = "+";
    // Focusing txtLatP first means the next SetFocus raises txtLatP's focus-loss handler.
    b.txt("txtLatP").SetFocus();
    b.txt("txtLATS").SetFocus(); // txtLatP loses it
    EXPECT_EQ(b.txt("txtLAT").Text(), "13.25000");
    EXPECT_EQ(b.txt("txtLatP").Text(), "75");
    // "-" with 0 0 0, then leaving the decimal box in decimal mode: the sign turns "+".
    b.cmd("cmdSign(0)").Caption = "-";
    b.txt("txtLatG").setText("0");
    b.txt("txtLatP").setText("0");
    b.txt("txtLATS").setText("0");
    b.txt("txtLatG").SetFocus(); // txtLATS loses it
    EXPECT_EQ(b.txt("txtLAT").Text(), "-0.00000");
    b.opt("optModoDec").click(); // txtLatG loses it, the focus goes to txtLAT
    b.txt("txtLON").SetFocus();  // txtLAT loses it
    EXPECT_EQ(b.cmd("cmdSign(0)").Caption, "+");
    // Leaving the decimal box rewrites the sexagesimal boxes from its value, so the seconds read
    // the four-place zero.
    EXPECT_EQ(b.txt("txtLATS").Text(), "0.0000");
    // The longitude's boxes answer only to the longitude.
    b.txt("txtLON").setText("-12.1");
    b.txt("txtAngle").SetFocus();
    EXPECT_EQ(b.cmd("cmdSign(1)").Caption, "-");
    EXPECT_EQ(b.txt("txtLonG").Text(), "12");
    EXPECT_EQ(b.txt("txtLonS").Text(), "60.0000");
    // The latitude keeps the text written by the earlier rewrite.
    EXPECT_EQ(b.txt("txtLAT").Text(), "-0.00000");
}

TEST_F(BoardTest, GainingTheFocusSelectsTheWholeText) {
    frmDeclin& b = *board;
    b.Visible = true;
    for (const char* n : {"txtLAT", "txtLON", "txtAngle", "txtDay", "txtMonth", "txtYear", "txtHH", "txtMM", "txtSS",
                          "TxtFuso"}) {
        b.txt(n).setText("12.345");
        b.txt(n).SetFocus();
        EXPECT_EQ(b.txt(n).SelStart(), 0) << n;
        // Six is the length of "12.345", so every listed box selects all its text on focus.
        EXPECT_EQ(b.txt(n).SelLength(), 6) << n;
    }
    b.opt("OptModoSess").click();
    for (const char* n : {"txtLatG", "txtLatP", "txtLATS", "txtLonG", "txtLonP", "txtLonS"}) {
        b.txt(n).SetFocus();
        EXPECT_EQ(b.txt(n).SelStart(), 0) << n;
        // The sexagesimal boxes keep their own texts, so their lengths are read back rather than
        // fixed.
        EXPECT_EQ(b.txt(n).SelLength(), int(b.txt(n).Text().size())) << n;
    }
    // The spot boxes and the report select nothing.
    b.txt("Textx").SetFocus();
    // Textx is expected to select nothing on focus.
    EXPECT_EQ(b.txt("Textx").SelLength(), 0);
}

TEST_F(BoardTest, KeyFilterMatrix) {
    ScriptedHost& h = program.host;
    struct Box {
        const char* name;
        bool filtered, signs;
    } boxes[] = {{"txtLAT", true, true},    {"txtLON", true, true},    {"txtAngle", true, true},
                 {"txtLatG", true, false},  {"txtLatP", true, false},  {"txtLATS", true, false},
                 {"txtLonG", true, false},  {"txtLonP", true, false},  {"txtLonS", true, false},
                 {"txtDay", false, false},  {"txtMonth", false, false}, {"txtYear", false, false},
                 {"txtHH", false, false},   {"txtMM", false, false},   {"txtSS", false, false},
                 {"TxtFuso", false, false}, {"Textx", false, false},   {"Textz", false, false}};
    struct Key {
        int code;
        int kind; // 0 always, 1 signs, 2 never
    } keys[] = {{'0', 0}, {'5', 0}, {'9', 0}, {'.', 0}, {8, 0},  {'+', 1}, {'-', 1},
                {',', 2}, {'a', 2}, {'E', 2}, {' ', 2}, {13, 2}, {3, 2},   {22, 2}, {24, 2}};
    for (const auto& b : boxes) {
        for (const auto& k : keys) {
            // Unfiltered boxes pass every key. Filtered boxes pass digits, '.' and backspace (8),
            // and take '+' and '-' only where signs are allowed. Letters, the comma, the space and
            // the other control codes are dropped.
            const bool accepted = !b.filtered || k.kind == 0 || (k.kind == 1 && b.signs);
            // pressKey returns the code the box keeps, and 0 for a dropped key.
            EXPECT_EQ(board->txt(b.name).pressKey(k.code), accepted ? k.code : 0) << b.name << " key " << k.code;
        }
    }
    EXPECT_EQ(h.beeps, 0); // refused keys are dropped silently
}

TEST_F(BoardTest, TransferSendsOnlyLatitudeAndLongitude) {
    frmDeclin& b = *board;
    b.Visible = true;
    // The main zone -1 differs from the board's 3, so the check at the end shows the zone stays
    // behind.
    mainBox("TxtFuso").setText("-1");
    b.opt("OptModoSess").click();
    b.txt("txtLatG").setText("45");
    b.txt("txtLatP").setText("30");
    b.txt("txtLATS").setText("0");
    b.cmd("cmdSign(0)").Caption = "+";
    b.txt("TxtFuso").setText("3");
    // A longitude other than the one the board copied at load, so only a
    // transfer can bring it to the main window.
    ASSERT_NE(mainBox("txtLON").Text(), "12.25");
    b.txt("txtLON").setText("12.25");
    // The button takes the focus before its click: the minutes reach the decimal box first.
    b.txt("txtLatP").SetFocus();
    // press gives the button the focus before clicking it, which is what rewrites txtLAT from 45°
    // 30' as 45.50000 before the transfer.
    b.cmd("cmdTrans").press();
    EXPECT_EQ(mainBox("txtLAT").Text(), "45.50000");
    EXPECT_EQ(mainBox("txtLON").Text(), "12.25");
    EXPECT_EQ(mainBox("TxtFuso").Text(), "-1");
}

TEST_F(BoardTest, ExitEscAndTheInstructionWindows) {
    frmDeclin& b = *board;
    int closes = 0;
    std::vector<std::string> shown;
    int mirrors = 0;
    b.Close = [&] { ++closes; };
    // ShowModal is replaced so the scroll checks run while the instruction window is shown.
    b.ShowModal = [&](Form& f) {
        shown.push_back(f.name());
        // Dragging the thumb to the end slides the picture up by 8500 twips.
        EXPECT_EQ(f.pic("Image1").Top, -15);
        // Image1's top follows 500 minus the scroll value: 9000 gives -8500, 500 gives 0 and 5000
        // gives -4500. The -15 above is its position before any scroll.
        f.scroll("VScroll1").setValue(9000);
        EXPECT_EQ(f.pic("Image1").Top, -8500);
        f.scroll("VScroll1").setValue(500);
        EXPECT_EQ(f.pic("Image1").Top, 0);
        f.scroll("VScroll1").setValue(5000);
        EXPECT_EQ(f.pic("Image1").Top, -4500);
    };
    b.ShowInfoMirror = [&] { ++mirrors; };
    b.cmd("cmdInfo").click();
    // The mirror button goes through ShowInfoMirror rather than ShowModal, so shown holds only
    // frmInfoDec.
    b.cmd("cmdMirror").click();
    EXPECT_EQ(shown, std::vector<std::string>{"frmInfoDec"});
    EXPECT_EQ(mirrors, 1);
    b.Visible = true;
    b.txt("txtLAT").SetFocus();
    // Escape reaches cmdExit because it is the Cancel button; its click both closes and hides the
    // board.
    b.pressEscape();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(b.Visible);
    b.cmd("cmdExit").click();
    EXPECT_EQ(closes, 2);
}

TEST_F(BoardTest, TheBoardAsDesigned) {
    frmDeclin& b = *board;
    EXPECT_EQ(b.Caption, "Utility board - Outils - Strumenti - Herramientas");
    EXPECT_EQ(b.Width, 6915);
    EXPECT_EQ(b.Height, 6570);
    EXPECT_EQ(b.get("cmdTrans").Caption, "Transfer to main screen...");
    EXPECT_EQ(b.get("txtHH").ToolTipText, "introdure, introduire,input UT");
    EXPECT_EQ(b.get("txtResult").Container, "Frame1");
    EXPECT_EQ(b.get("txtLATS").Left, 3495);
    EXPECT_EQ(b.get("txtLATS").Container, "Frame2");
    EXPECT_EQ(b.get("cmdExit").Container, "");
    EXPECT_TRUE(b.cmd("cmdExit").Cancel);
    EXPECT_EQ(b.get("cmdSign(1)").Index, 1);
    // Every place in the tab order is taken once.
    std::vector<int> tabs;
    // After sorting, any TabIndex shared by two controls would sit next to itself and fail the
    // inequality check.
    for (auto& c : b.controls()) tabs.push_back(c->TabIndex);
    std::sort(tabs.begin(), tabs.end());
    for (size_t i = 1; i < tabs.size(); ++i) EXPECT_NE(tabs[i], tabs[i - 1]);
    frmInfoDec info;
    EXPECT_EQ(info.Caption, "Instructions about the use of az");
    // The instruction window opens with its scroll bar at 500, the value that the mapping above
    // turns into a top of 0.
    EXPECT_EQ(info.scroll("VScroll1").Value(), 500);
    EXPECT_EQ(info.pic("Image1").Width, 9600);
}
} // namespace
