#include "inputs/PanelRules.h"

#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "persist/Dictionary.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace inputs {

namespace {
// The value as the message shows it: what the box holds, or the number an
// empty box reads as. A text too long for a message line (hundreds of digits)
// shows its start and its end.
std::string shown(const std::string& typed) {
    const std::string t = Trim(typed);
    if (t.empty()) return "0";
    if (t.size() > 40) return t.substr(0, 20) + "..." + t.substr(t.size() - 10);
    return t;
}
} // namespace

// Readers by group, for the table below: every tool reads the latitude and
// the plane's declination, and the reflection dial's tools read its frame.
#define PLACE_TOOLS "*ABmpPO"
#define MIRROR_TOOLS "*ABm"

// A box is read by a dial when the dial's drawing depends on it, whether its
// layout shows it or not (the diagram's sign glyphs take their height from the
// zodiac box it hides, the flat dial's almucantars their step from the hidden
// definition); a box the dial's drawing does not depend on is not read by it
// at all (the radius on the vertical dial, the definition in the flat dial's
// input step, the place's longitude, zone and hour fraction on the diagram).
const std::vector<PanelBox>& panelBoxes() {
    using R = Rule;
    static const std::vector<PanelBox> table = {
        {"txtLAT", "lblLatitudine", "", "Latitude ", "", R::Latitude, "RVFSMCDU" PLACE_TOOLS},
        {"txtDecl", "lblDeclinazione", "", "Dec W +, E -", "", R::Number, "RVFSMCDU" PLACE_TOOLS},
        {"txtLON", "lblLongitudine", "", "Long W +, E -", "", R::Number, "VFMCD*BmPOL"},
        // The cylinder's radius is checked before its gnomon.
        {"TxtRadius", "lblradius", "", "Radius", "", R::Length, "SC"},
        {"TxtStilo", "p_Stilo", "", "Perpendicular style", "", R::Length, "VFMCDU" PLACE_TOOLS},
        {"TxtFuso", "lblFuso", "", "S.T. Zone: CEM=-1", "", R::Number, "VFMCD*"},
        {"TxtInizio", "Orainizilale", "", "Initial hour", "", R::Number, "M"},
        {"TxtFine", "Orafinale", "", "Final", "", R::Number, "M"},
        {"TxtHour", "LblHour", "", "Hour fraction", "", R::Subdivision, "VFMCD*"},
        {"txtReclinZ", "lblInclinazione", "", "Inclination", "", R::Number, "RSU"},
        {"txtNumbersize", "ckRomani", "", "Roman Numerals", "", R::Number, "VFSMC"},
        {"txtArabi", "ckArabi", "", "Arabic Numerals", "", R::Number, "VFMC"},
        {"x1txt", "ckFrame", "", "Frame", " x1", R::Number, "VFMC" MIRROR_TOOLS "pf"},
        {"y1txt", "ckFrame", "", "Frame", " y1", R::Number, "VFMC" MIRROR_TOOLS "pf"},
        {"x2txt", "ckFrame", "", "Frame", " x2", R::Number, "VFMC" MIRROR_TOOLS "pf"},
        {"y2txt", "ckFrame", "", "Frame", " y2", R::Number, "VFMC" MIRROR_TOOLS "pf"},
        {"txtLineofdeclination", "lblLineofdeclination", "", "Line of declination", "", R::Number, "VFSMCD"},
        {"txt_Definition", "lbl_Definizione", "", "Definition", "", R::Number, "VFC"},
        {"txtQlat", "lblQlat", "Q ", "Lat.", "", R::Number, "VF"},
        {"txtQlon", "lblQlon", "Q ", "Lon.", "", R::Number, "VF"},
        {"txtZodiacsize", "ckZodiaco", "", "Zodiac", "", R::Number, "VFS"},
        {"TextAzimut", "ckAz", "", "Az", "", R::Number, "MA"},
        {"txtV1", "lblV1", "", "UT", "", R::Number, "*"},
        {"txtSid_h", "ckStar", "", " R.A.", " h", R::Number, "VT"},
        {"txtSid_m", "ckStar", "", " R.A.", " m", R::Number, "VT"},
        {"txtSid_s", "ckStar", "", " R.A.", " s", R::Number, "VT"},
        {"txtmirror_dec", "LBLMIrrorDEC", "", "dec", "", R::Number, "M" MIRROR_TOOLS},
        {"Txtinc_mirror", "lblmirror", "", "inc", "", R::Number, "M" MIRROR_TOOLS},
        {"txtAO", "lblAO", "", "HA", "", R::Number, "M*O"},
        {"txtDelta", "lblDelta", "", "Delta", "", R::Number, "M*O"},
        {"txt_R2", "LabWest", "", "East", "", R::Number, "BmP"},
        {"TxtRayon", "lblEast", "", "West", "", R::Number, "BmP"},
        {"Filtertxt", "Lblfilter", "", "Filter", "", R::Number, "mp"},
    };
    return table;
}

