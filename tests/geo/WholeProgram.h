#pragma once
// The whole program with its real engines, report and tools, and its display
// list as comparable records, for the tests that compare what two ways of
// reaching one dial draw.
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "forms/ScriptedHost.h"
#include "geo/Geo.h"
#include "plot/Plot.h"
#include "utility/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The whole program with its real engines, report and tools, in a folder of
// its own that holds the shipped world map.
struct WholeProgram {
    MDIForm1 window;
    ScriptedHost host;
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();

    WholeProgram() {
        dial() = DialState();
        gOptions() = clsOptions();
        resetLinks();
        setMainForm(&window);
        setHost(&host);
        setPlotFactory([this]() -> daZire& { return *zire; });
        zire->QuadranteL(15);
        zire->QuadranteH(15);
        zire->ShiftX(7.5);
        zire->ShiftY(7.5);
        window.Visible = true;
        geo::gMapPoints() = {};
        dial().gMapPointCount = 0;
        // 2024-06-21 12:00:00 UTC: the board's observation is the same in every case.
        host.wall = std::chrono::system_clock::from_time_t(1718971200);
    }
    ~WholeProgram() {
        resetLinks();
        setPlotFactory(nullptr);
        setHost(nullptr);
        setMainForm(nullptr);
    }
    void type(std::initializer_list<std::pair<const char*, const char*>> boxes) {
        for (auto& [n, v] : boxes) window.txt(n).setText(v);
    }
    // The utility board opened over the panel as it stands, and Calculate.
    void boardCalculate() {
        frmDeclin board;
        board.Form_Load();
        board.cmd("cmdCalcola").click();
    }
    // The board's Calculate on another panel: `moved` typed into the panel
    // before the board opens, the board's own latitude changed, and every text
    // box of the panel put back afterwards, so that nothing but the dial's
    // state could carry the board's values on to the next tool.
    void boardCalculateElsewhere(std::initializer_list<std::pair<const char*, const char*>> moved,
                                 const char* boardLatitude) {
        std::vector<std::pair<TextBox*, std::string>> kept;
        for (const auto& c : window.controls())
            if (c->kind() == ControlKind::TextBox) {
                auto* t = static_cast<TextBox*>(c.get());
                kept.emplace_back(t, t->Text());
            }
        type(moved);
        frmDeclin board;
        board.Form_Load();
        board.txt("txtLAT").setText(boardLatitude);
        board.cmd("cmdCalcola").click();
        for (auto& [t, text] : kept) t->setText(text);
    }
};

// Every record of the display list, numbers in their exact hexadecimal form.
inline std::vector<std::string> records(const daZire& z) {
    std::vector<std::string> out{z.DrawKinds()};
    char b[512];
    for (const PointRecord& r : z.PointRecords()) {
        std::snprintf(b, sizeof b, "P %a %a %d ", r.X1, r.Y1, int(r.Color));
        out.push_back(b + z.layerName(r.layer));
    }
    for (const LineRecord& r : z.LineRecords()) {
        std::snprintf(b, sizeof b, "L %a %a %a %a %d %d ", r.X1, r.Y1, r.X2, r.Y2, int(r.Color), int(r.DrawWidth));
        out.push_back(b + z.layerName(r.layer));
    }
    for (const ShapeRecord& r : z.ShapeRecords()) {
        std::snprintf(b, sizeof b, "S %c %a %a %a %a %d %d %a %a %d %d ", r.Kind, r.X1, r.Y1, r.X2, r.Y2,
                      int(r.Color), int(r.FillColor), r.Extra1.number, r.Extra2.number, int(r.Extra1.boolean),
                      int(r.Extra2.boolean));
        out.push_back(b + z.layerName(r.layer));
    }
    for (const TextRecord& r : z.TextRecords()) {
        std::snprintf(b, sizeof b, "T %a %a ", r.X1, r.Y1);
        out.push_back(b + r.Text);
    }
    return out;
}

// Equal record lists, or where the first difference lies.
inline ::testing::AssertionResult sameRecords(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Long records (the kinds list) are shown from their first difference on.
    auto from = [](const std::string& s, size_t at) { return s.substr(at, 160); };
    for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
        if (a[k] == b[k]) continue;
        size_t at = 0;
        while (at < a[k].size() && at < b[k].size() && a[k][at] == b[k][at]) ++at;
        at = at < 40 ? 0 : at - 40;
        return ::testing::AssertionFailure() << "record " << k << " from character " << at << ": " << from(a[k], at)
                                             << " | " << from(b[k], at);
    }
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " records against " << b.size();
    return ::testing::AssertionSuccess();
}

// The tools (and Data) a user starts after a Run; None is the Run alone.
enum class Tool { None, MapPlot, PlacesF, PointNoF, Data, Frame, MirrorStar, Azimuth, Base };
inline const char* name(Tool t) {
    switch (t) {
    case Tool::None: return "Run";
    case Tool::MapPlot: return "map Plot";
    case Tool::PlacesF: return "P with F";
    case Tool::PointNoF: return "P without F";
    case Tool::Data: return "Data";
    case Tool::Frame: return "Frame";
    case Tool::MirrorStar: return "Mirror Star";
    case Tool::Azimuth: return "Az";
    case Tool::Base: return "Base";
    }
    return "";
}

// One tool (or Data) as the user starts it.
inline void use(WholeProgram& p, Tool t) {
    switch (t) {
    case Tool::None:
        break;
    case Tool::MapPlot:
        p.window.cmd("cmdStati").click();
        p.window.cmd("cmdPlot").click();
        break;
    case Tool::PlacesF:
    case Tool::PointNoF:
        p.window.chk("ckFunction").setValue(t == Tool::PlacesF ? 1 : 0);
        p.window.opt("Option_P").click();
        break;
    case Tool::Data:
        p.window.cmd("cmdData").click();
        break;
    case Tool::Frame:
        p.window.chk("ckFrame").setValue(1);
        break;
    case Tool::MirrorStar:
        p.window.chk("ckMirror").setValue(1);
        break;
    case Tool::Azimuth:
        p.window.chk("ckAz").setValue(1);
        break;
    case Tool::Base:
        p.window.chk("ckBase").setValue(1);
        break;
    }
}
