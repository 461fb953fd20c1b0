/*
 * Holds the layout of the main window's input panel as one table of rows and builds the panel's
 * controls from it. Each row carries a control's name and kind, position and size, caption or
 * starting text, tooltip, colours, visibility, enabled state, starting value and the name of its
 * container. buildInputPanel walks the rows in order and adds one control per row to the given
 * form. Other code then finds the controls only by these names, as benchmarks do with
 * form.txt("TxtHour") or form.chk("ckRomani"), so renaming a row breaks every lookup of it.
 */
#include "app/InputPanel.h"

#include "common/Colors.h"

// The table is a function-local static, built on the first call and returned by reference, so
// every caller gets the same rows in the same order. The order is also the order in which
// buildInputPanel adds the controls, and the FrameInclination row comes before the three rows that
// name it as container.
const std::vector<PanelControlRow>& inputPanelRows() {
    // Panel rows run down the form with tops from 15 to 12825. The three rows with container
    // FrameInclination use small tops (-225, 120, 240), while txtReclinZ, placed beside them, has
    // no container and top 4710. CkConic and the hidden Orainizilale, TxtInizio, Orafinale and
    // TxtFine all share top 3840. Rows with 1 in the value column start ticked or selected:
    // chkOreAstronomiche, ck_Sustilare, OptZenital and Optconcave. The starting texts are the
    // defaults the engines read. For example, txtLON starts at -7.6438, which is negative, so
    // benchmarks reading it through Val set gEastSign to 1. TxtHour "2" and txt_Definition "5"
    // match the "5", "2" default dial the benchmarks draw.
    static const std::vector<PanelControlRow> table = {
    {"lblLatitudine", ControlKind::Label, 0, 15, 1005, 240, "Latitude ", "use decimals", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"txtLAT", ControlKind::TextBox, 1020, 15, 945, 240, "45.7438", "use degrees even with decimals", RGB(255, 255, 255), -1, true, true, 0, ""},
    {"lblDeclinazione", ControlKind::Label, 0, 270, 1005, 240, "Dec W +, E -", "use decimals", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"txtDecl", ControlKind::TextBox, 1020, 270, 945, 240, "-14.57", "use degrees even with decimals", -1, -1, true, true, 0, ""},
    {"lblLongitudine", ControlKind::Label, 0, 525, 1005, 240, "Long W +, E -", "introduce your longitude in decimals", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"txtLON", ControlKind::TextBox, 1020, 525, 945, 240, "-7.6438", "it places the analemma on 12 o'clock ST, use degrees, with decimals too", -1, -1, true, true, 0, ""},
    {"p_Stilo", ControlKind::Label, 0, 780, 1635, 240, "Perpendicular style", "light magenta pillar : introduce value in meters; for conical dials it is the horizontal style (light cyan)", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"TxtStilo", ControlKind::TextBox, 1515, 780, 450, 240, ".2", "use meter unities and decimal system", -1, -1, true, true, 0, ""},
    {"Ck_DayLightCurves", ControlKind::CheckBox, 0, 1035, 1950, 240, "Declination curves", "Zodiac lines, lines of declination : 23.44° light red, 20° light magenta, 11.5° light cyan", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"ck_Equinoziale", ControlKind::CheckBox, 0, 1290, 1950, 240, "Equinoctial", "light blue", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"chkOreAstronomiche", ControlKind::CheckBox, 0, 1545, 1950, 240, "Hour lines", "Pale white, the line of noon is dark red", RGB(192, 192, 192), -1, true, true, 1, ""},
    {"CheckL", ControlKind::CheckBox, 15, 1800, 435, 240, "L", "più lemniscate, more analemmas, plusieurs courbes en huit, màs analemas", RGB(0, 0, 255), RGB(255, 255, 255), true, true, 0, ""},
    {"Ck_Section", ControlKind::CheckBox, 435, 1800, 375, 240, "S", "semi lemniscata, demi courbe en huit, half analemma. media analema", -1, -1, true, true, 0, ""},
    {"ck_Lemniscate", ControlKind::CheckBox, 465, 1800, 1485, 240, "         Analemma ", "the position of the analemma depends on the longitude", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"ck_Orizzonte", ControlKind::CheckBox, 0, 2055, 1950, 240, "Horizon", "Dark green", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"ck_Italiche", ControlKind::CheckBox, 0, 2310, 1950, 240, "Italic hours", nullptr, RGB(192, 192, 192), -1, true, true, 0, ""},
    {"ck_babiloniche", ControlKind::CheckBox, 0, 2565, 1950, 240, "Babylonian hours", nullptr, RGB(192, 192, 192), -1, true, true, 0, ""},
    {"ckTemp", ControlKind::CheckBox, 0, 2820, 1950, 240, "Temporary hours", nullptr, RGB(192, 192, 192), -1, true, true, 0, ""},
    {"ck_Triangolo", ControlKind::CheckBox, 0, 3075, 1950, 240, "Triangle of the style", "style (light blue), perpendicular style (light magenta), substyle for flat dials (light yellow);  generic gnomon (light cyan) other dials", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"lblFuso", ControlKind::Label, 15, 3330, 1695, 240, "S.T. Zone: CEM=-1", "LA +8,Mex+6,NYC+5,Bayres+4,Rio +3,Cairo-2,Cape T.-2,Hlsnki-3,Mscw-3,Tokio,-9,Sidney-10", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"TxtFuso", ControlKind::TextBox, 1725, 3330, 225, 240, "-1", "introduce your Standard Time Zone : European Central Zone: -1", -1, -1, true, true, 0, ""},
    {"ck_Etna", ControlKind::CheckBox, 0, 3585, 1950, 240, "Standard Meridian time", "apparent time of the Standard Meridian of the selected Standard Time Zone", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"CkConic", ControlKind::CheckBox, 0, 3840, 1950, 240, "Conical style", "special gnomon for italian and babylonian hours ", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"Orainizilale", ControlKind::Label, 0, 3840, 885, 240, "Initial hour", "0 - 24 h", -1, -1, false, true, 0, ""},
    {"TxtInizio", ControlKind::TextBox, 900, 3840, 285, 240, "10", "adjust the value to that of italian, babylonian or temporary hour", -1, -1, false, true, 0, ""},
    {"Orafinale", ControlKind::Label, 1200, 3840, 435, 240, "Final", "0 - 24 h", -1, -1, false, true, 0, ""},
    {"TxtFine", ControlKind::TextBox, 1650, 3840, 300, 240, "15", "adjust the value to that of italian, babylonian or temporary hour", -1, -1, false, true, 0, ""},
    {"ck_Sustilare", ControlKind::CheckBox, 0, 4095, 1950, 240, "Substyle line", "Light blue", RGB(192, 192, 192), -1, true, true, 1, ""},
    {"LblHour", ControlKind::Label, 0, 4350, 1455, 240, "Hour fraction", "introduce 1 for hours, 2 for halves, 4 for quarters", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"TxtHour", ControlKind::TextBox, 1464, 4350, 495, 240, "2", "1 for hours, 2 for halves, 4 for quarters", -1, -1, true, true, 0, ""},
    {"FrameInclination", ControlKind::Frame, 15, 4590, 1950, 510, nullptr, nullptr, RGB(0, 255, 0), -1, false, true, 0, ""},
    {"OptHorizontal", ControlKind::OptionButton, 0, -225, 465, 600, "H", "Inclination measured from the horizontal plane. Horizontal = 0°, vertical = 90°", RGB(0, 255, 0), -1, false, true, 0, "FrameInclination"},
    {"lblInclinazione", ControlKind::Label, 495, 120, 975, 240, "Inclination", nullptr, RGB(0, 255, 0), -1, false, true, 0, "FrameInclination"},
    {"OptZenital", ControlKind::OptionButton, 0, 240, 375, 225, "Z", "Z Reclination:  vertical = 0°, horizontal = 90°", RGB(0, 255, 0), -1, false, true, 1, "FrameInclination"},
    {"txtReclinZ", ControlKind::TextBox, 1470, 4710, 450, 210, "0", "Z  introduce degrees from vertical line - check the sign. H degrees from horizontal line", -1, -1, false, true, 0, ""},
    {"lblQuadroAusiliario", ControlKind::Label, -15, 4860, 1965, 240, "Auxialiary panel", nullptr, RGB(255, 192, 128), -1, true, true, 0, ""},
    {"Optconcave", ControlKind::OptionButton, 0, 5115, 945, 240, "22D-21J", nullptr, RGB(192, 192, 192), RGB(0, 0, 0), true, true, 1, ""},
    {"OptConvex", ControlKind::OptionButton, 960, 5115, 990, 240, "22J-21D", nullptr, RGB(192, 192, 192), RGB(0, 0, 0), true, true, 0, ""},
    {"lblradius", ControlKind::Label, -120, 5370, 1485, 240, "Radius", "radius of curvature in vertex (use meters)", RGB(192, 192, 192), -1, false, true, 0, ""},
    {"TxtRadius", ControlKind::TextBox, 1380, 5370, 570, 240, ".5", nullptr, -1, -1, false, true, 0, ""},
    {"txtNumbersize", ControlKind::TextBox, 0, 5625, 350, 240, "0.03", "height of the character", -1, -1, true, true, 0, ""},
    {"ckRomani", ControlKind::CheckBox, 360, 5625, 1590, 240, "Roman Numerals", "use the line of declination to position the number", -1, -1, true, true, 0, ""},
    {"txtArabi", ControlKind::TextBox, 0, 5880, 345, 240, "0.03", "height of the character", -1, -1, true, true, 0, ""},
    {"ckArabi", ControlKind::CheckBox, 360, 5880, 1590, 240, "Arabic Numerals", "use the line of declination to position the number", -1, -1, true, true, 0, ""},
    {"ckFrame", ControlKind::CheckBox, 0, 6135, 1965, 240, "Frame", nullptr, RGB(255, 0, 0), -1, true, true, 0, ""},
    {"x1txt", ControlKind::TextBox, 0, 6390, 970, 240, "-.5", "x1", RGB(255, 255, 255), -1, true, true, 0, ""},
    {"y1txt", ControlKind::TextBox, 990, 6390, 970, 240, ".2", "y1", RGB(255, 255, 255), -1, true, true, 0, ""},
    {"x2txt", ControlKind::TextBox, 0, 6645, 970, 240, ".5", "x2", -1, -1, true, true, 0, ""},
    {"y2txt", ControlKind::TextBox, 990, 6645, 970, 240, "-1", "y2", -1, -1, true, true, 0, ""},
    {"lbl_Altri", ControlKind::Label, 0, 6900, 1950, 225, "Other parameters", nullptr, RGB(255, 192, 128), -1, true, true, 0, ""},
    {"lblLineofdeclination", ControlKind::Label, 0, 7140, 1530, 240, "Line of declination", "Optional line of declination (orange line)", -1, -1, true, true, 0, ""},
    {"txtLineofdeclination", ControlKind::TextBox, 1548, 7140, 408, 240, "23.445", nullptr, RGB(255, 128, 0), -1, true, true, 0, ""},
    {"ckFunction", ControlKind::CheckBox, 0, 7395, 390, 240, "F", "Function, Funzione", RGB(0, 0, 255), RGB(255, 255, 0), true, true, 0, ""},
    {"lbl_Definizione", ControlKind::Label, 405, 7395, 1290, 240, "Definition", "improve the definition of the lines: suggested range 1 - 9", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"txt_Definition", ControlKind::TextBox, 1710, 7395, 240, 240, "5", "the lower the better", -1, -1, true, true, 0, ""},
    {"CkQibla", ControlKind::CheckBox, 0, 7650, 390, 240, "Q", "Qibla : the default values are referred to Mecca, spiritual centre of Islam", RGB(128, 255, 128), -1, true, true, 0, ""},
    {"lblQlat", ControlKind::Label, 405, 7650, 240, 240, "Lat.", nullptr, RGB(128, 255, 128), -1, true, true, 0, ""},
    {"txtQlat", ControlKind::TextBox, 660, 7650, 495, 240, "21.42527", "Introduce the latitude of the chosen location", -1, -1, true, true, 0, ""},
    {"lblQlon", ControlKind::Label, 1170, 7650, 285, 240, "Lon.", nullptr, RGB(128, 255, 128), -1, true, true, 0, ""},
    {"txtQlon", ControlKind::TextBox, 1470, 7650, 480, 240, "-39.81638", "Introduce the longitude of the chosen location", -1, -1, true, true, 0, ""},
    {"txtLocation", ControlKind::TextBox, 0, 7920, 420, 240, "Loc.", "Write the name of the chosen location", RGB(128, 255, 128), -1, true, true, 0, ""},
    {"ckAsr", ControlKind::CheckBox, 435, 7920, 570, 240, "Asr", nullptr, RGB(0, 192, 0), RGB(64, 64, 64), true, true, 0, ""},
    {"ckAlt", ControlKind::CheckBox, 1035, 7920, 915, 240, "Height", nullptr, RGB(192, 0, 0), -1, true, true, 0, ""},
    {"txtZodiacsize", ControlKind::TextBox, 0, 8175, 345, 240, "0.03", "height of the character", -1, -1, true, true, 0, ""},
    {"ckZodiaco", ControlKind::CheckBox, 360, 8175, 1140, 240, "Zodiac", nullptr, -1, -1, true, true, 0, ""},
    {"TextAzimut", ControlKind::TextBox, 570, 8175, 1440, 225, "15", nullptr, -1, -1, false, true, 0, ""},
    {"ckAz", ControlKind::CheckBox, 1500, 8175, 480, 240, "Az", nullptr, RGB(192, 192, 0), -1, true, true, 0, ""},
    {"TxtDate", ControlKind::TextBox, 0, 8430, 855, 240, "", "ddmmyyyyy", -1, -1, true, true, 0, ""},
    {"lblV1", ControlKind::Label, 870, 8430, 270, 240, "UT", "Arrow, freccia, fleche", RGB(0, 0, 255), RGB(255, 255, 255), true, true, 0, ""},
    {"txtV1", ControlKind::TextBox, 1170, 8430, 795, 240, "", nullptr, -1, -1, true, true, 0, ""},
    {"ckSiderali", ControlKind::CheckBox, 15, 8685, 1485, 240, "Sidereal hours", nullptr, -1, -1, true, true, 0, ""},
    {"ckStar", ControlKind::CheckBox, 12, 8940, 675, 240, " R.A.", "Right Ascension - Ascensione Retta - Ascension Droite", RGB(192, 255, 255), -1, true, true, 0, ""},
    {"txtSid_h", ControlKind::TextBox, 705, 8940, 400, 240, "0", "hour - ora - heure", RGB(192, 255, 255), -1, true, true, 0, ""},
    {"txtSid_m", ControlKind::TextBox, 1125, 8940, 400, 240, "0", "minutes - minuti - minutes", RGB(192, 255, 255), -1, true, true, 0, ""},
    {"txtSid_s", ControlKind::TextBox, 1545, 8940, 400, 240, "0", "seconds - secondi - secondes", RGB(192, 255, 255), -1, true, true, 0, ""},
    {"lblreflectionsector", ControlKind::Label, 15, 9195, 1935, 270, "Reflection Sector", nullptr, RGB(0, 255, 0), -1, false, true, 0, ""},
    {"ckBase", ControlKind::CheckBox, 15, 9480, 225, 240, "Base", "Mirror Punto shows capitol city names, Mirror Punto indica nomi e località ", RGB(255, 0, 0), RGB(255, 0, 0), false, true, 0, ""},
    {"Label_Mirror", ControlKind::Label, 255, 9480, 660, 240, "Mirror P", nullptr, RGB(255, 0, 0), -1, false, true, 0, ""},
    {"ckMirror", ControlKind::CheckBox, 930, 9480, 1020, 240, "Mirror Star", "It Places a star whose coordinates are HA,delta", RGB(255, 0, 255), -1, false, true, 0, ""},
    {"LBLMIrrorDEC", ControlKind::Label, 15, 9735, 495, 240, "dec", "declination of the mirror", RGB(0, 255, 0), -1, false, true, 0, ""},
    {"txtmirror_dec", ControlKind::TextBox, 525, 9735, 480, 240, "0", "declination of the mirror", -1, -1, false, true, 0, ""},
    {"lblmirror", ControlKind::Label, 1020, 9750, 435, 225, "inc", "inclination of the mirror", RGB(0, 255, 0), -1, false, true, 0, ""},
    {"Txtinc_mirror", ControlKind::TextBox, 1470, 9750, 500, 225, "0", "inclination of the mirror", -1, -1, false, true, 0, ""},
    {"Text_x", ControlKind::TextBox, 15, 9990, 855, 240, "x", nullptr, -1, -1, false, true, 0, ""},
    {"Text_z", ControlKind::TextBox, 1110, 9990, 855, 240, "y", nullptr, -1, -1, false, true, 0, ""},
    {"lblAO", ControlKind::Label, 0, 10740, 345, 240, "HA", "Hour angle", RGB(255, 0, 0), -1, true, true, 0, ""},
    {"txtAO", ControlKind::TextBox, 360, 10740, 510, 240, "32.5", nullptr, -1, -1, true, true, 0, ""},
    {"lblDelta", ControlKind::Label, 885, 10740, 540, 240, "Delta", "Sun's declination", RGB(255, 0, 0), -1, true, true, 0, ""},
    {"txtDelta", ControlKind::TextBox, 1440, 10740, 510, 240, "23.45", nullptr, -1, -1, true, true, 0, ""},
    {"lblMappe", ControlKind::Label, 15, 10995, 1935, 240, "Geographic Sector: Maps", nullptr, RGB(255, 128, 128), -1, true, true, 0, ""},
    {"LabWest", ControlKind::Label, 15, 11250, 480, 240, "East", "minus for east longitudes, plus for west ones", RGB(255, 0, 255), -1, true, true, 0, ""},
    {"txt_R2", ControlKind::TextBox, 510, 11250, 510, 240, "-30", nullptr, RGB(255, 128, 255), -1, true, true, 0, ""},
    {"lblEast", ControlKind::Label, 1035, 11250, 390, 240, "West", "minus for east longitudes, plus for west ones", RGB(192, 192, 192), -1, true, true, 0, ""},
    {"TxtRayon", ControlKind::TextBox, 1440, 11250, 510, 240, "59", nullptr, -1, -1, true, true, 0, ""},
    {"Lblfilter", ControlKind::Label, 0, 11505, 450, 240, "Filter", nullptr, kSystemColor5, kSystemColor8, true, true, 0, ""},
    {"Filtertxt", ControlKind::TextBox, 465, 11505, 525, 240, ".2", "filter, filtro, filtre", RGB(255, 192, 192), -1, true, true, 0, ""},
    {"ckInv", ControlKind::CheckBox, 1005, 11505, 555, 240, "Inv", "inversion of the map", RGB(255, 255, 255), -1, true, true, 0, ""},
    {"Option_P", ControlKind::OptionButton, 1575, 11520, 390, 225, "P", "For longitude = 0 it marks a point of coo HA, Delta", RGB(255, 0, 0), -1, true, true, 0, ""},
    {"CkMirrorFiltro", ControlKind::CheckBox, 30, 11760, 1920, 225, "Second Filter", "Filtert switch, interruttore filtro, ", -1, -1, true, true, 0, ""},
    {"LabelCombo", ControlKind::Label, 30, 12000, 1920, 1065, "Country", nullptr, RGB(255, 192, 128), -1, true, true, 0, ""},
    {"cmbStati", ControlKind::ComboBox, 30, 12195, 1905, 315, nullptr, nullptr, -1, -1, true, false, 0, ""},
    {"cmdStati", ControlKind::CommandButton, 1185, 12570, 750, 255, "Load..", nullptr, -1, -1, true, true, 0, ""},
    {"cmdPlot", ControlKind::CommandButton, 1185, 12825, 750, 255, "Plot", nullptr, -1, -1, true, false, 0, ""},
    };
    // Every call returns this same table, never a copy made per call.
    return table;
}

