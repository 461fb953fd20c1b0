#pragma once
// A whole program set to one panel and its Data report as the plot shows it,
// shared by the tests that read the report's exact-value rows.
#include "geo/WholeProgram.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using Boxes = std::vector<std::pair<const char*, std::string>>;

// The plot's texts, trailing blanks dropped.
inline std::vector<std::string> plotTexts(const daZire& z) {
    std::vector<std::string> out;
    for (const TextRecord& t : z.TextRecords()) {
        std::string s = t.Text;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        out.push_back(s);
    }
    return out;
}

// The dial of `menu` with the named boxes typed and only `ticks` ticked
// (every other check box cleared without its click), not yet Run.
inline void setPanel(WholeProgram& p, const char* menu, const Boxes& boxes, const std::vector<std::string>& ticks) {
    p.window.mnu(menu).click();
    if (std::string(menu) == "mnuUni") p.window.opt("OptZenital").click();
    for (const auto& [n, v] : boxes) p.window.txt(n).setText(v);
    for (const auto& c : p.window.controls())
        if (c->kind() == ControlKind::CheckBox) {
            auto& box = static_cast<CheckBox&>(*c);
            auto click = box.Click;
            box.Click = nullptr; // the tool boxes act on their click: none now
            box.setValue(std::find(ticks.begin(), ticks.end(), box.name()) != ticks.end() ? 1 : 0);
            box.Click = click;
        }
}

// Run, then Data on a cleared plot: the report's lines.
inline std::vector<std::string> panelDataReport(const char* menu, const Boxes& boxes,
                                                const std::vector<std::string>& ticks) {
    WholeProgram p;
    setPanel(p, menu, boxes, ticks);
    p.window.cmd("cmdRun").click();
    p.zire->Clear();
    p.window.cmd("cmdData").click();
    return plotTexts(*p.zire);
}
