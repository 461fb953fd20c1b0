#include "app/Layouts.h"

#include "app/PendingModules.h"
#include "common/Colors.h"
#include "common/DialState.h"

#include <initializer_list>
#include <string>

namespace {
// One row of the show/hide and enable tables: the controls, then one code per
// dial type in the order VertSph, Uni, Dia, Mirror, CCs ('S' shown / 'E'
// enabled, 'H' hidden / 'D' disabled, '-' left alone, 'W' from the window).
struct StateRow {
    std::initializer_list<const char*> controls;
    const char* codes;
};

// Every dial type whose engine reads the hour subdivision shows it, and the
// vertical dial, whose star lines read "R.A.", enables that box again after
// the layouts that disabled it. The reflection dial shows the longitude and
// the equinoctial line's tick it reads (the diagram hides both). The diagram
// shows the height of its signs and of its letter S under the caption
// "Zodiac", whose tick it does not use (it always draws its signs), so the
// tick is disabled there and shown ticked, as the diagram draws. The flat
// dial's almucantars take their step from the definition: the flat layout
// shows it.
const StateRow kVisibility[] = {
    {{"lblDeclinazione", "txtDecl"}, "SSSSS"},
    {{"lblLongitudine", "txtLON"}, "SSHSS"},
    {{"p_Stilo", "TxtStilo"}, "SSHSS"},
    {{"Ck_DayLightCurves", "chkOreAstronomiche", "ck_Lemniscate", "ck_Orizzonte", "ck_Italiche",
      "ck_babiloniche", "ckTemp", "ck_Triangolo", "ck_Sustilare", "lblFuso", "TxtFuso", "ck_Etna"},
     "SSHSS"},
    {{"ck_Equinoziale"}, "SSHSS"},
    {{"CheckL"}, "SHHSH"},
    {{"Ck_Section"}, "SHHHS"},
    {{"CkConic"}, "SHHHH"},
    {{"Orainizilale", "TxtInizio", "Orafinale", "TxtFine"}, "HHHSH"},
    {{"LblHour", "TxtHour"}, "SSHSS"},
    {{"FrameInclination", "OptHorizontal", "OptZenital", "lblInclinazione", "txtReclinZ"}, "HSSSH"},
    {{"lblQuadroAusiliario", "txtNumbersize", "ckRomani", "txtLineofdeclination"}, "SSSSS"},
    {{"Optconcave", "OptConvex"}, "SHHHS"},
    {{"lblradius", "TxtRadius"}, "HHSHS"},
    {{"txtArabi", "ckArabi"}, "SSHSS"},
    {{"lblLineofdeclination"}, "S-SSS"},
    {{"ckFunction"}, "SSS--"},
    {{"lbl_Definizione", "txt_Definition"}, "SSHHS"},
    {{"CkQibla", "txtLocation", "ckAsr", "ckAlt"}, "SSHHH"},
    {{"txtZodiacsize", "ckZodiaco"}, "SSSHH"},
    {{"lblQlat", "txtQlat", "lblQlon", "txtQlon"}, "SSHH-"},
    {{"TextAzimut"}, "HHHSH"},
    {{"ckAz"}, "SSHSH"},
    {{"lblV1", "txtV1"}, "SSHS-"},
    {{"ckSiderali"}, "SHHHH"},
    {{"ckStar", "txtSid_h", "txtSid_m", "txtSid_s"}, "S--H-"},
    {{"lblreflectionsector"}, "HHHS-"},
    {{"ckBase", "Label_Mirror", "ckMirror", "LBLMIrrorDEC", "txtmirror_dec", "lblmirror", "Txtinc_mirror",
      "Text_x", "Text_z"},
     "HHHSH"},
    {{"lblAO", "txtAO", "lblDelta", "txtDelta"}, "SSHSH"},
    {{"lblMappe", "txt_R2", "lblEast", "TxtRayon", "Lblfilter", "Filtertxt", "ckInv"}, "SSHSH"},
    {{"LabWest"}, "WSHSH"},
    {{"Option_P"}, "SSHHH"},
    {{"CkMirrorFiltro"}, "HHHSH"},
};

const StateRow kEnabled[] = {
    {{"chkOreAstronomiche"}, "EE---"},
    {{"CheckL"}, "EDDE-"},
    {{"Optconcave", "OptConvex"}, "E----"},
    {{"ckStar"}, "EDD-D"},
    {{"ckInv"}, "EE-E-"},
    {{"LabelCombo", "cmdStati"}, "EEDED"},
    {{"cmbStati"}, "--DED"},
    {{"cmdPlot"}, "DDDDD"},
    {{"ckZodiaco"}, "EED--"},
};

// The captions, tool tips, colours and values; a null text in a column means
// the layout leaves the property alone. The diagram hides the map's bounds
// and gives their labels no words of its own: the dials that show them find
// them as they were ("West", not a letter of the diagram's).
struct ValueRow {
    const char* control;
    LayoutProp prop;
    const char* texts[5];
    int32_t colours[5];
    bool hasColour[5];
};

constexpr int32_t kGrey = RGB(192, 192, 192);
constexpr const char* kPerp = "Perpendicular style";
constexpr const char* kDef = "Definition";

using P = LayoutProp;
const ValueRow kValues[] = {
    {"p_Stilo", P::TranslatedCaption, {kPerp, kPerp, nullptr, " Mirror distance", nullptr}, {}, {}},
    {"p_Stilo", P::Caption, {nullptr, nullptr, nullptr, nullptr, kPerp}, {}, {}},
    {"p_Stilo", P::BackColor, {}, {kGrey, kGrey, 0, RGB(0, 255, 255), 0}, {true, true, false, true, false}},
    {"lbl_Definizione", P::TranslatedCaption, {kDef, kDef, kDef, kDef, nullptr}, {}, {}},
    {"lblAO", P::Caption, {"HA", "HA", "HA", nullptr, nullptr}, {}, {}},
    {"lblV1", P::Caption, {nullptr, nullptr, nullptr, "UT", nullptr}, {}, {}},
    {"ckAz", P::Caption, {"Az", nullptr, nullptr, nullptr, nullptr}, {}, {}},
    {"ckAz", P::BackColor, {}, {RGB(192, 192, 0)}, {true}},
    {"ckAz", P::ForeColor, {}, {kSystemColor18}, {true}},
    {"Optconcave", P::Caption, {"22D-21J", nullptr, nullptr, nullptr, "Concave"}, {}, {}},
    {"OptConvex", P::Caption, {"22J-21D", nullptr, nullptr, nullptr, "Convex"}, {}, {}},
    {"Optconcave", P::BackColor, {}, {kGrey, 0, 0, 0, RGB(0, 0, 255)}, {true, false, false, false, true}},
    {"Optconcave",
     P::ForeColor,
     {},
     {RGB(0, 0, 0), 0, 0, 0, kSystemColor14},
     {true, false, false, false, true}},
    {"OptConvex", P::BackColor, {}, {kGrey, 0, 0, 0, RGB(0, 0, 255)}, {true, false, false, false, true}},
    {"OptConvex",
     P::ForeColor,
     {},
     {RGB(0, 0, 0), 0, 0, 0, kSystemColor14},
     {true, false, false, false, true}},
    {"Ck_Section", P::Caption, {"L", nullptr, nullptr, nullptr, "S"}, {}, {}},
    {"Ck_Section",
     P::ToolTip,
     {"più lemniscate, more analemmas, plusieurs courbes en huit", nullptr, nullptr, nullptr,
      "Sezione, Section, Secciòn"},
     {},
     {}},
    {"TxtStilo", P::Text, {"0.2", "0.2", nullptr, nullptr, nullptr}, {}, {}},
    {"x1txt", P::Text, {"-0.5", "-0.5", nullptr, nullptr, nullptr}, {}, {}},
    {"x2txt", P::Text, {"0.5", "0.5", nullptr, nullptr, nullptr}, {}, {}},
    {"y1txt", P::Text, {"0.7", "0.7", nullptr, nullptr, nullptr}, {}, {}},
    {"y2txt", P::Text, {"-0.7", "-0.7", nullptr, nullptr, nullptr}, {}, {}},
    {"txt_R2", P::Text, {"-60", "-60", nullptr, nullptr, nullptr}, {}, {}},
    {"Filtertxt", P::Text, {"0.1", nullptr, nullptr, nullptr, nullptr}, {}, {}},
    {"TxtRadius", P::Text, {nullptr, nullptr, "0.4", nullptr, nullptr}, {}, {}},
};

std::vector<LayoutAssignment> buildLayout(size_t type) {
    std::vector<LayoutAssignment> out;
    for (const auto& row : kVisibility) {
        char code = row.codes[type];
        if (code == '-') continue;
        for (const char* c : row.controls) {
            if (code == 'W')
                out.push_back({c, LayoutProp::VisibleFromWindow, nullptr, 0});
            else
                out.push_back({c, LayoutProp::Visible, nullptr, code == 'S'});
        }
    }
    for (const auto& row : kEnabled) {
        char code = row.codes[type];
        if (code == '-') continue;
        for (const char* c : row.controls) out.push_back({c, LayoutProp::Enabled, nullptr, code == 'E'});
    }
    for (const auto& row : kValues) {
        if (row.prop == LayoutProp::BackColor || row.prop == LayoutProp::ForeColor) {
            if (row.hasColour[type]) out.push_back({row.control, row.prop, nullptr, row.colours[type]});
        } else if (row.texts[type]) {
            out.push_back({row.control, row.prop, row.texts[type], 0});
        }
    }
    return out;
}

void apply(Form& form, const LayoutAssignment& a) {
    Control& c = form.get(a.control);
    switch (a.prop) {
    case LayoutProp::Visible:
        c.Visible = a.value != 0;
        break;
    case LayoutProp::VisibleFromWindow:
        c.Visible = form.Visible;
        break;
    case LayoutProp::Enabled:
        c.Enabled = a.value != 0;
        break;
    case LayoutProp::Caption:
        c.Caption = a.text;
        break;
    case LayoutProp::TranslatedCaption:
        c.Caption = Traduci(a.text);
        break;
    case LayoutProp::ToolTip:
        c.ToolTipText = a.text;
        break;
    case LayoutProp::BackColor:
        c.BackColor = a.value;
        break;
    case LayoutProp::ForeColor:
        c.ForeColor = a.value;
        break;
    case LayoutProp::Text:
        form.txt(a.control).setText(a.text);
        return;
    }
    c.touch();
}
// The diagram always draws its signs, so its layout shows the "Zodiac" tick
// ticked. The user's own tick waits in the box's Tag until a layout that
// enables the tick again gives it back: visiting the diagram changes nothing
// the other dials draw.
void holdZodiacTick(Form& form, DialType t) {
    if (!form.has("ckZodiaco")) return;
    CheckBox& tick = form.chk("ckZodiaco");
    if (t == DialType::Dia) {
        if (tick.Tag.empty()) tick.Tag = tick.Value() == 2 ? "2" : tick.Value() == 1 ? "1" : "0";
        tick.setValue(1);
    } else if ((t == DialType::VertSph || t == DialType::Uni) && !tick.Tag.empty()) {
        const int own = tick.Tag == "2" ? 2 : tick.Tag == "1" ? 1 : 0;
        tick.Tag.clear();
        tick.setValue(own);
    }
    tick.touch();
}
} // namespace

