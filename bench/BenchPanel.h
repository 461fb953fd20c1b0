#pragma once
// What a benchmark draws with: the real input panel on a main form, a
// scripted host and a plot control with the drawing area start-up makes.
#include "app/InputPanel.h"
#include "forms/Controls.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"

#include <memory>

// The drawing area as start-up makes it: ten times the page, origin shifted in.
inline void startupArea(daZire& z) {
    z.QuadranteH(z.QuadranteH() * 10);
    z.QuadranteL(z.QuadranteL() * 10);
    z.ShiftX(z.QuadranteL() / 2);
    z.ShiftY(z.QuadranteH() / 3.333333);
}

struct BenchPanel {
    Form form{"MDIForm1"};
    ScriptedHost host;
    std::unique_ptr<daZire> zire;
    BenchPanel() {
        buildInputPanel(form);
        setMainForm(&form);
        setHost(&host);
        setPlotFactory([this]() -> daZire& { return *zire; });
        freshPlot();
    }
    BenchPanel(const BenchPanel&) = delete;
    BenchPanel& operator=(const BenchPanel&) = delete;
    ~BenchPanel() {
        setPlotFactory(nullptr);
        setHost(nullptr);
        setMainForm(nullptr);
    }
    // A new plot control, as File > New gives.
    void freshPlot() {
        zire = std::make_unique<daZire>();
        startupArea(*zire);
    }
};
