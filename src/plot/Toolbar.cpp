// The plot control's own user interface: toolbar, axis and area panels, the
// key filter of their boxes, the axes and the mouse read-out.
#include "common/Colors.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Host.h"
#include "plot/daZire.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {
constexpr int32_t kInvertedColor = 0x80FFFF; // light yellow: the axis runs backwards
constexpr int32_t kPanelColor = 0xE0E0E0;
constexpr int32_t kCaptionColor = 0x800000; // dark blue caption line, white text

void place(Control& c, double left, double top, double width, double height) {
    c.Left = left, c.Top = top, c.Width = width, c.Height = height;
}

// The toolbar strip, 400 twips high, left to right: each control's least
// width, its top and height, and whether it shows a fixed caption that must
// show whole (the scale list, the read-outs and the status line do not).
struct StripItem {
    const char* name;
    double width, top, height;
    bool caption;
};
constexpr double kButtonTop = 45, kButtonHeight = 315, kLabelTop = 95, kLabelHeight = 240;
const StripItem kStrip[] = {
    {"lblScala", 510, kLabelTop, kLabelHeight, true},     {"cmbScala", 900, 40, 320, false},
    {"cmdInvX", 900, kButtonTop, kButtonHeight, true},    {"cmdInvY", 900, kButtonTop, kButtonHeight, true},
    {"cmdAssi", 660, kButtonTop, kButtonHeight, true},    {"cmdDim", 360, kButtonTop, kButtonHeight, true},
    {"CmdGriglia", 660, kButtonTop, kButtonHeight, true}, {"cmdPulisci", 660, kButtonTop, kButtonHeight, true},
    {"cmdStampa", 660, kButtonTop, kButtonHeight, true},  {"cmdDxf", 600, kButtonTop, kButtonHeight, true},
    {"cmdSave", 600, kButtonTop, kButtonHeight, true},    {"lblDim", 720, kLabelTop, kLabelHeight, true},
    {"lblDimVal", 1000, kLabelTop, kLabelHeight, false},  {"Label1", 840, kLabelTop, kLabelHeight, true},
    {"lblXYval", 1300, kLabelTop, kLabelHeight, false},   {"p_mess", 6000, kLabelTop, kLabelHeight, false},
};

// An executable file at exactly this path (no search, no shell).
bool isExecutable(const std::string& path) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(st)) return false;
    using std::filesystem::perms;
    return (st.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}
} // namespace

