/*
 * Sets up the main window model for tests with no display. The constructor resets the shared dial
 * state, options and links, then points the shared main form, host and plot factory at this
 * object's members. It also replaces each link with a lambda that appends the link's name to
 * calls. The destructor clears those pointers, so the object must outlive every action that
 * reaches them.
 */
#pragma once
// The main window set up without a display: the real window model, a scripted
// host, a fresh plot control and recording stand-ins for the other modules.
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct AppProgram {
    MDIForm1 window;
    ScriptedHost host;
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();
    // Names of the stand-ins that ran, in order.
    std::vector<std::string> calls;

    // Dial state and options are reset here but not in the destructor, so each new fixture starts
    // from defaults whatever an earlier test left behind.
    AppProgram() {
        dial() = DialState();
        gOptions() = clsOptions();
        resetLinks();
        setMainForm(&window);
        setHost(&host);
        // The factory hands back the same zire on every call, so everything drawn lands in one
        // plot that the test can read afterwards.
        setPlotFactory([this]() -> daZire& { return *zire; });
        zire->QuadranteL(15);
        zire->QuadranteH(15);
        window.Visible = true;
        AppLinks& l = links();
        record(l.DrawVerticalDial, "DrawVerticalDial");
        record(l.DrawInclinedDial, "DrawInclinedDial");
        record(l.StereographicDiagram, "StereographicDiagram");
        record(l.DrawMirrorDial, "DrawMirrorDial");
        record(l.DrawCylindricalDial, "DrawCylindricalDial");
        record(l.DrawFrame, "DrawFrame");
        record(l.DrawMirrorAzimuthLine, "DrawMirrorAzimuthLine");
        record(l.MirrorStarTool, "MirrorStarTool");
        record(l.cmdData_Click, "cmdData_Click");
        record(l.LoadWorldMap, "LoadWorldMap");
        record(l.MarkOptionalPosition, "MarkOptionalPosition");
        record(l.ShowUtilityBoard, "ShowUtilityBoard");
        record(l.ShowOptionsDialog, "ShowOptionsDialog");
        record(l.ShowAboutBox, "ShowAboutBox");
        record(l.CaricaParametri, "CaricaParametri");
        record(l.SalvaParametri, "SalvaParametri");
        record(l.endProgram, "endProgram");
        recordArg(l.DrawWorldMapMirror, "DrawWorldMapMirror");
        recordArg(l.DrawWorldMapPlane, "DrawWorldMapPlane");
        recordArg(l.MarkCitiesPlane, "MarkCitiesPlane");
        recordArg(l.MarkCitiesMirror, "MarkCitiesMirror");
        l.SalvaFile = [this](const std::string& n) { calls.push_back("SalvaFile " + n); };
        l.ApriFile = [this](const std::string& n) { calls.push_back("ApriFile " + n); };
    }
    // Links and pointers are cleared so that nothing left in the shared state still refers to this
    // destroyed window, host or plot.
    ~AppProgram() {
        resetLinks();
        setPlotFactory(nullptr);
        setHost(nullptr);
        setMainForm(nullptr);
    }
    // Counts exact matches only. Entries from recordArg, SalvaFile or ApriFile carry a suffix, so
    // count("DrawWorldMapPlane") misses "DrawWorldMapPlane 3".
    int count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c == name;
        return n;
    }
    TextBox& txt(const char* n) { return window.txt(n); }
    CheckBox& chk(const char* n) { return window.chk(n); }
    OptionButton& opt(const char* n) { return window.opt(n); }
    MenuItem& mnu(const char* n) { return window.mnu(n); }

  private:
    void record(std::function<void()>& link, const char* name) {
        link = [this, name] { calls.push_back(name); };
    }
    void recordArg(std::function<void(double)>& link, const char* name) {
        // int(v) truncates toward zero, so 2.9 is recorded as "2" and -2.9 as "-2".
        link = [this, name](double v) { calls.push_back(std::string(name) + " " + std::to_string(int(v))); };
    }
};
