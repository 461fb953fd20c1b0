/*
 * Tests for project files written by SalvaFile and read by ApriFile. A file is one quoted field:
 * the signature "|Ilo 2.0|", then the body after three passes of Permuta, then CRLF. The body
 * holds one element per saved control with visible and enabled attributes, followed by the four
 * plot settings. snapshot and plotState capture the panel before and after a command, and scramble
 * moves every saved property so that a load shows whether it applied anything. Files that are
 * refused must leave both captures unchanged and trigger no Run.
 */
#include "PersistFixture.h"

#include "app/MainWindow.h"
#include "persist/Parametri.h"
#include "persist/Project.h"
#include "common/Records.h"

#include <random>

namespace {

// Helpers that report success as "no new message", since both commands tell the user about
// failures only through messages.
class ProjectTest : public PersistTest {
  protected:
    // True when the command showed no message.
    bool saves(const std::string& file) {
        const size_t shown = prog.host.messages.size();
        SalvaFile(file);
        return prog.host.messages.size() == shown;
    }
    bool loads(const std::string& file) {
        const size_t shown = prog.host.messages.size();
        ApriFile(file);
        return prog.host.messages.size() == shown;
    }
};

// Inverse of three passes of "odd positions, then even positions", by the
// position map of one pass (independent of the program's routines).
std::string unpermute3(const std::string& s) {
    // One pass of Permuta puts the characters at indices 0, 2, 4… first, then 1, 3, 5…. Each
    // output index k is therefore taken from k/2 or from h+k/2. For example, "acebdf" with h=3
    // gives a,b,c,d,e,f back.
    std::string t = s;
    for (int pass = 0; pass < 3; ++pass) {
        std::string out(t.size(), '\0');
        // h is the length of the first half, rounded up for odd lengths. For 5 characters it is 3.
        size_t h = (t.size() + 1) / 2;
        for (size_t k = 0; k < t.size(); ++k) out[k] = k % 2 == 0 ? t[k / 2] : t[h + k / 2];
        t = out;
    }
    return t;
}

// The properties compared per control. value stays empty for kinds that have none.
struct ControlState {
    std::string name, value, caption;
    bool visible, enabled;
    bool operator==(const ControlState&) const = default;
};
// Lets gtest print a mismatching ControlState by its fields.
[[maybe_unused]] void PrintTo(const ControlState& c, std::ostream* os) {
    *os << c.name << " value=" << c.value << " caption=" << c.caption << " visible=" << c.visible
        << " enabled=" << c.enabled;
}

// Captures the controls in f.controls() order, so two snapshots of the same form can be compared
// index by index.
std::vector<ControlState> snapshot(const Form& f) {
    std::vector<ControlState> out;
    for (const auto& c : f.controls()) {
        std::string v;
        switch (c->kind()) {
        case ControlKind::TextBox:
            v = static_cast<TextBox&>(*c).Text();
            break;
        case ControlKind::CheckBox:
            v = std::to_string(static_cast<CheckBox&>(*c).Value());
            break;
        case ControlKind::OptionButton:
            v = static_cast<OptionButton&>(*c).Value() ? "on" : "off";
            break;
        case ControlKind::MenuItem:
            v = static_cast<MenuItem&>(*c).Checked ? "on" : "off";
            break;
        default:
            break;
        }
        out.push_back({c->name(), v, c->Caption, c->Visible, c->Enabled});
    }
    return out;
}

struct PlotState {
    double h, l, x, y;
    bool operator==(const PlotState&) const = default;
};
PlotState plotState(const daZire& z) {
    return {z.QuadranteH(), z.QuadranteL(), z.ShiftX(), z.ShiftY()};
}

// Every saved property changed, in a way that depends on the round.
void scramble(Form& f, int round) {
    int i = round;
    for (const auto& c : f.controls()) {
        ++i;
        c->Visible = i % 2 == 0;
        c->Enabled = i % 3 != 0;
        switch (c->kind()) {
        case ControlKind::TextBox:
            static_cast<TextBox&>(*c).setText("t" + std::to_string(i));
            break;
        case ControlKind::CheckBox:
            static_cast<CheckBox&>(*c).setValue(i % 3);
            break;
        case ControlKind::OptionButton:
            static_cast<OptionButton&>(*c).setValue(i % 2 == 0);
            break;
        case ControlKind::Label:
            c->Caption = "L " + std::to_string(i);
            break;
        case ControlKind::MenuItem:
            static_cast<MenuItem&>(*c).Checked = false;
            break;
        default:
            break;
        }
    }
    f.mnu(round % 2 ? "mnuMirror" : "mnuCCs").Checked = true;
}

std::string bodyOf(const std::string& file) {
    return projectBody(readBytes(file));
}
// Writes a file from an edited body in the same layout as the program, so tests can plant
// particular values.
void writeProject(const std::string& file, const std::string& body) {
    writeBytes(file, "\"" + Codifica(body) + "\"\r\n");
}
// Replaces only the first occurrence. The EXPECT fails when the pattern is absent, so a case
// cannot pass with an unchanged body.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

TEST(Permutation, KnownOrdersAndInverseForEveryLength) {
    // One pass on "abcdef" takes a,c,e then b,d,f. Three passes on 7 characters come back to the
    // start.
    EXPECT_EQ(Permuta("abcdef"), "acebdf");
    EXPECT_EQ(Permuta(Permuta(Permuta("abcdef"))), "adbecf");
    EXPECT_EQ(Permuta(Permuta(Permuta("abcdefg"))), "abcdefg");
    EXPECT_EQ(Ripristina("acebd"), "abcde");
    // The signature is matched with its letter case, so "|ilo 2.0|" decodes to an empty text.
    EXPECT_EQ(Decodifica("|ilo 2.0|abc"), "");
    std::mt19937 rng(7);
    // Lengths 0 to 599 of random bytes check both the permutation after the 9 signature characters
    // and Decodifica as its inverse.
    for (size_t n = 0; n < 600; ++n) {
        std::string s(n, '\0');
        for (char& ch : s) ch = char(rng());
        std::string coded = Codifica(s);
        EXPECT_EQ(unpermute3(coded.substr(9)), s) << n;
        EXPECT_EQ(Decodifica(coded), s) << n;
    }
}

TEST_F(ProjectTest, FixtureBytesOfTheInitialPanel) {
    ASSERT_TRUE(saves("initial.sun"));
    const std::string bytes = readBytes("initial.sun");
    EXPECT_EQ(bytes, testData("initial.sun"));
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 10), "\"|Ilo 2.0|");
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\"\r\n");
    // The 10 leading bytes are the quote and signature, and the 3 trailing bytes are the closing
    // quote and CRLF. Only what lies between is permuted.
    const std::string body = unpermute3(bytes.substr(10, bytes.size() - 13));
    // A label element has no enabled attribute. Option buttons and menus store -1 when set and 0
    // when not. A frame has an empty value.
    for (const char* line : {"<lblLatitudine visible=true>Latitude </lblLatitudine>\r\n",
                             "<txtLAT visible=true enabled=true>45.7438</txtLAT>\r\n",
                             "<chkOreAstronomiche visible=true enabled=true>1</chkOreAstronomiche>\r\n",
                             "<OptZenital visible=false enabled=true>-1</OptZenital>\r\n",
                             "<FrameInclination visible=false enabled=true></FrameInclination>\r\n",
                             "<mnuVertSph visible=true enabled=true>-1</mnuVertSph>\r\n",
                             "<mnuUni visible=true enabled=true>0</mnuUni>\r\n"})
        EXPECT_NE(body.find(line), std::string::npos) << line;
    EXPECT_EQ(body.find("cmdRun"), std::string::npos) << "buttons are not saved";
    EXPECT_EQ(body.find("cmbStati"), std::string::npos);
    // The plot settings come last, with no line ends between them.
    EXPECT_EQ(body.substr(body.find("<_")), "<_QuadranteH>15</_QuadranteH><_QuadranteL>15</"
                                            "_QuadranteL><_Shiftx>7.5</_Shiftx><_Shifty>7.5</_Shifty>");
}

