#pragma once
// The report run without a display: the real main window model with its menus
// and panel, a scripted host and a plot whose screen records every text with
// its colour. The dial state is set as a Run of each dial type leaves it.
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"
#include "plot/RecordingDevice.h"
#include "report/Report.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct Line {
    std::string text;
    int32_t color;
};

struct ReportProgram {
    MDIForm1 window;
    ScriptedHost host;
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();
    RecordingBackend screen;

    ReportProgram() {
        dial() = DialState();
        gOptions() = clsOptions();
        resetLinks();
        setMainForm(&window);
        setHost(&host);
        setPlotFactory([this]() -> daZire& { return *zire; });
        zire->QuadranteL(15);
        zire->QuadranteH(15);
        zire->ShiftX(7.5);
        zire->ShiftY(5);
        zire->setScreenBackend(&screen);
        window.Visible = true;
    }
    ~ReportProgram() {
        zire->setScreenBackend(nullptr);
        resetLinks();
        setPlotFactory(nullptr);
        setHost(nullptr);
        setMainForm(nullptr);
    }
    TextBox& txt(const char* n) { return window.txt(n); }
    CheckBox& chk(const char* n) { return window.chk(n); }

    // A plane as the user types it: latitude, declination and reclination.
    void place(double lat, double decl, double recl = 0, double lon = 0, double zone = 0) {
        txt("txtLAT").setText(NumToText(lat));
        txt("txtDecl").setText(NumToText(decl));
        txt("txtReclinZ").setText(NumToText(recl));
        txt("txtLON").setText(NumToText(lon));
        txt("TxtFuso").setText(NumToText(zone));
        txt("TxtStilo").setText("1");
    }

    // Run with the given dial type; its engine is a stand-in that sets what
    // the engine's input step leaves (latitude values, horizon ordinate).
    void run(const char* type = "mnuVertSph", int16_t planeFlag = 1, double horizonY = 0) {
        choose(type);
        AppLinks& l = links();
        auto inputStep = [horizonY, planeFlag] {
            DialState& d = dial();
            d.gLatD = Val(mainForm().txt("txtLAT").Text());
            d.gLat = d.gLatD;
            d.gLatRad = d.gLatD * d.gPi / 180;
            d.gRadius = Val(mainForm().txt("TxtRadius").Text());
            d.gHorizonY = horizonY;
            if (planeFlag) d.gPlaneDialFlag = planeFlag;
        };
        l.DrawVerticalDial = inputStep;
        l.DrawInclinedDial = inputStep;
        l.DrawCylindricalDial = inputStep;
        l.StereographicDiagram = inputStep;
        l.DrawMirrorDial = inputStep;
        window.cmd("cmdRun").click();
        screen.calls.clear();
    }

    // The dial type, whose layout fills some boxes with its own values: the
    // typed ones are kept.
    void choose(const char* type) {
        std::vector<std::pair<TextBox*, std::string>> typed;
        for (const auto& c : window.controls())
            if (c->kind() == ControlKind::TextBox) {
                auto* box = static_cast<TextBox*>(c.get());
                typed.push_back({box, box->Text()});
            }
        window.mnu(type).click();
        for (auto& [box, text] : typed) box->setText(text);
    }

    // Run of the real vertical dial engine.
    void runVertical() {
        resetLinks();
        choose("mnuVertSph");
        window.cmd("cmdRun").click();
        screen.calls.clear();
    }

    // Presses Data and returns the lines it wrote.
    std::vector<Line> data() {
        const size_t from = screen.calls.size();
        window.cmd("cmdData").click();
        std::vector<Line> out;
        for (size_t k = from; k < screen.calls.size(); ++k)
            if (screen.calls[k].op == 'T') out.push_back({screen.calls[k].text, screen.calls[k].color});
        return out;
    }
};

inline std::vector<std::string> texts(const std::vector<Line>& lines) {
    std::vector<std::string> t;
    for (const auto& l : lines) t.push_back(l.text);
    return t;
}

// Index of the first line that starts with the label, from a position on.
inline std::optional<size_t> find(const std::vector<Line>& lines, const std::string& label, size_t from = 0) {
    for (size_t k = from; k < lines.size(); ++k)
        if (lines[k].text.compare(0, label.size(), label) == 0) return k;
    return std::nullopt;
}
inline size_t count(const std::vector<Line>& lines, const std::string& label) {
    size_t n = 0;
    for (const auto& l : lines) n += l.text.compare(0, label.size(), label) == 0;
    return n;
}
// The text after the label on its first line ("" when missing).
inline std::string after(const std::vector<Line>& lines, const std::string& label, size_t from = 0) {
    auto k = find(lines, label, from);
    return k ? lines[*k].text.substr(label.size()) : std::string("<missing>");
}
// The number after the label.
inline double number(const std::vector<Line>& lines, const std::string& label, size_t from = 0) {
    const std::string s = after(lines, label, from);
    return std::strtod(s.c_str(), nullptr);
}
// The fields of a table row split on blanks.
inline std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> f;
    size_t k = 0;
    while (k < row.size()) {
        while (k < row.size() && row[k] == ' ') ++k;
        size_t e = k;
        while (e < row.size() && row[e] != ' ') ++e;
        if (e > k) f.push_back(row.substr(k, e - k));
        k = e;
    }
    return f;
}
inline std::vector<double> numbers(const std::string& row) {
    std::vector<double> v;
    for (const auto& f : fields(row)) v.push_back(std::strtod(f.c_str(), nullptr));
    return v;
}

} // namespace rt
