#include "app/MainWindow.h"

#include "app/AppLinks.h"
#include "app/InputPanel.h"
#include "app/KeyFilter.h"
#include "app/Language.h"
#include "app/Layouts.h"
#include "app/PendingModules.h"
#include "app/RunDispatch.h"
#include "persist/Persist.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "forms/Host.h"
#include "inputs/PanelRules.h"

#include <new>
#include <filesystem>

namespace {
struct MenuSpec {
    const char* name;
    const char* caption;
    const char* parent;
    void (*click)();
    bool separator;
};

void noAction() {}

// The menu bar, top to bottom in each menu.
const MenuSpec kMenus[] = {
    {"nome", "File", "", nullptr, false},
    {"mnu_Nuovo", "New", "nome", NuovoGrafico, false},
    {"mnuLoad", "Load...", "nome", mnuLoad_Click, false},
    {"MnuSalva", "Save...", "nome", MnuSalva_Click, false},
    {"mnuSep1", "-", "nome", nullptr, true},
    {"mnuPrinter", "Printer setup", "nome", mnuPrinter_Click, false},
    {"mnuSep2", "-", "nome", nullptr, true},
    {"mnuExit", "Exit", "nome", mnuExit_Click, false},
    {"M_Quadranti", "Types of sundials", "", nullptr, false},
    {"O_PIANI", "Flat", "M_Quadranti", O_PIANI_Click, false},
    {"mnuVertSph", "1) Vertical : spherical trigonometry", "O_PIANI", mnuVertSph_Click, false},
    {"mnuUni", "2) Declining - reclining or inclining : spherical trigonometry", "O_PIANI", mnuUni_Click,
     false},
    {"mnuStereo", "Stereographic", "M_Quadranti", mnuStereo_Click, false},
    {"mnuDia", "Diagramme", "mnuStereo", mnuDia_Click, false},
    {"mnuMirror", "Mirror", "M_Quadranti", mnuMirror_Click, false},
    {"mnuCCs", "Cylindrical", "M_Quadranti", mnuCCs_Click, false},
    {"mnuTools", "Tools", "", nullptr, false},
    {"mnu_Decl", "Utility board", "mnuTools", mnu_Decl_Click, false},
    {"mnuBlank", "", "mnuTools", noAction, true},
    {"mnuOption", "Options...", "mnuTools", mnuOption_Click, false},
    {"M_Help", "?", "", nullptr, false},
    {"M_About", "About Tolvarine", "M_Help", M_About_Click, false},
    {"mnuLang", "Language", "", nullptr, false},
    {"mnuInglese", "English", "mnuLang", mnuInglese_Click, false},
    {"mnuItalian", "Italiano", "mnuLang", mnuItalian_Click, false},
    {"mnuFrancais", "Français", "mnuLang", mnuFrancais_Click, false},
    {"mnuEspanol", "Espanol", "mnuLang", mnuEspanol_Click, false},
};

template <class T>
T& place(Form& f, const char* name, const char* container, double left, double top, double width,
         double height) {
    T& c = f.add<T>(name);
    c.Container = container;
    c.Left = left, c.Top = top, c.Width = width, c.Height = height;
    return c;
}

// The first and last hour of the mirror dial's unequal-hour families, set on
// ticking and on unticking alike.
void setHourRange(const char* first, const char* last) {
    Form& f = mainForm();
    f.txt("TxtInizio").setText(first);
    f.txt("TxtFine").setText(last);
}

// The tools work on the dial on screen, whatever type was picked since its Run.
bool dialIs(const char* item) {
    return inputs::dialOnScreen(item);
}

// A tool checks the boxes it reads before it draws, as Run does
// (inputs::panelRefused). It works on the accepted dial: while it runs, every
// box but its own is read as the last accepted Run left it. A tool started by ticking a box also clears a
// refused tick, and the click that clearing raises does nothing (no second
// message).
bool gClearingRefusedTick = false;
void clearRefusedTick(const char* box) {
    bool& clearing = gClearingRefusedTick;
    CheckBox& b = mainForm().chk(box);
    struct Clearing {
        Clearing() { clearing = true; }
        ~Clearing() { clearing = false; }
    } scope;
    b.setValue(0);
}
bool tickRefused(const char* box, inputs::Reader reader) {
    if (gClearingRefusedTick) return true;
    inputs::ToolScope scope(reader);
    bool refused;
    try {
        refused = inputs::panelRefused(reader);
    } catch (const std::bad_alloc&) {
        // The check itself ran out of memory: the tool never drew, so its
        // tick goes too, with room to clear it.
        releaseMemoryReserve();
        clearRefusedTick(box);
        throw;
    } catch (...) {
        clearRefusedTick(box);
        throw;
    }
    if (!refused) return false;
    clearRefusedTick(box);
    return true;
}
// A tool started by a button, all or nothing, once the boxes it reads keep
// their rules.
void buttonTool(inputs::Reader reader, const std::function<void()>& tool) {
    inputs::ToolScope scope(reader);
    if (!inputs::panelRefused(reader)) allOrNothing(tool);
}
// The tool of a ticked box, all or nothing; refused or abandoned, it clears
// the tick too, so the box is as it was before the tick.
void tickTool(const char* box, inputs::Reader reader, const std::function<void()>& tool) {
    inputs::ToolScope scope(reader);
    try {
        allOrNothing(tool);
    } catch (...) {
        clearRefusedTick(box);
        throw;
    }
}

FileDialogSpec projectDialog() {
    FileDialogSpec s;
    s.defaultName = "*.sun";
    s.defaultExt = "sun";
    s.filter = "Sundial (*.sun)";
    s.initialDir = links().programFolder;
    return s;
}
} // namespace

