/*
 * Builds the utility board from a table of designed controls and wires its handlers: it converts
 * latitude and longitude between a decimal box and three degree, minute and second boxes, copies
 * the place to and from the main form, and checks a date, UT time and angle before running
 * Declinazione. The decimal boxes and the two sign buttons are the state both conversions share: a
 * decimal box losing the focus rewrites its sign and degree boxes, and a degree box losing it
 * rebuilds the decimal one. Calculate undoes its own writes on any exception.
 */
#include "utility/Board.h"

#include "persist/Dictionary.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Host.h"
#include "inputs/PanelRules.h"

#include <cmath>
#include <ctime>
#include <new>
#include <tuple>
#include <utility>

namespace {
// One designed control; an empty container places it on the form itself, and a text box takes its
// caption as its starting text.
struct ControlSpec {
    ControlKind kind;
    const char* name;
    const char* caption; // caption of a label, frame or button; design text of a text box
    const char* toolTip;
    double left, top, width, height;
    int tab;
    const char* container;
};

// The board as designed: positions in twips, inside a frame relative to it.
const ControlSpec kControls[] = {
    {ControlKind::Frame, "Frame2", "Conversion table", "", 120, 45, 5565, 1380, 27, ""},
    {ControlKind::OptionButton, "optModoDec", "Decimal", "", 1110, 255, 1050, 315, 31, "Frame2"},
    {ControlKind::OptionButton, "OptModoSess", "Sexagesimal", "", 2265, 255, 1980, 315, 30, "Frame2"},
    {ControlKind::Label, "lblLAT", "Latitude", "", 120, 675, 765, 300, 33, "Frame2"},
    {ControlKind::TextBox, "txtLAT", "", "", 1125, 615, 1020, 300, 0, "Frame2"},
    {ControlKind::CommandButton, "cmdSign(0)", "+", "", 2250, 645, 315, 255, 29, "Frame2"},
    {ControlKind::TextBox, "txtLatG", "", "", 2580, 615, 405, 300, 2, "Frame2"},
    {ControlKind::TextBox, "txtLatP", "", "", 3030, 615, 405, 300, 3, "Frame2"},
    {ControlKind::TextBox, "txtLATS", "", "", 3495, 615, 735, 300, 4, "Frame2"},
    {ControlKind::Label, "lblLON", "Longitude", "", 120, 1005, 885, 300, 32, "Frame2"},
    {ControlKind::TextBox, "txtLON", "", "", 1125, 960, 1020, 300, 1, "Frame2"},
    {ControlKind::CommandButton, "cmdSign(1)", "+", "", 2250, 975, 315, 255, 28, "Frame2"},
    {ControlKind::TextBox, "txtLonG", "", "", 2580, 960, 405, 300, 5, "Frame2"},
    {ControlKind::TextBox, "txtLonP", "", "", 3030, 960, 405, 300, 6, "Frame2"},
    {ControlKind::TextBox, "txtLonS", "", "", 3495, 960, 735, 300, 7, "Frame2"},
    {ControlKind::CommandButton, "cmdTrans", "Transfer to main screen...", "", 4320, 570, 1155, 735, 8, "Frame2"},
    {ControlKind::Frame, "Frame1", "Declination table", "", 105, 1470, 6675, 4995, 19, ""},
    {ControlKind::Label, "Label1", "Date (dd,mm,yyyy)", "", 156, 348, 1356, 504, 24, "Frame1"},
    {ControlKind::TextBox, "txtDay", "", "", 1500, 315, 405, 300, 9, "Frame1"},
    {ControlKind::TextBox, "txtMonth", "", "", 1950, 315, 405, 300, 10, "Frame1"},
    {ControlKind::TextBox, "txtYear", "", "", 2385, 315, 525, 300, 11, "Frame1"},
    {ControlKind::Label, "lblTime", "UT (hh,mm,ss)", "", 2985, 345, 1185, 270, 26, "Frame1"},
    {ControlKind::TextBox, "txtHH", "", "introdure, introduire,input UT", 4260, 315, 405, 300, 12, "Frame1"},
    {ControlKind::TextBox, "txtMM", "", "", 4710, 315, 405, 300, 13, "Frame1"},
    {ControlKind::TextBox, "txtSS", "", "", 5145, 315, 405, 300, 14, "Frame1"},
    {ControlKind::Label, "lblAng", "Angle az : see instructions", "az = 0 supplies the azimuth of the sun", 165, 915,
     2160, 345, 25, "Frame1"},
    {ControlKind::TextBox, "txtAngle", "0", "", 2295, 870, 975, 285, 15, "Frame1"},
    {ControlKind::CommandButton, "cmdInfo", "Instructions...", "", 3360, 855, 1200, 315, 20, "Frame1"},
    {ControlKind::CommandButton, "cmdMirror", "Mirror ...", "", 4590, 855, 870, 315, 39, "Frame1"},
    {ControlKind::Label, "Lab_x", "X", "", 6390, 810, 210, 240, 37, "Frame1"},
    {ControlKind::TextBox, "Textx", "0.235", "Ascissa del bollo di luce da rilevamento", 5565, 795, 735, 240, 35,
     "Frame1"},
    {ControlKind::Label, "Lab_z", "Y", "", 6390, 1065, 150, 240, 38, "Frame1"},
    {ControlKind::TextBox, "Textz", ".57", "Ordinata del bollo di luce da rilevamento", 5565, 1050, 735, 240, 36,
     "Frame1"},
    {ControlKind::Label, "lblFuso", "Standard Time Zone", "", 150, 1230, 990, 570, 22, "Frame1"},
    {ControlKind::TextBox, "TxtFuso", "", "", 1125, 1275, 840, 330, 16, "Frame1"},
    {ControlKind::CheckBox, "ckDst", "DST", "", 3300, 1245, 1845, 240, 34, "Frame1"},
    {ControlKind::CommandButton, "cmdCalcola", "Calculate", "", 5445, 1470, 1005, 405, 17, "Frame1"},
    {ControlKind::Label, "Label2", "Results", "", 165, 1740, 1995, 180, 23, "Frame1"},
    {ControlKind::TextBox, "txtResult", "", "", 165, 1995, 6315, 2865, 21, "Frame1"},
    {ControlKind::CommandButton, "cmdExit", "Exit", "", 5745, 180, 1005, 405, 18, ""},
};

// The degree, minute and second boxes of latitude and of longitude; each one, on losing the focus,
// rebuilds the decimal box from all three.
const char* const kSexLat[] = {"txtLatG", "txtLatP", "txtLATS"};
const char* const kSexLon[] = {"txtLonG", "txtLonP", "txtLonS"};

Control& addDesigned(Form& f, const ControlSpec& s) {
    Control* c = nullptr;
    switch (s.kind) {
    case ControlKind::Frame: c = &f.add<FrameBox>(s.name); break;
    case ControlKind::OptionButton: c = &f.add<OptionButton>(s.name); break;
    case ControlKind::Label: c = &f.add<Label>(s.name); break;
    case ControlKind::CheckBox: c = &f.add<CheckBox>(s.name); break;
    case ControlKind::CommandButton: c = &f.add<CommandButton>(s.name); break;
    // Every kind not named above is built as a text box, with the design text as its content.
    default: {
        auto& t = f.add<TextBox>(s.name);
        t.setText(s.caption);
        c = &t;
        break;
    }
    }
    // A text box already holds its design text, so only the other kinds take a caption.
    if (s.kind != ControlKind::TextBox) c->Caption = s.caption;
    c->ToolTipText = s.toolTip;
    c->Left = s.left, c->Top = s.top, c->Width = s.width, c->Height = s.height;
    c->TabIndex = s.tab;
    c->Container = s.container;
    return *c;
}
} // namespace

