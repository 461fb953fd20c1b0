// The reflection dial: a Run of the demo dial (default place and wall, a
// horizontal mirror half a metre out) with hour lines, numerals, declination
// curves and equinoctial ticked, with half-hour and twelfth-hour lines.
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/mirror/Mirror.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Program {
    Form form{"MDIForm1"};
    ScriptedHost host;
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();
    explicit Program(const char* hour) {
        buildInputPanel(form);
        setMainForm(&form);
        setHost(&host);
        setPlotFactory([this]() -> daZire& { return *zire; });
        for (const char* box : {"chkOreAstronomiche", "ckRomani", "Ck_DayLightCurves", "ck_Equinoziale"})
            form.chk(box).setValue(1);
        form.txt("TxtHour").setText(hour);
        form.txt("TxtStilo").setText("0.5");
        form.txt("Txtinc_mirror").setText("90");
        form.txt("txtmirror_dec").setText("0");
        form.txt("x1txt").setText("-1.5");
        form.txt("x2txt").setText("1.5");
        form.txt("y1txt").setText("2.5");
        form.txt("y2txt").setText("-0.3");
        zire->QuadranteH(zire->QuadranteH() * 10);
        zire->QuadranteL(zire->QuadranteL() * 10);
        zire->ShiftX(zire->QuadranteL() / 2);
        zire->ShiftY(zire->QuadranteH() / 3.333333);
        DialState& d = dial();
        d.gHemisphere = 1;
        d.gReclination = 0;
        d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    }
    ~Program() {
        setPlotFactory(nullptr);
        setHost(nullptr);
        setMainForm(nullptr);
    }
};

void runDial(benchmark::State& state, const char* hour) {
    Program p(hour);
    size_t lines = 0;
    for (auto _ : state) {
        p.zire->Clear();
        DrawMirrorDial();
        lines = p.zire->LineRecords().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

void BM_MirrorDemoDialHalfHours(benchmark::State& state) {
    runDial(state, "2");
}
void BM_MirrorDemoDialTwelfthHours(benchmark::State& state) {
    runDial(state, "12");
}

} // namespace

BENCHMARK(BM_MirrorDemoDialHalfHours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorDemoDialTwelfthHours)->Unit(benchmark::kMillisecond);
