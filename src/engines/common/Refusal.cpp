/*
 * Validates panel texts before anything is drawn. Each value is parsed with Val inside skipStep. A
 * value out of range yields one translated message through the host, and true tells the caller to
 * stop. The message joins the trimmed box name, the value as shown and the rule.
 */
#include "engines/common/Refusal.h"

#include "persist/Dictionary.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"

#include <cmath>

namespace engine {

namespace {
// The value as the message shows it: what the box holds, or the number an
// empty box reads as.
std::string shown(const std::string& typed) {
    const std::string t = Trim(typed);
    // A blank box reads as 0, so it is shown as 0: "  " gives "Latitude: 0 is refused; ...".
    return t.empty() ? "0" : t;
}
} // namespace

std::string refusalText(const std::string& box, const std::string& typed, const std::string& rule) {
    return Trim(box) + ": " + shown(typed) + " " + Traduci("is refused;") + " " + rule + ".";
}

void refuseValue(const std::string& box, const std::string& typed, const std::string& rule) {
    host().message(refusalText(box, typed, rule));
}

bool latitudeRefused(const std::string& box, const std::string& text) {
    double lat = 0;
    // A number beyond the double range is beyond +-90 as well.
    const bool read = skipStep([&] { lat = Val(text); });
    // A failed read (such as overflow) falls through to the refusal, just like 95 or -91; exactly
    // 90 or -90 passes.
    if (read && std::fabs(lat) <= 90) return false;
    refuseValue(box, text, Traduci("it must lie between -90 and 90"));
    return true;
}

bool lengthRefused(const std::string& box, const std::string& text) {
    double v = 1;
    // Text that cannot be read is not refused here; only a read value of 0 or below is, such as
    // "-2".
    if (!skipStep([&] { v = Val(text); }) || v > 0) return false;
    refuseValue(box, text, Traduci("it must be greater than 0"));
    return true;
}

bool panelInputsRefused(std::initializer_list<PanelLength> lengths) {
    Form& f = mainForm();
    if (latitudeRefused(Traduci("Latitude "), f.txt("txtLAT").Text())) return true;
    for (PanelLength l : lengths) {
        // Gnomon and MirrorDistance both read TxtStilo; only Radius reads TxtRadius.
        const char* box = l == PanelLength::Radius ? "TxtRadius" : "TxtStilo";
        std::string name;
        switch (l) {
        case PanelLength::Gnomon: name = Traduci("Perpendicular style"); break;
        case PanelLength::MirrorDistance: name = Traduci(" Mirror distance"); break;
        case PanelLength::Radius: name = Traduci("Radius"); break;
        }
        // The first refusal returns at once, so at most one message is shown, and latitude always
        // comes before any length.
        if (lengthRefused(name, f.txt(box).Text())) return true;
    }
    return false;
}

} // namespace engine