TEST_F(ProjectTest, RoundTripOfEveryControlAndThePlotSettings) {
    for (int round = 0; round < 2; ++round) {
        scramble(prog.form, round);
        // 2 tests that the third check box state survives a round trip.
        prog.form.chk("ck_babiloniche").setValue(2);
        // Windows-1252 in the first round, UTF-8 (a letter outside that code page) in the second.
        const std::string location = round == 0 ? "a\"b,c \xC2\xB0" : "a\"b,c \xCE\xA9";
        prog.form.txt("txtLocation").setText(location);
        prog.zire->QuadranteH(12.25);
        prog.zire->QuadranteL(9.5);
        prog.zire->ShiftX(3.1);
        prog.zire->ShiftY(-0.7 - round);
        const auto saved = snapshot(prog.form);
        const auto savedPlot = plotState(*prog.zire);
        ASSERT_TRUE(saves("p.sun"));

        scramble(prog.form, round + 1);
        prog.zire->QuadranteH(1);
        prog.zire->QuadranteL(2);
        prog.zire->ShiftX(3);
        prog.zire->ShiftY(4);
        const auto beforeLoad = snapshot(prog.form);
        runs = 0;
        ASSERT_TRUE(loads("p.sun"));
        // A load that is applied ends with exactly one Run.
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(prog.host.messages.empty());
        EXPECT_EQ(plotState(*prog.zire), savedPlot);
        auto loaded = snapshot(prog.form);
        ASSERT_EQ(loaded.size(), saved.size());
        for (size_t i = 0; i < saved.size(); ++i) {
            if (prog.form.controls()[i]->kind() == ControlKind::CommandButton ||
                prog.form.controls()[i]->kind() == ControlKind::ComboBox)
                continue; // not in the file
            // Command buttons and combo boxes are not written, and a label's enabled attribute is
            // not read, so each is excluded or copied before comparing.
            if (prog.form.controls()[i]->kind() == ControlKind::Label) {
                loaded[i].enabled = saved[i].enabled; // a label's element has no enabled attribute
                // A label's words are the panel's, in its own language: the
                // file's captions are in the language it was saved in.
                EXPECT_EQ(loaded[i].caption, beforeLoad[i].caption) << saved[i].name;
                loaded[i].caption = saved[i].caption;
            }
            EXPECT_EQ(loaded[i], saved[i]) << saved[i].name;
        }
        EXPECT_EQ(prog.form.chk("ck_babiloniche").Value(), 2);
        EXPECT_EQ(prog.form.txt("txtLocation").Text(), location);
    }
}