MDIForm1::MDIForm1() : Form("MDIForm1") {
    for (const auto& m : kMenus) {
        MenuItem& item = add<MenuItem>(m.name);
        item.Caption = m.caption;
        item.Parent = m.parent;
        item.Separator = m.separator;
        if (m.click) item.Click = m.click;
    }
    mnu("mnuVertSph").Checked = true;
    // The event boundary's word for an action that ran out of memory, in the
    // language of the dictionary the program runs with.
    outOfMemoryMessage() = [] { return Traduci("The action was abandoned: there is not enough memory for it."); };

    // Left column: the two strips, the scroll bar and the scrolling panel.
    place<PictureBox>(*this, "Panel3D1", "", 0, 0, 2295, 0);
    place<PictureBox>(*this, "Picture2", "Panel3D1", 0, 0, 2295, 420);
    auto& run = place<CommandButton>(*this, "cmdRun", "Picture2", 45, 60, 1035, 300);
    run.Caption = "Run";
    run.Click = CmdRun_Click;
    auto& data = place<CommandButton>(*this, "cmdData", "Picture2", 1140, 60, 1035, 300);
    data.Caption = "Data";
    data.ToolTipText = "Technical data of sundial";
    data.Visible = false;
    data.Click = [] {
        inputs::ToolScope scope(inputs::Reader::Report);
        allOrNothing([] { links().cmdData_Click(); });
    };
    place<PictureBox>(*this, "Picture3", "Panel3D1", 0, 420, 2295, 270);
    place<Label>(*this, "Label2", "Picture3", 45, 15, 1800, 240).Caption = "List of inputs";
    auto& save = place<CommandButton>(*this, "cmdSave", "Picture3", 1920, 0, 330, 255);
    save.Caption = "!";
    save.ToolTipText = "Save default parameters for new sundials";
    save.Click = cmdSave_Click;
    auto& bar = place<ScrollBar>(*this, "VScroll1", "Panel3D1", 1995, 675, 255, 6000);
    bar.Min = 0, bar.Max = 6375, bar.SmallChange = 10, bar.LargeChange = 500;
    bar.Change = VScroll1_Change;
    place<PictureBox>(*this, "PicScroll", "Panel3D1", 15, kPanelTop, 2000, 13575);

    buildInputPanel(*this);
    for (const auto& s : inputPanelRows())
        if (get(s.name).Container.empty()) get(s.name).Container = "PicScroll";

    for (auto name : filteredBoxes()) {
        TextBox& box = txt(std::string(name));
        box.KeyPress = [&box](int& key) {
            key = FiltroNumerico(int16_t(key), box.Text(), box.SelStart(), box.SelLength());
        };
        // Every other route into the box keeps the same rule.
        box.EditRule = FiltroModifica;
    }

    cmd("cmdStati").Click = cmdStati_Click;
    cmd("cmdPlot").Click = cmdPlot_Click;
    // "P" acts once per click and never stays selected: it stands apart from
    // the two options beside it, whose choice the dial drawn reads.
    opt("Option_P").Group = "P";
    opt("Option_P").Click = Option_P_Click;
    chk("ckFrame").Click = ckFrame_Click;
    chk("ckAz").Click = ckAz_Click;
    chk("ckBase").Click = ckBase_Click;
    chk("ckMirror").Click = ckMirror_Click;
    chk("ck_Italiche").Click = ck_Italiche_Click;
    chk("ck_babiloniche").Click = ck_babiloniche_Click;
    chk("ckTemp").Click = ckTemp_Click;

    // A project load ends by drawing the loaded dial.
    persistHooks().runDial = CmdRun_Click;
    persistHooks().boxesLoaded = [] { forgetPutAside(mainForm()); };
    persistHooks().panelWords = [] { applyLayoutWords(mainForm()); };
}

void MDIForm1::MDIForm_Load() {
    pic("PicScroll").Top = kPanelTop;
    links().TraduciForm(*this, dial().gDictTag);
}