// Adds controls in table order and sets the common properties after each kind's own set-up. A kind
// the switch does not list gets no control and no properties.
void buildInputPanel(Form& form) {
    for (const auto& s : inputPanelRows()) {
        Control* c = nullptr;
        switch (s.kind) {
        // A text box takes the caption column as its starting text through setText, and a null
        // caption becomes an empty text. Its Caption property is left alone below.
        case ControlKind::TextBox: {
            auto& t = form.add<TextBox>(s.name);
            t.setText(s.caption ? s.caption : "");
            c = &t;
            break;
        }
        // The row's value, 0 or 1 in this table, is the starting tick state.
        case ControlKind::CheckBox: {
            auto& k = form.add<CheckBox>(s.name);
            k.setValue(s.value);
            c = &k;
            break;
        }
        // Container is set before any selection and set again for every kind after the switch.
        // Only rows with a nonzero value call setValue, so a 0 row leaves the button as add
        // created it.
        case ControlKind::OptionButton: {
            auto& o = form.add<OptionButton>(s.name);
            o.Container = s.container;
            if (s.value) o.setValue(true);
            c = &o;
            break;
        }
        // These kinds need nothing beyond the common properties set after the switch.
        case ControlKind::Label: c = &form.add<Label>(s.name); break;
        case ControlKind::Frame: c = &form.add<FrameBox>(s.name); break;
        case ControlKind::ComboBox: c = &form.add<ComboBox>(s.name); break;
        case ControlKind::CommandButton: c = &form.add<CommandButton>(s.name); break;
        // continue here belongs to the for loop, so an unlisted kind skips the common assignments
        // while c is still null.
        default: continue;
        }
        // Text boxes are excluded so their starting text is not copied into Caption too. Rows with
        // a null caption, such as FrameInclination and cmbStati, keep the Caption that add gave
        // them.
        if (s.kind != ControlKind::TextBox && s.caption) c->Caption = s.caption;
        // A null tooltip, as on ck_Italiche, leaves ToolTipText unchanged.
        if (s.toolTip) c->ToolTipText = s.toolTip;
        c->Left = s.left;
        c->Top = s.top;
        c->Width = s.width;
        c->Height = s.height;
        // Colours are copied as they stand, including the -1 entries.
        c->BackColor = s.back;
        c->ForeColor = s.fore;
        // Rows with visible set to false, such as TxtInizio or the mirror rows, still become
        // controls in the form and can be found by name.
        c->Visible = s.visible;
        c->Enabled = s.enabled;
        // Every row sets Container, and panel rows give an empty name.
        c->Container = s.container;
    }
}
