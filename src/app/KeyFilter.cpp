/*
 * Filters keys typed into the panel's number boxes and judges whole edits by how far the resulting
 * text is from one number. The one-argument FiltroNumerico screens a single key: Backspace and the
 * shortcuts pass, a comma becomes a point, and anything else beeps and becomes 0. The
 * four-argument form runs that screen first, builds the text the key would leave over the
 * selection, and lets OneNumberEdit compare fault counts. FiltroModifica applies the same rule to
 * any other edit. filteredBoxes gathers the box names once, from the panel and spot tables.
 */
#include "app/KeyFilter.h"

#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "inputs/PanelRules.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
constexpr std::string_view kAccepted = "0123456789,.-";
constexpr int16_t kBackspace = 8;
} // namespace

int16_t FiltroNumerico(int16_t KeyAscii) {
    if (KeyAscii == kBackspace) return KeyAscii;
    // The shortcuts every text box takes; a paste is filtered like typing.
    for (int shortcut : {kCtrlA, kCtrlC, kCtrlV, kCtrlX, kCtrlZ})
        if (KeyAscii == shortcut) return KeyAscii;
    // Only single-byte characters can be among the accepted ones.
    if (KeyAscii <= 0 || KeyAscii > 127 || kAccepted.find(char(KeyAscii)) == std::string_view::npos) {
        host().beep();
        return 0;
    }
    if (KeyAscii == ',') return '.';
    return KeyAscii;
}

int16_t FiltroNumerico(int16_t KeyAscii, std::string_view text, int selStart, int selLength) {
    const int16_t key = FiltroNumerico(KeyAscii);
    // A dropped key (0), Backspace or a shortcut comes back exactly as the first filter returned
    // it. Only digits, points and minus signs are checked against the text.
    if (key != '.' && key != '-' && !(key >= '0' && key <= '9')) return key;
    // The text the key would leave: it replaces the selection.
    const size_t at = std::min(size_t(std::max(selStart, 0)), text.size());
    const size_t end = std::min(at + size_t(std::max(selLength, 0)), text.size());
    std::string after(text.substr(0, at));
    after += char(key);
    after += text.substr(end);
    if (OneNumberEdit(text, after)) return key;
    host().beep();
    return 0;
}

int numberFaults(std::string_view text) {
    int faults = 0;
    bool point = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        // std::exchange sets point and returns its old value, so the first point adds nothing and
        // each later one adds one. "1.2.3" counts 1.
        if (c == '.') faults += std::exchange(point, true) ? 1 : 0;
        else if (c == '-') faults += i != 0 ? 1 : 0;
        else ++faults;
    }
    return faults;
}

bool OneNumberEdit(std::string_view before, std::string_view after) {
    // Comparing counts rather than requiring zero faults lets a box that already holds bad text
    // still be edited. Any edit that does not add faults is taken.
    return numberFaults(after) <= numberFaults(before);
}

bool FiltroModifica(const std::string& before, const std::string& after) {
    if (OneNumberEdit(before, after)) return true;
    host().beep();
    return false;
}

const std::vector<std::string_view>& filteredBoxes() {
    // Every number box of the panel: the box table's and the light spot's.
    static const std::vector<std::string_view> boxes = [] {
        std::vector<std::string_view> v;
        for (const inputs::PanelBox& b : inputs::panelBoxes()) v.emplace_back(b.box);
        for (const inputs::PanelBox& b : inputs::spotBoxes()) v.emplace_back(b.box);
        return v;
    }();
    return boxes;
}