frmDeclin::frmDeclin() : Form("frmDeclin") {
    Caption = "Utility board - Outils - Strumenti - Herramientas";
    Width = 6915;
    Height = 6570;
    for (const auto& s : kControls) addDesigned(*this, s);
    // The two sign buttons share one click handler and tell it apart by Index: 0 for latitude, 1
    // for longitude.
    for (int i = 0; i < 2; ++i) sign(i).Index = i;
    opt("optModoDec").setValue(true);
    // The degree boxes start disabled to match the decimal mode just chosen.
    for (const char* n : {"txtLatG", "txtLatP", "txtLATS", "txtLonG", "txtLonP", "txtLonS"}) txt(n).Enabled = false;
    txt("txtResult").MultiLine = true;
    cmd("cmdExit").Cancel = true;

    opt("optModoDec").Click = [this] { optModoDec_Click(); };
    opt("OptModoSess").Click = [this] { OptModoSess_Click(); };
    for (int i = 0; i < 2; ++i) sign(i).ArrayClick = [this](int index) { cmdSign_Click(index); };
    cmd("cmdTrans").Click = [this] { cmdTrans_Click(); };
    cmd("cmdCalcola").Click = [this] { cmdCalcola_Click(); };
    cmd("cmdInfo").Click = [this] { cmdInfo_Click(); };
    cmd("cmdMirror").Click = [this] { cmdMirror_Click(); };
    cmd("cmdExit").Click = [this] { cmdExit_Click(); };

    // Every entry box selects its whole text on gaining the focus, so typing replaces it.
    for (const char* n : {"txtLAT", "txtLON", "txtLatG", "txtLatP", "txtLATS", "txtLonG", "txtLonP", "txtLonS",
                          "txtAngle", "txtDay", "txtMonth", "txtYear", "txtHH", "txtMM", "txtSS", "TxtFuso"}) {
        TextBox& t = txt(n);
        t.GotFocus = [&t] {
            t.setSelStart(0);
            t.setSelLength(int(t.Text().size()));
        };
    }
    // Sign-accepting filter for the decimal boxes and the angle, digits and point only for the
    // degree boxes; a key SoloNumeri rejects is rewritten as 0.
    auto filter = [](bool signs) { return [signs](int& k) { k = CInt(SoloNumeri(k, signs)); }; };
    for (const char* n : {"txtLAT", "txtLON", "txtAngle"}) txt(n).KeyPress = filter(true);
    for (const char* n : {"txtLatG", "txtLatP", "txtLATS", "txtLonG", "txtLonP", "txtLonS"})
        txt(n).KeyPress = filter(false);
    // Leaving the box with -12.5 turns the sign button to - and fills 12, 30 and 0, the seconds to
    // four places.
    txt("txtLAT").LostFocus = [this] { decimalToSex("txtLAT", 0, "txtLatG", "txtLatP", "txtLATS"); };
    txt("txtLON").LostFocus = [this] { decimalToSex("txtLON", 1, "txtLonG", "txtLonP", "txtLonS"); };
    // A degree box losing the focus reads all three boxes of its group together with the sign
    // caption.
    for (const char* n : kSexLat)
        txt(n).LostFocus = [this] { sexToDecimal("txtLAT", 0, "txtLatG", "txtLatP", "txtLATS"); };
    for (const char* n : kSexLon)
        txt(n).LostFocus = [this] { sexToDecimal("txtLON", 1, "txtLonG", "txtLonP", "txtLonS"); };
}