TEST_F(ProjectTest, EmptyTextsKeepTheCurrentOnesAndLabelsKeepEnabled) {
    // An empty saved text does not clear the box on load, and a label keeps its Enabled.
    prog.form.txt("TxtDate").setText("");
    prog.form.lbl("lblAO").Caption = "";
    ASSERT_TRUE(saves("p.sun"));
    prog.form.txt("TxtDate").setText("01012020");
    prog.form.lbl("lblAO").Caption = "HA";
    prog.form.lbl("lblAO").Enabled = false;
    ASSERT_TRUE(loads("p.sun"));
    EXPECT_EQ(prog.form.txt("TxtDate").Text(), "01012020");
    EXPECT_EQ(prog.form.lbl("lblAO").Caption, "HA");
    EXPECT_FALSE(prog.form.lbl("lblAO").Enabled);
}

// Unticking ck_Italiche runs the fixture's handler, which sets the hours to 13 and 23. The saved
// 10 and 15 must still win after the load ticks the box, which needs the boxes applied after the
// check box.
TEST_F(ProjectTest, ItalicHoursReloadWithTheirOwnFirstAndLastHour) {
    prog.form.chk("ck_Italiche").setValue(1);
    prog.form.txt("TxtInizio").setText("10");
    prog.form.txt("TxtFine").setText("15");
    ASSERT_TRUE(saves("p.sun"));
    prog.form.chk("ck_Italiche").setValue(0);
    ASSERT_EQ(prog.form.txt("TxtInizio").Text(), "13");
    ASSERT_TRUE(loads("p.sun"));
    EXPECT_EQ(prog.form.chk("ck_Italiche").Value(), 1);
    EXPECT_EQ(prog.form.txt("TxtInizio").Text(), "10");
    EXPECT_EQ(prog.form.txt("TxtFine").Text(), "15");
}