void MDIForm1::MDIForm_Resize(double clientHeightTwips) {
    // The left column is docked: it always spans the inner height.
    pic("Panel3D1").Height = clientHeightTwips;
    pic("Panel3D1").touch();
    ScrollBar& bar = scroll("VScroll1");
    if (clientHeightTwips - bar.Top > 1) {
        bar.Height = clientHeightTwips - bar.Top;
        bar.touch();
    }
}

void VScroll1_Change() {
    Form& f = mainForm();
    PictureBox& panel = f.pic("PicScroll");
    panel.Top = CInt(kPanelTop - f.scroll("VScroll1").Value());
    panel.touch();
}

void cmdSave_Click() {
    links().SalvaParametri();
}

void cmdStati_Click() {
    // All or nothing: a load that runs out of memory leaves the dial's state
    // and the drawing as they were (the map that was there is kept).
    allOrNothing([] {
        // The map's hour angles count from the longitude of the dial on screen.
        inputs::ToolScope scope(inputs::Reader::MapLoad);
        links().LoadWorldMap();
    });
    Form& f = mainForm();
    f.cmb("cmbStati").Enabled = true;
    f.cmd("cmdPlot").Enabled = true;
    f.cmb("cmbStati").touch();
    f.cmd("cmdPlot").touch();
}

void cmdPlot_Click() {
    using inputs::Reader;
    if (dialIs("mnuMirror")) {
        buttonTool(Reader::MapMirror, [] { links().DrawWorldMapMirror(150.0); });
    } else {
        buttonTool(Reader::MapPlane, [] { links().DrawWorldMapPlane(200.0); });
    }
}

void Option_P_Click() {
    using inputs::Reader;
    // The button acts once per click: it never stays selected, refused or not.
    struct Deselect {
        ~Deselect() {
            skipStep([] { mainForm().opt("Option_P").setValue(false); });
        }
    } deselect;
    if (mainForm().chk("ckFunction").Value() == 1) {
        buttonTool(Reader::PlacesPlane, [] { links().MarkCitiesPlane(200.0); });
    } else {
        buttonTool(Reader::OptionalPoint, [] { links().MarkOptionalPosition(); });
    }
}

void ckFrame_Click() {
    // Only a tick draws: the click that clearing a drawn frame raises checks nothing.
    if (gClearingRefusedTick) return;
    if (mainForm().chk("ckFrame").Value() == 1 && tickRefused("ckFrame", inputs::Reader::Frame)) return;
    tickTool("ckFrame", inputs::Reader::Frame, [] {
        links().DrawFrame();
        // Clearing raises this handler again, whose DrawFrame finds the box
        // clear; it belongs to the tick's action, which is undone whole when
        // that handler cannot finish.
        mainForm().chk("ckFrame").setValue(0);
    });
}

void ckAz_Click() {
    if (dialIs("mnuMirror") && !tickRefused("ckAz", inputs::Reader::MirrorAzimuth))
        tickTool("ckAz", inputs::Reader::MirrorAzimuth, [] { links().DrawMirrorAzimuthLine(); });
}

void ckBase_Click() {
    if (dialIs("mnuMirror") && !tickRefused("ckBase", inputs::Reader::PlacesMirror))
        tickTool("ckBase", inputs::Reader::PlacesMirror, [] { links().MarkCitiesMirror(100.0); });
}

void ckMirror_Click() {
    if (!tickRefused("ckMirror", inputs::Reader::MirrorStar)) tickTool("ckMirror", inputs::Reader::MirrorStar, [] { links().MirrorStarTool(); });
}

void ck_Italiche_Click() {
    setHourRange("13", "23");
}
void ck_babiloniche_Click() {
    setHourRange("0", "12");
}
void ckTemp_Click() {
    setHourRange("0", "12");
}

void mnuLoad_Click() {
    PlotWindowLink& w = links().plotWindow;
    const std::string open = w.caption();
    if (!open.empty() && !host().askYesNo(Traduci("Attention! do you wish to close the file ") + open + "?"))
        return;
    auto name = host().openFileDialog(projectDialog());
    if (!name || name->empty()) return;
    host().processEvents();
    // A file that cannot be read or applied still names the window.
    skipStep([&] { links().ApriFile(*name); });
    w.setCaption(std::filesystem::path(*name).filename().string());
}

void MnuSalva_Click() {
    auto name = host().saveFileDialog(projectDialog());
    if (!name || name->empty()) return;
    skipStep([&] { links().SalvaFile(*name); });
}

void mnuPrinter_Click() {
    host().printerSetup();
}
void mnuExit_Click() {
    links().endProgram();
}
void mnu_Decl_Click() {
    links().ShowUtilityBoard();
}
void mnuOption_Click() {
    links().ShowOptionsDialog();
}
void M_About_Click() {
    links().ShowAboutBox();
}