#undef PLACE_TOOLS
#undef MIRROR_TOOLS

namespace {
// A hidden box that is read for one family alone is checked only while that
// family is ticked, and the tilt only while the layout shows it (the vertical
// and cylindrical dials stand upright whatever it holds): otherwise nothing
// drawn depends on it. The utility board takes the plane as Run does, and the
// mirror distance only where the panel shows it (the diagram hides it, and the
// board then surveys no mirror).
struct Gate {
    const char* box;
    Reader reader;
    const char* tick; // nullptr: while the box is shown
};
const Gate kGates[] = {{"txt_Definition", Reader::Flat, "ckAlt"},
                       {"txtReclinZ", Reader::Run, nullptr},
                       {"txtReclinZ", Reader::Board, nullptr},
                       {"TxtStilo", Reader::Board, nullptr}};

bool gatedOff(const char* box, Reader reader) {
    Form& f = mainForm();
    // Data reports the dial the accepted Run drew: a box that dial's layout
    // hid (the diagram's gnomon, longitude, zone and hour fraction) is no
    // input of it.
    if (reader == Reader::Report && !boxShown(box)) return true;
    for (const Gate& g : kGates) {
        if (g.reader != reader || std::strcmp(g.box, box) != 0) continue;
        if (!g.tick) return !boxShown(box);
        return !f.has(g.tick) || checkValue(g.tick) != 1;
    }
    return false;
}
} // namespace

const PanelBox* panelBox(const char* box) {
    // Every read of a box passes here: the first letter settles most rows
    // before a call is made.
    for (const PanelBox& b : panelBoxes())
        if (b.box[0] == box[0] && std::strcmp(b.box, box) == 0) return &b;
    return nullptr;
}

std::string refusalText(const std::string& box, const std::string& typed, const std::string& rule) {
    return Trim(box) + ": " + shown(typed) + " " + Traduci("is refused;") + " " + rule + ".";
}

void refuseValue(const std::string& box, const std::string& typed, const std::string& rule) {
    host().message(refusalText(box, typed, rule));
}

std::optional<double> heldNumber(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return 0.0;
    double value = 0;
    bool held = false;
    skipStep([&] {
        const std::optional<double> r = StrictVal(text);
        held = r.has_value();
        if (held) value = *r;
    });
    if (!held) return std::nullopt;
    return value;
}

namespace {

// The leading-number parse: 0 for a text that holds no number, nullopt for a
// number beyond the double range.
std::optional<double> leadingNumber(const std::string& text) {
    double value = 0;
    if (!skipStep([&] { value = Val(text); })) return std::nullopt;
    return value;
}

std::string ruleBrokenBy(Rule rule, const std::optional<double>& v) {
    switch (rule) {
    case Rule::Latitude:
        // Beyond the number range is beyond +-90 as well.
        if (v && std::fabs(*v) <= 90) return {};
        return Traduci("it must lie between -90 and 90");
    case Rule::Length:
        if (v && *v > 0) return {};
        if (v) return Traduci("it must be greater than 0");
        break;
    case Rule::Subdivision:
        // Parts of an hour: a negative count would step the hour lines
        // backwards and draw none of them. 0 (and -0, an empty box) reads as
        // whole hours, so the rule is only the sign.
        if (v && *v < 0) return Traduci("it must not be negative");
        if (v) return {};
        break;
    case Rule::Number:
        if (v) return {};
        break;
    }
    return Traduci("it must be a finite number");
}
} // namespace