TEST_F(ProjectTest, FrameTickedInTheFileIsDrawnOnceAndCleared) {
    ASSERT_TRUE(saves("p.sun"));
    // Planting ckFrame as ticked in the body makes the handler draw once during the load and
    // untick it.
    writeProject("f.sun", replaced(bodyOf("p.sun"), "<ckFrame visible=true enabled=true>0",
                                   "<ckFrame visible=true enabled=true>1"));
    ASSERT_TRUE(loads("f.sun"));
    EXPECT_EQ(frameDraws, 1);
    EXPECT_EQ(prog.form.chk("ckFrame").Value(), 0);
}

TEST_F(ProjectTest, FilesThatAreNotAppliedChangeNothing) {
    ASSERT_TRUE(saves("good.sun"));
    const std::string good = readBytes("good.sun");
    const std::string body = bodyOf("good.sun");
    std::string lf;
    for (char ch : good)
        if (ch != '\r') lf += ch;
    // 40000 extra characters make the body longer than the format holds.
    std::string hugeBody = body + std::string(40000, 'x');

    struct Case {
        const char* name;
        std::string bytes; // nothing: no file at all
        bool exists = true;
    };
    // Every case must show "File non riconosciuto!" exactly once and leave the panel and plot as
    // they were. This covers a wrong or missing signature, damaged bytes, a bad or missing plot
    // setting, a dial type count other than one, and sizes over the limits.
    const Case cases[] = {
        {"missing file", "", false},
        {"empty file", ""},
        {"signature in other letter case", replaced(good, "|Ilo 2.0|", "|ILO 2.0|")},
        {"no signature", "\"hello\"\r\n"},
        {"line ends changed to LF inside the body", lf},
        {"truncated body", good.substr(0, good.size() / 2) + "\"\r\n"},
        {"plot setting overflowing",
         "\"" + Codifica(replaced(body, "<_Shiftx>7.5", "<_Shiftx>1e999")) + "\"\r\n"},
        {"plot setting missing", "\"" + Codifica(replaced(body, "<_Shifty>7.5</_Shifty>", "")) + "\"\r\n"},
        {"two dial types", "\"" +
                               Codifica(replaced(body, "<mnuDia visible=true enabled=true>0",
                                                 "<mnuDia visible=true enabled=true>-1")) +
                               "\"\r\n"},
        {"no dial type", "\"" +
                             Codifica(replaced(body, "<mnuVertSph visible=true enabled=true>-1",
                                               "<mnuVertSph visible=true enabled=true>0")) +
                             "\"\r\n"},
        {"body longer than the format holds", "\"" + Codifica(hugeBody) + "\"\r\n"},
        {"file over 1 MiB", good + std::string(kMaxProjectFileBytes, ' ')},
    };
    // A state unlike the defaults, so any value applied from a bad file would show in the
    // snapshot.
    scramble(prog.form, 5);
    prog.zire->QuadranteH(3);
    const auto before = snapshot(prog.form);
    const auto beforePlot = plotState(*prog.zire);
    for (const Case& c : cases) {
        prog.host.messages.clear();
        fs::remove("bad.sun");
        if (c.exists) writeBytes("bad.sun", c.bytes);
        ApriFile("bad.sun");
        EXPECT_EQ(prog.host.messages, std::vector<std::string>{"File non riconosciuto!"}) << c.name;
        EXPECT_TRUE(snapshot(prog.form) == before) << c.name;
        EXPECT_EQ(plotState(*prog.zire), beforePlot) << c.name;
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(ProjectTest, AcceptedVariantsAndOneBadValue) {
    ASSERT_TRUE(saves("good.sun"));
    const std::string good = readBytes("good.sun");
    const std::string body = bodyOf("good.sun");
    // Only the record's own line end turned into LF: the field is intact.
    writeBytes("a.sun", good.substr(0, good.size() - 2) + "\n");
    EXPECT_TRUE(loads("a.sun"));

    // One bad value leaves its control as it was; the rest is applied.
    std::string b = replaced(body, "<ck_Orizzonte visible=true enabled=true>0",
                             "<ck_Orizzonte visible=true enabled=true>7");
    b = replaced(b, "<ckTemp visible=true enabled=true>0", "<ckTemp visible=true enabled=true>1e999");
    b = replaced(b, "<ckAsr visible=true enabled=true>0", "<ckAsr visible=true enabled=true>2");
    b = replaced(b, "<txtLAT visible=true enabled=true>45.7438", "<txtLAT visible=true enabled=true>1e999");
    b = replaced(b, "<mnuVertSph visible=true enabled=true>-1",
                 "<mnuVertSph visible=true enabled=true>-1<nothing>");
    writeProject("b.sun", b);
    prog.form.chk("ck_Orizzonte").setValue(1);
    prog.form.chk("ckTemp").setValue(2);
    ASSERT_TRUE(loads("b.sun"));
    EXPECT_EQ(prog.form.chk("ck_Orizzonte").Value(), 1);
    EXPECT_EQ(prog.form.chk("ckTemp").Value(), 2);
    EXPECT_EQ(prog.form.chk("ckAsr").Value(), 2);
    EXPECT_EQ(prog.form.txt("txtLAT").Text(), "1e999");
    EXPECT_TRUE(prog.form.mnu("mnuVertSph").Checked);
}

// Random texts of Latin letters, symbols and the pairs whose Windows-1252
// bytes read as UTF-8 ("Ã©", "Â°") come back exactly, through both files.
TEST_F(ProjectTest, TypedTextsComeBackAsTypedThroughProjectAndDefaults) {
    const std::vector<std::string> pieces = {"a", "Z", "0", " ", ".", "-", "\xC3\x83", "\xC3\x82", "\xC2\xA9",
                                             "\xC2\xB0", "\xC3\xA9", "\xC2\xA0", "\xE2\x82\xAC", "\xC5\x93",
                                             "\xC2\xBF", "\xE2\x80\x9A", "\xC3\xBF"};
    std::mt19937 rng(15);
    // Builds 1 to 6 random pieces. The pieces include characters whose Windows-1252 bytes also
    // form valid UTF-8, which tests that reading does not turn them into other letters.
    auto randomText = [&] {
        std::string t;
        for (int n = 1 + int(rng() % 6); n > 0; --n) t += pieces[rng() % pieces.size()];
        return t.find_first_not_of(' ') == std::string::npos ? t + "a" : t; // a blank text keeps the box as it is
    };
    for (int round = 0; round < 60; ++round) {
        const std::string place = randomText(), lat = randomText();
        prog.form.txt("txtLocation").setText(place);
        prog.form.txt("txtLAT").setText(lat);
        ASSERT_TRUE(saves("p.sun"));
        // The same lat also goes through the defaults file, so both formats are checked each
        // round.
        SalvaParametri();
        prog.form.txt("txtLocation").setText("x");
        prog.form.txt("txtLAT").setText("x");
        ASSERT_TRUE(loads("p.sun"));
        EXPECT_EQ(prog.form.txt("txtLocation").Text(), place) << round;
        // The project load set txtLAT again, so it is reset before the defaults load.
        prog.form.txt("txtLAT").setText("x");
        CaricaParametri();
        EXPECT_EQ(prog.form.txt("txtLAT").Text(), lat) << round;
    }
    EXPECT_TRUE(prog.host.messages.empty());
}

TEST_F(ProjectTest, AReadOnlyProjectIsNotReplaced) {
    ASSERT_TRUE(saves("p.sun"));
    const std::string old = readBytes("p.sun");
    // Owner read-only. The save must report "Permission denied" and keep the old bytes.
    fs::permissions("p.sun", fs::perms::owner_read);
    prog.form.txt("txtLocation").setText("elsewhere");
    SalvaFile("p.sun");
    ASSERT_EQ(prog.host.messages.size(), 1u);
    EXPECT_NE(prog.host.messages[0].find("Permission denied"), std::string::npos) << prog.host.messages[0];
    EXPECT_EQ(readBytes("p.sun"), old);
}

TEST_F(ProjectTest, SaveFailuresAreReportedAndKeepTheOldFile) {
    // A folder that does not exist.
    SalvaFile("nowhere/p.sun");
    ASSERT_EQ(prog.host.messages.size(), 1u);
    EXPECT_NE(prog.host.messages[0].find("nowhere/p.sun"), std::string::npos);

    // A body longer than the format holds: refused, the old file stays.
    ASSERT_TRUE(saves("p.sun"));
    const std::string old = readBytes("p.sun");
    // A location of 40000 characters makes the body too long. The save is refused, the old file
    // stays, and p.sun is the folder's only entry.
    prog.form.txt("txtLocation").setText(std::string(40000, 'x'));
    SalvaFile("p.sun");
    ASSERT_EQ(prog.host.messages.size(), 2u);
    EXPECT_NE(prog.host.messages[1].find("p.sun"), std::string::npos);
    EXPECT_EQ(readBytes("p.sun"), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
}

// The main window's File > Save and File > Load reach these routines (not
// the stand-ins it was built against) and end with a Run.
TEST_F(ProjectTest, FileMenuCommandsUseTheseRoutines) {
    // fileAnswers supplies the path the save dialog would return.
    prog.host.fileAnswers.push_back((dir / "one.sun").string());
    MnuSalva_Click();
    EXPECT_EQ(readBytes("one.sun").substr(0, 10), "\"|Ilo 2.0|");

    prog.form.txt("txtLAT").setText("1");
    prog.host.fileAnswers.push_back((dir / "one.sun").string());
    mnuLoad_Click();
    // The load brings back the saved latitude, shows the file name in the plot window's caption,
    // and ends with one Run.
    EXPECT_EQ(prog.form.txt("txtLAT").Text(), "45.7438");
    EXPECT_EQ(links().plotWindow.caption(), "one.sun");
    EXPECT_EQ(runs, 1);

    // An unrecognised file: the message, nothing applied, no Run.
    writeBytes("junk.sun", "junk");
    prog.form.txt("txtLAT").setText("2");
    // The yes answers the close question asked because a file is already open. The junk file is
    // then refused with no change and no Run.
    prog.host.yesNoAnswers.push_back(true);
    prog.host.fileAnswers.push_back((dir / "junk.sun").string());
    mnuLoad_Click();
    EXPECT_EQ(prog.host.messages, std::vector<std::string>{"File non riconosciuto!"});
    EXPECT_EQ(prog.form.txt("txtLAT").Text(), "2");
    EXPECT_EQ(runs, 1);

    // The close question's first part goes through the dictionary.
    writeBytes("DBQuorx.txt", "\"Attention! do you wish to close the file |Chiudere il file \"\r\n");
    CaricaDizionario("Quorx");
    prog.host.questions.clear();
    mnuLoad_Click();
    // The question's first part is a dictionary key with a trailing blank. The translation is
    // joined to the file name and a question mark.
    EXPECT_EQ(prog.host.questions, std::vector<std::string>{"Chiudere il file junk.sun?"});
}

} // namespace
