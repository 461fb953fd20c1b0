#include "inputs/PanelRules.h"

#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "persist/Dictionary.h"

#include <cmath>
#include <cstring>
#include <optional>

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
        {"txtLAT", "", "Latitude ", "", R::Latitude, "RVFSMCDU" PLACE_TOOLS},
        {"txtDecl", "", "Dec W +, E -", "", R::Number, "RVFSMCDU" PLACE_TOOLS},
        {"txtLON", "", "Long W +, E -", "", R::Number, "VFMCD*BmPO"},
        // The cylinder's radius is checked before its gnomon.
        {"TxtRadius", "", "Radius", "", R::Length, "SC"},
        {"TxtStilo", "", "Perpendicular style", "", R::Length, "VFMCDU" PLACE_TOOLS},
        {"TxtFuso", "", "S.T. Zone: CEM=-1", "", R::Number, "VFMCD*"},
        {"TxtInizio", "", "Initial hour", "", R::Number, "M"},
        {"TxtFine", "", "Final", "", R::Number, "M"},
        {"TxtHour", "", "Hour fraction", "", R::Subdivision, "VFMCD*"},
        {"txtReclinZ", "", "Inclination", "", R::Number, "RSU"},
        {"txtNumbersize", "", "Roman Numerals", "", R::Number, "VFSMC"},
        {"txtArabi", "", "Arabic Numerals", "", R::Number, "VFMC"},
        {"x1txt", "", "Frame", " x1", R::Number, "VFMC" MIRROR_TOOLS "pf"},
        {"y1txt", "", "Frame", " y1", R::Number, "VFMC" MIRROR_TOOLS "pf"},
        {"x2txt", "", "Frame", " x2", R::Number, "VFMC" MIRROR_TOOLS "pf"},
        {"y2txt", "", "Frame", " y2", R::Number, "VFMC" MIRROR_TOOLS "pf"},
        {"txtLineofdeclination", "", "Line of declination", "", R::Number, "VFSMCD"},
        {"txt_Definition", "", "Definition", "", R::Number, "VFC"},
        {"txtQlat", "Q ", "Lat.", "", R::Number, "VF"},
        {"txtQlon", "Q ", "Lon.", "", R::Number, "VF"},
        {"txtZodiacsize", "", "Zodiac", "", R::Number, "VFS"},
        {"TextAzimut", "", "Az", "", R::Number, "MA"},
        {"txtV1", "", "UT", "", R::Number, "*"},
        {"txtSid_h", "", " R.A.", " h", R::Number, "VT"},
        {"txtSid_m", "", " R.A.", " m", R::Number, "VT"},
        {"txtSid_s", "", " R.A.", " s", R::Number, "VT"},
        {"txtmirror_dec", "", "declination of the mirror", "", R::Number, "M" MIRROR_TOOLS},
        {"Txtinc_mirror", "", "inclination of the mirror", "", R::Number, "M" MIRROR_TOOLS},
        {"txtAO", "", "HA", "", R::Number, "M*O"},
        {"txtDelta", "", "Delta", "", R::Number, "M*O"},
        {"txt_R2", "", "East", "", R::Number, "BmP"},
        {"TxtRayon", "", "West", "", R::Number, "BmP"},
        {"Filtertxt", "", "Filter", "", R::Number, "mp"},
    };
    return table;
}
#undef PLACE_TOOLS
#undef MIRROR_TOOLS

namespace {
// A hidden box that is read for one family alone is checked only while that
// family is ticked, and the tilt only while the layout shows it (the vertical
// and cylindrical dials stand upright whatever it holds): otherwise nothing
// drawn depends on it.
struct Gate {
    const char* box;
    Reader reader;
    const char* tick; // nullptr: while the box is shown
};
const Gate kGates[] = {{"txt_Definition", Reader::Flat, "ckAlt"}, {"txtReclinZ", Reader::Run, nullptr}};

bool gatedOff(const char* box, Reader reader) {
    Form& f = mainForm();
    for (const Gate& g : kGates) {
        if (g.reader != reader || std::strcmp(g.box, box) != 0) continue;
        if (!g.tick) return !f.txt(box).Visible;
        return !f.has(g.tick) || f.chk(g.tick).Value() != 1;
    }
    return false;
}
} // namespace

const PanelBox* panelBox(const char* box) {
    for (const PanelBox& b : panelBoxes())
        if (std::strcmp(b.box, box) == 0) return &b;
    return nullptr;
}

std::string refusalText(const std::string& box, const std::string& typed, const std::string& rule) {
    return Trim(box) + ": " + shown(typed) + " " + Traduci("is refused;") + " " + rule + ".";
}

void refuseValue(const std::string& box, const std::string& typed, const std::string& rule) {
    host().message(refusalText(box, typed, rule));
}

namespace {
// The number a box holds: nullopt when its text is not one number, or one
// beyond the double range. An empty box holds 0.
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
    case Rule::Number:
    case Rule::Subdivision:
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

std::string boxName(const PanelBox& b, Reader reader) {
    Form& f = mainForm();
    std::string caption = b.caption;
    const bool mirror = reader == Reader::Mirror || (f.has("mnuMirror") && f.mnu("mnuMirror").Checked);
    if (std::strcmp(b.box, "TxtStilo") == 0 && mirror) caption = " Mirror distance";
    return std::string(b.prefix) + Trim(Traduci(caption)) + b.suffix;
}

bool panelRefused(Reader reader) {
    Form& f = mainForm();
    for (const PanelBox& b : panelBoxes()) {
        if (!std::strchr(b.readers, char(reader)) || !f.has(b.box) || gatedOff(b.box, reader)) continue;
        const std::string& text = f.txt(b.box).Text();
        const std::string broken = boxBrokenRule(b.rule, text);
        if (broken.empty()) continue;
        refuseValue(boxName(b, reader), text, broken);
        return true;
    }
    return false;
}

double boxValue(const char* box) {
    const std::string& text = mainForm().txt(box).Text();
    const PanelBox* b = panelBox(box);
    const Rule rule = b ? b->rule : Rule::Number;
    const std::optional<double> held = heldNumber(text);
    const std::string broken = ruleBrokenBy(rule, held);
    if (!broken.empty()) {
        refuseValue(b ? boxName(*b, Reader::Run) : std::string(box), text, broken);
        refuseInput();
    }
    const double v = *held;
    // The subdivision that reads as 0 is read as whole hours.
    if (rule == Rule::Subdivision && v == 0) return 1;
    return v;
}

} // namespace inputs