std::string daZire::executableFolder() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    const std::string path(buf, size_t(n));
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void daZire::wireToolbar() {
    Form& f = form_;
    f.scroll("HScroll1").Horizontal = true;

    f.pic("picHead").BackColor = kPanelColor;
    fitToolbar(nullptr);
    for (const char* name : {"lblScala", "lblDim", "lblDimVal", "Label1", "lblXYval", "p_mess"})
        f.lbl(name).BackColor = kPanelColor;

    // The three panels over the drawing: caption line, two rows, two buttons.
    auto panel = [&](const char* name, double left, const char* caption, const char* row1, const char* box1,
                     const char* row2, const char* box2, const char* ok, const char* hide) {
        PictureBox& p = f.pic(name);
        place(p, left, 460, 3000, 1560);
        p.BackColor = kPanelColor;
        Label& c = f.lbl(caption);
        place(c, 0, 0, 3000, 255);
        c.BackColor = kCaptionColor;
        c.ForeColor = kWhite;
        if (row1) {
            place(f.get(row1), 90, 390, 900, 255);
            f.lbl(row1).BackColor = kPanelColor;
            place(f.get(box1), 1050, 345, 1800, 315);
            place(f.get(row2), 90, 780, 900, 255);
            f.lbl(row2).BackColor = kPanelColor;
            place(f.get(box2), 1050, 735, 1800, 315);
        }
        place(f.get(ok), 150, 1140, 1230, 330);
        place(f.get(hide), 1560, 1140, 1230, 330);
    };
    panel("PicAssi", 3200, "lblAssi", "lblX", "txtX", "LblY", "txtY", "cmdAssiAgg", "cmdAssiChiudi");
    panel("picDimensioni", 3600, "lblDimensioni", "lblQH", "txtQH", "lblQL", "txtQL", "cmdQAggiorna",
          "cmdQAnnulla");

    // Print options: whole drawing or the picked tiles.
    auto& lp = f.add<Label>("lblPrint");
    lp.Caption = " Print options";
    lp.Container = "picPrint";
    auto& all = f.add<OptionButton>("optAll");
    all.Caption = "Whole Area";
    all.Container = "picPrint";
    auto& sel = f.add<OptionButton>("optSelected");
    sel.Caption = "Selected areas";
    sel.Container = "picPrint";
    auto& pok = f.add<CommandButton>("cmdPOk");
    pok.Caption = "Print";
    pok.Container = "picPrint";
    auto& pcancel = f.add<CommandButton>("cmdPCancel");
    pcancel.Caption = "Hide";
    pcancel.Container = "picPrint";
    sel.setValue(true);
    panel("picPrint", 5000, "lblPrint", nullptr, nullptr, nullptr, nullptr, "cmdPOk", "cmdPCancel");
    place(all, 150, 360, 2700, 300);
    place(sel, 150, 720, 2700, 300);
    all.BackColor = sel.BackColor = kPanelColor;

    // Handlers. While a print job runs the desktop holds user input back;
    // anything that still arrives would draw on the printer's page.
    auto guarded = [this](std::function<void()> f) {
        return [this, f = std::move(f)] {
            if (!toPrinter_) f();
        };
    };
    f.cmd("cmdInvY").Click = guarded([this] {
        InvY = -InvY;
        invertButton("cmdInvY", InvY);
        Refresh();
    });
    f.cmd("cmdInvX").Click = guarded([this] {
        InvX = -InvX;
        Refresh();
        invertButton("cmdInvX", InvX);
    });
    f.cmd("cmdDxf").Click = guarded([this] { cmdDxf_Click(); });
    f.cmd("cmdSave").Click = guarded([this] { cmdSave_Click(); });
    f.cmd("cmdDim").Click = guarded([this] { form_.pic("picDimensioni").Visible = true; });
    f.cmd("cmdPulisci").Click = guarded([this] { Clear(); });
    f.cmd("CmdGriglia").Click = guarded([this] { xPlotA4(); });
    f.cmd("cmdAssi").Click = guarded([this] { cmdAssi_Click(); });
    f.cmd("cmdStampa").Click = guarded([this] { cmdStampa_Click(); });
    f.cmb("cmbScala").Click = guarded([this] {
        const int i = form_.cmb("cmbScala").ListIndex();
        if (i < 0 || size_t(i) >= scaleItems_.size()) return;
        Scala(scaleItems_[size_t(i)]);
        Refresh();
    });
    f.cmd("cmdAssiAgg").Click = guarded([this] {
        ShiftX(Val(form_.txt("txtX").Text()));
        ShiftY(Val(form_.txt("txtY").Text()));
        form_.pic("PicAssi").Visible = false;
        Refresh();
        cmdAssi_Click();
    });
    f.cmd("cmdAssiChiudi").Click = guarded([this] { form_.pic("PicAssi").Visible = false; });
    f.cmd("cmdQAggiorna").Click = guarded([this] {
        QuadranteH(Val(form_.txt("txtQH").Text()));
        QuadranteL(Val(form_.txt("txtQL").Text()));
        form_.pic("picDimensioni").Visible = false;
    });
    f.cmd("cmdQAnnulla").Click = guarded([this] { form_.pic("picDimensioni").Visible = false; });
    f.cmd("cmdPOk").Click = guarded([this] {
        if (form_.opt("optAll").Value())
            PrintAll();
        else
            PrintArea();
        form_.pic("picPrint").Visible = false;
    });
    f.cmd("cmdPCancel").Click = guarded([this] { form_.pic("picPrint").Visible = false; });
    for (const char* box : {"txtQH", "txtQL", "txtX", "txtY"}) {
        f.txt(box).KeyPress = [](int& key) {
            // A character beyond the 16-bit code range is no digit either.
            key = InputSoloNumeri(key >= -32768 && key <= 32767 ? int16_t(key) : int16_t(-1));
        };
    }
}