void frmDeclin::Form_Load() {
    // Translates the captions, then applies decimal mode before the boxes are filled; the degree
    // boxes follow from the copied decimal values.
    TraduciForm(*this, dial().gDictTag);
    optModoDec_Click();
    Form& main = mainForm();
    // The place and the time zone start as the main form shows them; the date and time are not
    // taken from it.
    for (const char* n : {"txtLAT", "txtLON", "TxtFuso"}) txt(n).setText(main.txt(n).Text());
    // A coordinate too large for a number (a 310-digit latitude, "1e309")
    // leaves its degree boxes empty: the board opens all the same.
    abandonOnFailure([&] { decimalToSex("txtLAT", 0, "txtLatG", "txtLatP", "txtLATS"); });
    abandonOnFailure([&] { decimalToSex("txtLON", 1, "txtLonG", "txtLonP", "txtLonS"); });
    // The computer's local clock, as it stands (the boxes are labelled UT all the same).
    std::time_t now = std::chrono::system_clock::to_time_t(host().wallNow());
    std::tm t{};
    localtime_r(&now, &t);
    txt("txtDay").setText(std::to_string(t.tm_mday));
    // tm_mon counts months from 0 and tm_year counts years from 1900, hence the + 1 and + 1900.
    txt("txtMonth").setText(std::to_string(t.tm_mon + 1));
    txt("txtYear").setText(std::to_string(t.tm_year + 1900));
    txt("txtHH").setText(std::to_string(t.tm_hour));
    txt("txtMM").setText(std::to_string(t.tm_min));
    txt("txtSS").setText(std::to_string(t.tm_sec));
}

