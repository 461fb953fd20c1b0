#pragma once
// A program set up for engine tests without a display: the real input panel on
// a main form, a scripted host and a fresh plot control.
#include "app/InputPanel.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"

#include <memory>

struct TestProgram {
    Form form{"MDIForm1"};
    ScriptedHost host;
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();

    TestProgram() {
        dial() = DialState();
        gOptions() = clsOptions();
        buildInputPanel(form);
        setMainForm(&form);
        setHost(&host);
        setPlotFactory([this]() -> daZire& { return *zire; });
        zire->QuadranteL(15);
        zire->QuadranteH(15);
        zire->ShiftX(7.5);
        zire->ShiftY(7.5);
    }
    ~TestProgram() {
        setPlotFactory(nullptr);
        setHost(nullptr);
        setMainForm(nullptr);
    }
    TextBox& txt(const char* n) { return form.txt(n); }
    CheckBox& chk(const char* n) { return form.chk(n); }
};

// The values Run sets from the panel before it starts a plane or cylinder engine.
inline void setRunValues(TestProgram& t) {
    DialState& d = dial();
    const double lat = Val(t.txt("txtLAT").Text()), lon = Val(t.txt("txtLON").Text());
    d.gHemisphere = lat >= 0 ? 1 : -1;
    d.gDeclSignFactor = 1;
    d.gEastSign = lon < 0 ? 1 : -1;
    d.gDeclDeg = Val(t.txt("txtDecl").Text());
    d.gDeclRad = d.gPi * d.gDeclDeg / 180;
    d.gDeclSign = d.gDeclDeg < 0 ? -1 : 1;
}