void daZire::fitToolbar(const std::function<double(const Control&)>& room) {
    double x = 60;
    for (const StripItem& item : kStrip) {
        Control& c = form_.get(item.name);
        double width = item.width;
        if (room && item.caption) {
            const double needed = room(c);
            if (std::isfinite(needed) && needed > width) width = std::ceil(needed / 15) * 15;
        }
        place(c, x, item.top, width, item.height);
        c.touch();
        x += width + 45;
    }
}

void daZire::invertButton(const char* name, double factor) {
    CommandButton& b = form_.cmd(name);
    b.BackColor = factor == -1 ? kInvertedColor : form_.cmd("cmdAssi").BackColor;
    b.touch();
}

void daZire::cmdAssi_Click() {
    Assi();
    form_.pic("PicAssi").Visible = true;
}

void daZire::cmdStampa_Click() {
    if (tiles_.empty())
        PrintAll();
    else
        form_.pic("picPrint").Visible = true;
}

void daZire::cmdDxf_Click() {
    const std::string name = DXF_Generate();
    // The configured place is relative (a Windows path is one file name here):
    // what is checked and what is started is the same file, by its absolute
    // path, so the search path can never substitute another program.
    std::error_code ec;
    const std::string viewer = std::filesystem::absolute(DxfViewerPath, ec).string();
    if (ec || !isExecutable(viewer)) return;
    // The file name is one argument of its own; no shell sees it.
    std::vector<std::string> args;
    if (!name.empty()) args.push_back(name);
    host().startProgram(viewer, args);
}

void daZire::cmdSave_Click() {
    FileDialogSpec request;
    request.defaultName = "Image.bmp";
    request.defaultExt = "bmp";
    request.filter = "Bitmap (*.bmp)";
    request.initialDir = ProgramFolder;
    const std::optional<std::string> name = host().saveFileDialog(request);
    if (!name || name->empty() || !SavePicture) return;
    std::string why;
    if (!SavePicture(*name, why)) host().message("The bitmap file " + *name + " was not written: " + why);
}

void daZire::Assi() {
    const double L = quadL_, H = quadH_;
    const int w = device_->DrawWidth();
    xLine(-shiftX_, 0, L - shiftX_, 0, Palette16(12), w, true, "AsseX");
    xLine(0, -shiftY_, 0, H - shiftY_, Palette16(12), w, true, "AsseY");
    const RecFlag rec(Palette16(11));
    Dati("O", 0.04, -0.04, rec);
    Dati("y", 0.04, -shiftY_ + 0.04, rec);
    Dati("x", L - shiftX_ - 0.04, -0.06, rec);
}

int16_t daZire::InputSoloNumeri(int16_t KeyAscii) {
    if (KeyAscii == 8) return KeyAscii;
    const std::string_view allowed = "0123456789,.-";
    if (KeyAscii <= 0 || KeyAscii > 127 || allowed.find(char(KeyAscii)) == std::string_view::npos) {
        host().beep();
        return 0;
    }
    if (KeyAscii == ',') return '.';
    return KeyAscii;
}

void daZire::picPlot_MouseDown(double X, double Y) {
    if (toPrinter_) return; // a press that got into a print job waits for nothing: it is dropped
    const double mx = X * scala_ / TwipsPerMetre, my = Y * scala_ / TwipsPerMetre;
    const double x = std::floor(fin((mx - shiftX_) * 1000));
    const double y = std::floor(fin((my - shiftY_) * 1000));
    Label& l = form_.lbl("lblXYval");
    l.Caption = Str(x) + " : " + Str(y);
    l.touch();
    xTrovaA4(mx, my);
}