void frmDeclin::setDecimalMode(bool decimal) {
    // Each step stands alone: the focus move fails while the board is still hidden.
    auto enable = [this](const char* n, bool on) {
        skipStep([&] {
            TextBox& t = txt(n);
            t.Enabled = on;
            // A disabled box turns the button-face colour, an enabled one white.
            t.BackColor = on ? kBoxWhite : kSysButtonFace;
            t.touch();
        });
    };
    for (const char* n : {"txtLAT", "txtLON"}) enable(n, decimal);
    for (const char* n : {"txtLatG", "txtLatP", "txtLATS", "txtLonG", "txtLonP", "txtLonS"}) enable(n, !decimal);
    // The focus goes to the first box of the mode now in use.
    skipStep([&] { txt(decimal ? "txtLAT" : "txtLatG").SetFocus(); });
}

void frmDeclin::optModoDec_Click() { setDecimalMode(true); }
void frmDeclin::OptModoSess_Click() { setDecimalMode(false); }

void frmDeclin::cmdSign_Click(int Index) {
    CommandButton& b = sign(Index);
    // Flips the caption, then gives the decimal box the magnitude of its value with the new sign:
    // 12.5 with + turned to - becomes -12.5.
    b.Caption = b.Caption == "+" ? "-" : "+";
    b.touch();
    TextBox& target = txt(Index == 0 ? "txtLAT" : "txtLON");
    double v = Val(target.Text());
    // Val of "-1" or "+1" gives the sign as a number.
    double s = Val(b.Caption + "1");
    target.setText(NumToText(std::fabs(v) * s));
}

void frmDeclin::cmdTrans_Click() {
    Form& main = mainForm();
    // Only latitude and longitude go back; the time zone copied in at load does not.
    main.txt("txtLAT").setText(txt("txtLAT").Text());
    main.txt("txtLON").setText(txt("txtLON").Text());
}

void frmDeclin::cmdCalcola_Click() {
    // Nothing is saved or written when any input is refused.
    if (observationRefused()) return;
    // All or nothing: a Calculate that cannot finish (memory ran out in it or
    // in a handler of a box it wrote) leaves the board, the panel's boxes and
    // the board's values as they were.
    KeptTexts board(*this), panel(mainForm());
    // The seven values undo puts back.
    const double values[] = {mJulianDay, mEqMinutes, mEqFraction, mRightAscension, mRaHours, mRaMinutes, mRaSeconds};
    auto undo = [&] {
        board.restore();
        panel.restore();
        std::tie(mJulianDay, mEqMinutes, mEqFraction, mRightAscension, mRaHours, mRaMinutes, mRaSeconds) =
            std::tie(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
    };
    // A memory failure that was counted but not thrown inside Declinazione still counts: a change
    // in the counter is raised as bad_alloc so the same undo runs.
    const uint64_t failedBefore = memoryFailures();
    try {
        // Sets the separator to CR LF and copies the current dial into the board before the
        // calculation.
        mLineSep = "\r\n";
        mDial = dial();
        Declinazione();
        if (memoryFailures() != failedBefore) throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        releaseMemoryReserve(); // room to undo it and to say so
        undo();
        // The exception goes on to the caller after the undo.
        throw;
    } catch (...) {
        undo();
        throw;
    }
}

namespace {
// NaN fails this test, since it equals nothing; an infinity passes and is stopped by the range
// checks that follow.
bool isWhole(double v) { return v == std::floor(v); }

// month must be 1 to 12, which the caller checks first.
int daysInMonth(int month, long long year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) return days[month - 1];
    // The Julian calendar's rule up to 1582, the Gregorian one after, as the
    // Julian day of the calculation counts them.
    const bool leap = year % 4 == 0 && (year <= 1582 || year % 100 != 0 || year % 400 == 0);
    // 1900 has 28 days in February (divisible by 100, not by 400, after 1582); 1500 has 29 under
    // the Julian rule.
    return leap ? 29 : 28;
}
} // namespace