std::string brokenRule(Rule rule, const std::string& text) { return ruleBrokenBy(rule, leadingNumber(text)); }

std::string boxBrokenRule(Rule rule, const std::string& text) { return ruleBrokenBy(rule, heldNumber(text)); }

bool latitudeRefused(const std::string& box, const std::string& text) {
    const std::string broken = brokenRule(Rule::Latitude, text);
    if (broken.empty()) return false;
    refuseValue(box, text, broken);
    return true;
}

std::string boxName(const PanelBox& b) {
    Form& f = mainForm();
    const std::string caption = f.has(b.label) ? f.get(b.label).Caption : Traduci(b.caption);
    return std::string(b.prefix) + Trim(caption) + b.suffix;
}

namespace {
// Refuses the first box of the table that `reads` takes (a box of the form)
// and whose text breaks its rule, with one message naming the box.
template <class Reads> bool firstRefused(const std::vector<PanelBox>& boxes, Reads reads) {
    for (const PanelBox& b : boxes) {
        if (!reads(b)) continue;
        const std::string& text = boxText(b.box);
        const std::string broken = boxBrokenRule(b.rule, text);
        if (broken.empty()) continue;
        refuseValue(boxName(b), text, broken);
        return true;
    }
    return false;
}
} // namespace

bool panelRefused(Reader reader) {
    Form& f = mainForm();
    return firstRefused(panelBoxes(), [reader, &f](const PanelBox& b) {
        return std::strchr(b.readers, char(reader)) && f.has(b.box) && !gatedOff(b.box, reader);
    });
}

double boxValue(const char* box) {
    const std::string& text = boxText(box);
    const PanelBox* b = panelBox(box);
    const Rule rule = b ? b->rule : Rule::Number;
    const std::optional<double> held = heldNumber(text);
    const std::string broken = ruleBrokenBy(rule, held);
    if (!broken.empty()) {
        refuseValue(b ? boxName(*b) : std::string(box), text, broken);
        refuseInput();
    }
    const double v = *held;
    // The subdivision that reads as 0 is read as whole hours.
    if (rule == Rule::Subdivision && v == 0) return 1;
    return v;
}

namespace {
// The tool (or Data) running now, if any.
std::optional<Reader> gToolReader;

// Whether `name` is read from the accepted dial rather than from the panel.
bool fromAcceptedDial(const char* name) {
    if (!gToolReader || !dial().gAcceptedPanel.held) return false;
    for (const char* own : ownControls(*gToolReader))
        if (std::strcmp(own, name) == 0) return false;
    return true;
}
} // namespace

AcceptedPanel panelSnapshot() {
    AcceptedPanel kept;
    kept.held = true;
    for (const auto& c : mainForm().controls()) {
        switch (c->kind()) {
        case ControlKind::TextBox:
            kept.texts.emplace(c->name(), static_cast<const TextBox&>(*c).Text());
            kept.shown.emplace(c->name(), c->Visible);
            break;
        case ControlKind::MenuItem:
            kept.values.emplace(c->name(), static_cast<const MenuItem&>(*c).Checked ? 1 : 0);
            break;
        case ControlKind::CheckBox:
            kept.values.emplace(c->name(), static_cast<const CheckBox&>(*c).Value());
            break;
        case ControlKind::OptionButton:
            kept.values.emplace(c->name(), static_cast<const OptionButton&>(*c).Value() ? 1 : 0);
            break;
        default:
            break;
        }
    }
    // The tilt's two options say how a shown tilt is counted. Where the
    // layout hides the tilt the plane Run draws stands upright, its tilt
    // counted from the zenith (panelPlane), whatever option another dial left
    // chosen: the accepted dial keeps that reading for Data and the tools.
    if (const auto tilt = kept.shown.find(std::string_view("txtReclinZ")); tilt != kept.shown.end() && !tilt->second) {
        if (const auto h = kept.values.find(std::string_view("OptHorizontal")); h != kept.values.end()) h->second = 0;
        if (const auto z = kept.values.find(std::string_view("OptZenital")); z != kept.values.end()) z->second = 1;
    }
    return kept;
}

