/*
 * Models three small windows as forms built in code: the display options dialog, the About box and
 * the light-spot instruction window. Each constructor adds controls with fixed positions and wires
 * button Click handlers. Close and ShowSplash are callbacks set from outside, and each handler
 * checks them before calling, so the models work with nothing attached. OptionsDialog reads the
 * global options into its buttons in Form_Load and writes them back through Applica, repainting
 * the shared plot. StartSysInfo tries a replaceable list of tool paths and falls back to a
 * message.
 */
#include "app/Dialogs.h"

#include "persist/Dictionary.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Records.h"
#include "forms/Host.h"
#include "plot/Plot.h"

const char* const kAppTitle = "Tolvarine Mirror";

// Built from the three version constants. versionText and releaseText differ only in their first
// word.
std::string versionText() {
    return "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}
std::string releaseText() {
    return "Release " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

OptionsDialog::OptionsDialog() : Form("frmOptions") {
    Caption = "Options - Opzioni - Opciones";
    Width = 4800;
    Height = 2250;
    auto& f1 = add<FrameBox>("fraBack");
    f1.Caption = "Application Backcolor";
    f1.Left = 120, f1.Top = 120, f1.Width = 2100, f1.Height = 1200;
    auto& f2 = add<FrameBox>("fraColor");
    f2.Caption = "Object Color";
    f2.Left = 2400, f2.Top = 120, f2.Width = 2100, f2.Height = 1200;
    // Each option button names its frame through Container: Black and White sit in the background
    // frame, MultiColor and MonoColor in the object-colour frame, at tops 360 and 720 in each.
    struct { const char* name; const char* cap; const char* frame; double top; } opts[] = {
        {"optBlack", "Black", "fraBack", 360}, {"optWhite", "White", "fraBack", 720},
        {"optMulti", "MultiColor", "fraColor", 360}, {"optMono", "MonoColor", "fraColor", 720}};
    for (auto& o : opts) {
        auto& b = add<OptionButton>(o.name);
        b.Caption = o.cap;
        b.Container = o.frame;
        b.Left = 180, b.Top = o.top, b.Width = 1700, b.Height = 300;
    }
    struct { const char* name; const char* cap; double left; } btns[] = {
        {"cmdOK", "OK", 960}, {"cmdCancel", "Cancel", 2220}, {"cmdApply", "Apply", 3480}};
    for (auto& b : btns) {
        auto& c = add<CommandButton>(b.name);
        c.Caption = b.cap;
        c.Left = b.left, c.Top = 1560, c.Width = 1140, c.Height = 375;
    }
    // Apply and OK both run Applica, and OK then closes. Cancel only closes, so anything already
    // applied with Apply stays in effect.
    cmd("cmdApply").Click = [this] { Applica(); };
    cmd("cmdOK").Click = [this] {
        Applica();
        if (Close) Close();
    };
    cmd("cmdCancel").Click = [this] {
        if (Close) Close();
    };
}

void OptionsDialog::Form_Load() {
    TraduciForm(*this, dial().gDictTag);
    // Any stored background other than 0 selects White.
    opt(gOptions().IXBackColor() == 0 ? "optBlack" : "optWhite").setValue(true);
    opt(gOptions().IXMultiColor() ? "optMulti" : "optMono").setValue(true);
}

void OptionsDialog::ApplicaSfondo() {
    // Black maps to 0 and White to kWhite. The stored option is read back from the plot after
    // setting, so it keeps the value the plot holds.
    int32_t colour = opt("optBlack").Value() ? 0 : kWhite;
    daZire& z = plot();
    z.BackColor(colour);
    gOptions().IXBackColor(z.BackColor());
    // The new background erased the picture: show the drawing on it at once.
    z.Refresh();
}

// Only the stored flag changes here; nothing is repainted.
void OptionsDialog::ApplicaColori() { gOptions().IXMultiColor(opt("optMulti").Value()); }

// The background goes first, and that step already refreshes the plot.
void OptionsDialog::Applica() {
    ApplicaSfondo();
    ApplicaColori();
}

AboutBox::AboutBox() : Form("frmAbout") {
    Width = 6900;
    Height = 5640;
    auto& t = add<Label>("lblTitle");
    t.Left = 1200, t.Top = 240, t.Width = 5400, t.Height = 480;
    auto& v = add<Label>("lblVersion");
    v.Left = 1200, v.Top = 780, v.Width = 5400, v.Height = 225;
    auto& d = add<Label>("lblDescription");
    d.Left = 1200, d.Top = 1080, d.Width = 5400, d.Height = 300;
    auto& i = add<PictureBox>("picIcon");
    i.Left = 240, i.Top = 240, i.Width = 720, i.Height = 720;
    auto& c = add<Label>("lblCredits");
    c.Left = 240, c.Top = 1440, c.Width = 6360, c.Height = 1500;
    auto& b = add<Label>("lblBibliography");
    b.Left = 240, b.Top = 3000, b.Width = 6360, b.Height = 1560;
    auto& ok = add<CommandButton>("cmdOK");
    ok.Caption = "OK";
    ok.Left = 5280, ok.Top = 4680, ok.Width = 1260, ok.Height = 345;
    auto& si = add<CommandButton>("cmdSysInfo");
    si.Caption = "&System Info...";
    si.Left = 3840, si.Top = 4680, si.Width = 1380, si.Height = 345;
    auto& sp = add<CommandButton>("Command1");
    sp.Caption = "Splash screen";
    sp.Left = 240, sp.Top = 4680, sp.Width = 1500, sp.Height = 345;
    // These texts are kept in fields so they can be replaced before Form_Load. Form_Load puts
    // credits in one label and joins the other three with newlines into the bibliography label.
    credits = "A sundial designer for walls, planes, cylinders and mirrors. Every line is traced point by point "
              "from the shadow of the gnomon's tip or the sun's reflected spot, with spherical trigonometry "
              "and vector geometry, and drawn to scale in metres.";
    bibliography = "Reading: R. R. J. Rohr, Sundials: History, Theory and Practice; A. E. Waugh, Sundials: "
                   "Their Theory and Construction; F. W. Cousins, Sundials; J. Meeus, Astronomical Algorithms.";
    contact1 = "Questions and remarks are welcome through the project's issue tracker.";
    contact2 = "Gnomonists: check every line against an observation before carving it.";
    cmd("cmdOK").Click = [this] {
        if (Close) Close();
    };
    cmd("cmdSysInfo").Click = [] { StartSysInfo(); };
    cmd("Command1").Click = [this] {
        if (ShowSplash) ShowSplash();
    };
}

void AboutBox::Form_Load() {
    Caption = std::string("About ") + kAppTitle;
    lbl("lblTitle").Caption = kAppTitle;
    lbl("lblVersion").Caption = versionText();
    lbl("lblDescription").Caption = "Sundial designer";
    lbl("lblCredits").Caption = credits;
    lbl("lblBibliography").Caption = bibliography + "\n" + contact1 + "\n" + contact2;
}

namespace {
// Absolute paths tried in this order; setSysInfoCandidates replaces the whole list.
std::vector<std::string> gSysInfo = {"/usr/bin/hardinfo", "/usr/bin/gnome-system-monitor", "/usr/bin/plasma-systemmonitor",
                                     "/usr/bin/ksysguard", "/usr/bin/xfce4-taskmanager", "/usr/bin/lxtask"};
}
const std::vector<std::string>& sysInfoCandidates() { return gSysInfo; }
void setSysInfoCandidates(std::vector<std::string> paths) { gSysInfo = std::move(paths); }

// Missing files are skipped. The first path that exists is the only one started: success returns
// at once, and failure breaks out to the same message shown when no path exists. An empty list
// goes straight to the message.
void StartSysInfo() {
    for (const auto& p : gSysInfo) {
        if (!records::fileExists(p)) continue;
        if (host().startProgram(p, {})) return;
        break; // a tool that cannot be started ends in the message, as a missing one does
    }
    host().message("System Information Is Unavailable At This Time");
}

InfoMirrorWindow::InfoMirrorWindow() : Form("frmInfoMirror") {
    Caption = "Istruzioni per il rilevamento delle coordinate del bollo di luce";
    Width = 10125;
    Height = 6840;
    auto& img = add<PictureBox>("Image1");
    // The image is 570 × 15 = 8550 wide and 600 × 15 = 9000 tall, much taller than the 6840-high
    // window, hence the scroll bar.
    img.Left = 0, img.Top = 0, img.Width = 570 * 15, img.Height = 600 * 15;
    auto& s = add<ScrollBar>("VScroll1");
    s.Left = 9765, s.Top = 15, s.Width = 330, s.Height = 6795;
    // With Min 500 and Max 9000, the handler sets the top to 500 minus the value. Value 500 gives
    // top 0 and value 9000 gives top -8500, moving the image up through its height.
    s.Min = 500, s.Max = 9000, s.SmallChange = 1, s.LargeChange = 1000;
    s.setValue(500);
    // The handler captures s and img by reference; both live in the form, like the handler itself.
    s.Change = [this, &s, &img] {
        imageTop_ = CInt(500 - s.Value());
        img.Top = imageTop_;
    };
}