// Checks the inputs in order and stops at the first refusal after passing it to refuseValue; true
// means the calculation must not run.
bool frmDeclin::observationRefused() {
    using inputs::refuseValue;
    if (inputs::latitudeRefused(Traduci("Latitude"), txt("txtLAT").Text())) return true;
    // The board's other numbers of the calculation: any number within the
    // range (a longitude beyond it would be read as 0). A caption ends at its
    // colon ("Angle az").
    const std::pair<const char*, const char*> numbers[] = {
        {"txtLON", "Longitude"}, {"TxtFuso", "Standard Time Zone"}, {"txtAngle", "Angle az : see instructions"}};
    for (const auto& [box, caption] : numbers) {
        const std::string broken = inputs::brokenRule(inputs::Rule::Number, txt(box).Text());
        if (broken.empty()) continue;
        const std::string name = Traduci(caption);
        // The translated "Angle az : see instructions" is cut at its colon; a caption with no
        // colon stays whole.
        refuseValue(name.substr(0, name.find(':')), txt(box).Text(), broken);
        return true;
    }
    // Each box reads with the leading-number parse: an empty time is 0 h,
    // an empty day no day at all; a number beyond the double range is none.
    auto read = [this](const char* box) {
        // v stays NaN when the read fails, and NaN fails every range test below.
        double v = std::nan("");
        skipStep([&] { v = Val(txt(box).Text()); });
        return v;
    };
    const std::string wholeFrom1 = Traduci("it must be a whole number from 1 to");
    const std::string wholeFrom0 = Traduci("it must be a whole number from 0 to");
    auto wholeIn = [&](const char* box, const std::string& name, double lo, double hi) {
        const double v = read(box);
        if (isWhole(v) && lo <= v && v <= hi) return true;
        // A day of 31 in April is refused with "it must be a whole number from 1 to 30".
        refuseValue(name, txt(box).Text(), (lo == 1 ? wholeFrom1 : wholeFrom0) + " " + NumToText(hi));
        return false;
    };
    if (!wholeIn("txtMonth", Traduci("Month"), 1, 12)) return true;
    // The Julian day of the calculation starts in -4712.
    const double year = read("txtYear");
    if (!(isWhole(year) && -4712 <= year && year <= 9999)) {
        refuseValue(Traduci("Year"), txt("txtYear").Text(), Traduci("it must be a whole number from -4712 to 9999"));
        return true;
    }
    // The month is read again; it already passed its check, so the cast is in range. The year
    // decides February's length.
    const int days = daysInMonth(int(read("txtMonth")), (long long)year);
    if (!wholeIn("txtDay", Traduci("Day"), 1, days)) return true;
    if (!wholeIn("txtHH", Traduci("Hour"), 0, 23)) return true;
    if (!wholeIn("txtMM", Traduci("Minute"), 0, 59)) return true;
    const double second = read("txtSS");
    // Seconds may have a fraction, unlike the other fields: 59.5 passes, 60 does not.
    if (!(0 <= second && second < 60)) {
        refuseValue(Traduci("Second"), txt("txtSS").Text(), Traduci("it must be at least 0 and less than 60"));
        return true;
    }
    // The main panel's boxes the calculation reads (the place and the plane;
    // at 0:00:00 UT the star's right ascension), by the rules Run reads them
    // with: "12,5" is refused here as there, never read as 12. The light spot
    // stops nothing: without one the survey alone is left out.
    if (inputs::panelRefused(inputs::Reader::Board)) return true;
    // Empty time boxes read as 0, so 0, 0, 0 gives ut 0 and the extra transit check runs.
    const double ut = read("txtHH") + read("txtMM") / 60 + second / 3600;
    return ut == 0 && inputs::panelRefused(inputs::Reader::BoardTransit);
}

void frmDeclin::cmdInfo_Click() {
    // The instructions board lives only while ShowModal shows it; with no ShowModal set, nothing
    // appears.
    frmInfoDec info;
    if (ShowModal) ShowModal(info);
}

void frmDeclin::cmdMirror_Click() {
    if (ShowInfoMirror) ShowInfoMirror();
}

void frmDeclin::cmdExit_Click() {
    // Hidden first, then closed through the hook when one is set.
    Visible = false;
    if (Close) Close();
}