ToolScope::ToolScope(Reader reader) : outer_(gToolReader) { gToolReader = reader; }
ToolScope::~ToolScope() { gToolReader = outer_; }

const std::vector<const char*>& ownControls(Reader reader) {
    // "Inv" turns the sign of the declination of every place and point the
    // overlay tools project; F chooses between P's two tools.
    static const std::vector<const char*> none, point = {"txtAO", "txtDelta", "ckInv", "ckFunction"},
                                                places = {"txt_R2", "TxtRayon", "ckInv", "ckFunction"},
                                                map = {"Filtertxt", "ckInv"},
                                                mirrorMap = {"Filtertxt", "txt_R2", "TxtRayon", "ckInv"},
                                                base = {"txt_R2", "TxtRayon", "ckInv", "ckBase"},
                                                star = {"txtAO", "txtDelta", "txtV1", "ckMirror"},
                                                azimuth = {"TextAzimut", "ckAz"}, frame = {"ckFrame"};
    switch (reader) {
    case Reader::OptionalPoint: return point;
    case Reader::PlacesPlane: return places;
    case Reader::MapPlane: return map;
    case Reader::MapMirror: return mirrorMap;
    case Reader::PlacesMirror: return base;
    case Reader::MirrorStar: return star;
    case Reader::MirrorAzimuth: return azimuth;
    case Reader::Frame: return frame;
    default: return none;
    }
}

namespace {
// The value kept for `name` by the accepted dial when the reader in scope
// takes it from there, or nullptr (the panel as it stands).
template <class Map> const typename Map::mapped_type* keptFor(const Map& kept, const char* name) {
    if (!fromAcceptedDial(name)) return nullptr;
    const auto it = kept.find(std::string_view(name));
    return it == kept.end() ? nullptr : &it->second;
}
} // namespace

const std::string& boxText(const char* box) {
    if (const auto* kept = keptFor(dial().gAcceptedPanel.texts, box)) return *kept;
    return mainForm().txt(box).Text();
}

int checkValue(const char* box) {
    if (const auto* kept = keptFor(dial().gAcceptedPanel.values, box)) return *kept;
    return mainForm().chk(box).Value();
}

bool boxShown(const char* box) {
    if (const auto* kept = keptFor(dial().gAcceptedPanel.shown, box)) return *kept;
    return mainForm().txt(box).Visible;
}

bool menuChecked(const char* item) {
    if (const auto* kept = keptFor(dial().gAcceptedPanel.values, item)) return *kept != 0;
    return mainForm().mnu(item).Checked;
}

double panelHemisphere() { return Sgn(boxValue("txtLAT")) >= 0 ? 1 : -1; }

DialPlane panelPlane(double hemisphere) {
    Form& f = mainForm();
    const bool tiltShown = boxShown("txtReclinZ");
    const bool flatDial = f.has("mnuUni") && menuChecked("mnuUni");
    return DialPlaneOf(tiltShown ? boxValue("txtReclinZ") : 0, tiltShown && optionValue("OptHorizontal"), hemisphere,
                       flatDial);
}

bool dialOnScreen(const char* item) {
    const AcceptedPanel& kept = dial().gAcceptedPanel;
    if (kept.held) {
        if (auto it = kept.values.find(std::string_view(item)); it != kept.values.end()) return it->second != 0;
    }
    return mainForm().mnu(item).Checked;
}

bool optionValue(const char* name) {
    if (const auto* kept = keptFor(dial().gAcceptedPanel.values, name)) return *kept != 0;
    return mainForm().opt(name).Value();
}

// No label stands beside the light spot's two boxes: they go by these words.
const std::vector<PanelBox>& spotBoxes() {
    static const std::vector<PanelBox> table = {
        {"Text_x", "", "", "Light spot", " x", Rule::Number, "U"},
        {"Text_z", "", "", "Light spot", " y", Rule::Number, "U"},
    };
    return table;
}

bool spotTyped() {
    Form& f = mainForm();
    for (const PanelBox& b : spotBoxes())
        if (!f.has(b.box) || !boxShown(b.box) || !heldNumber(boxText(b.box))) return false;
    return true;
}

} // namespace inputs