const std::vector<LayoutAssignment>& layoutOf(DialType t) {
    static const std::vector<LayoutAssignment> layouts[5] = {buildLayout(0), buildLayout(1), buildLayout(2),
                                                             buildLayout(3), buildLayout(4)};
    return layouts[size_t(t)];
}

void applyLayout(Form& form, DialType t) {
    for (size_t i = 0; i < kDialTypeItems.size(); ++i) {
        MenuItem& m = form.mnu(kDialTypeItems[i]);
        m.Checked = i == size_t(t);
        m.touch();
    }
    for (const auto& a : layoutOf(t)) apply(form, a);
    holdZodiacTick(form, t);
}

void forgetPutAside(Form& form) {
    if (form.has("ckZodiaco")) form.chk("ckZodiaco").Tag.clear();
}

void applyLayoutWords(Form& form) {
    for (size_t i = 0; i < kDialTypeItems.size(); ++i) {
        if (!form.has(kDialTypeItems[i]) || !form.mnu(kDialTypeItems[i]).Checked) continue;
        for (const auto& a : layoutOf(DialType(i))) {
            if (a.prop != LayoutProp::Caption && a.prop != LayoutProp::TranslatedCaption) continue;
            if (form.has(a.control) && form.get(a.control).kind() == ControlKind::Label) apply(form, a);
        }
        return;
    }
}

void mnuVertSph_Click() {
    applyLayout(mainForm(), DialType::VertSph);
}
void mnuUni_Click() {
    applyLayout(mainForm(), DialType::Uni);
}
void mnuDia_Click() {
    applyLayout(mainForm(), DialType::Dia);
}
void mnuMirror_Click() {
    applyLayout(mainForm(), DialType::Mirror);
}
void mnuCCs_Click() {
    applyLayout(mainForm(), DialType::CCs);
}
// Opening a sub-menu chooses nothing: what Data reports follows the dial a
// Run accepts (CmdRun_Click), not the menus looked into.
void O_PIANI_Click() {}
void mnuStereo_Click() {}