void frmDeclin::GradiDecToSex(double GradiDec, double& varG, double& varP, double& varS) {
    // Truncates at each stage and carries nothing: 12.1 gives 12 5 59.99999...
    double a = std::fabs(GradiDec);
    varG = std::floor(a);
    double f = a - std::floor(a);
    varP = std::floor(60 * f);
    double m = 60 * f;
    varS = 60 * (m - std::floor(m));
    // All three parts carry the sign: -12.5 gives -12, -30 and -0.
    if (GradiDec < 0) varG *= -1, varP *= -1, varS *= -1;
}

std::string frmDeclin::GradiSexToDec(const std::string& segno, double varG, double varP, double varS) {
    // A + caption adds no prefix; any other caption is written before the number.
    std::string prefix = segno == "+" ? std::string() : segno;
    // Example: -, 12, 30, 0 gives - followed by 12.5 formatted by Fixed to 5 places.
    double value = varG + varP / 60 + varS / 3600;
    return prefix + Fixed(value, 5);
}

int frmDeclin::SoloNumeri(int KeyAscii, bool Segni) {
    // 8 is the ASCII backspace, always let through.
    if (KeyAscii == 8) return KeyAscii;
    std::string accepted = "0123456789.";
    if (Segni) accepted += "+-";
    for (char c : accepted)
        if (KeyAscii == static_cast<unsigned char>(c)) return KeyAscii;
    // 0 for any key not listed, which the filter writes back as the key code.
    return 0;
}

void frmDeclin::decimalToSex(const char* decimalBox, int signIndex, const char* g, const char* p, const char* s) {
    double x = Val(txt(decimalBox).Text());
    double G = 0, P = 0, S = 0;
    GradiDecToSex(x, G, P, S);
    CommandButton& b = sign(signIndex);
    // The sign lives on the button and the boxes show magnitudes.
    b.Caption = x < 0 ? "-" : "+";
    b.touch();
    txt(g).setText(NumToText(std::fabs(G)));
    txt(p).setText(NumToText(std::fabs(P)));
    // Seconds keep four places; degrees and minutes are whole by construction.
    txt(s).setText(Fixed(std::fabs(S), 4));
}

void frmDeclin::sexToDecimal(const char* decimalBox, int signIndex, const char* g, const char* p, const char* s) {
    // Rebuilt from all three boxes and the sign caption, so editing one box keeps the other two.
    txt(decimalBox).setText(
        GradiSexToDec(sign(signIndex).Caption, Val(txt(g).Text()), Val(txt(p).Text()), Val(txt(s).Text())));
}

frmInfoDec::frmInfoDec() : Form("frmInfoDec") {
    Caption = "Instructions about the use of az";
    Width = 10140;
    Height = 6795;
    auto& img = add<PictureBox>("Image1");
    // Sized as 640 by 600 times 15, taller than the board, hence the scroll bar.
    img.Left = 0, img.Top = -15, img.Width = 640 * 15, img.Height = 600 * 15;
    auto& s = add<ScrollBar>("VScroll1");
    s.Left = 9765, s.Top = 0, s.Width = 330, s.Height = 6795;
    s.Min = 500, s.Max = 9000, s.SmallChange = 1, s.LargeChange = 1000;
    // The value is set before the Change handler exists, so the picture keeps its designed top of
    // -15 until the bar is first moved.
    s.setValue(500);
    s.Change = [this] { VScroll1_Change(); };
}

void frmInfoDec::VScroll1_Change() {
    PictureBox& img = pic("Image1");
    // Top = 500 - value: 500 puts it at 0 and 9000 at -8500, moving the picture up as the value
    // grows.
    img.Top = CInt(500 - scroll("VScroll1").Value());
    img.touch();
}

std::function<void(frmDeclin&)>& utilityBoardPresenter() {
    // Empty until something sets it; ShowUtilityBoard then builds and loads the board but shows
    // nothing.
    static std::function<void(frmDeclin&)> presenter;
    return presenter;
}

void ShowUtilityBoard() {
    // The board is local: it exists only for the presenter's call and is destroyed when that call
    // returns.
    frmDeclin board;
    board.Form_Load();
    if (utilityBoardPresenter()) utilityBoardPresenter()(board);
}
