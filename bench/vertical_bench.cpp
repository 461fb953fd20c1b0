// The vertical dial: a Run of the default dial with every family of hour
// lines, curves and numerals ticked, at the default and at a ten times finer
// resolution with twelfth-hour lines.
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/vertical/Vertical.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Program {
    Form form{"MDIForm1"};
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();
    Program(const char* definition, const char* hour) {
        buildInputPanel(form);
        setMainForm(&form);
        setPlotFactory([this]() -> daZire& { return *zire; });
        for (const char* box : {"chkOreAstronomiche", "ckRomani", "ckArabi", "Ck_DayLightCurves",
                                "ck_Italiche", "ck_babiloniche", "ckTemp", "ck_Equinoziale", "ck_Sustilare"})
            form.chk(box).setValue(1);
        form.txt("txt_Definition").setText(definition);
        form.txt("TxtHour").setText(hour);
        // The drawing area as start-up makes it: ten times the page, origin shifted in.
        zire->QuadranteH(zire->QuadranteH() * 10);
        zire->QuadranteL(zire->QuadranteL() * 10);
        zire->ShiftX(zire->QuadranteL() / 2);
        zire->ShiftY(zire->QuadranteH() / 3.333333);
        DialState& d = dial();
        d.gHemisphere = 1;
        d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    }
    ~Program() {
        setPlotFactory(nullptr);
        setMainForm(nullptr);
    }
};

void runDial(benchmark::State& state, const char* definition, const char* hour) {
    Program p(definition, hour);
    size_t lines = 0;
    for (auto _ : state) {
        p.zire->Clear();
        DrawVerticalDial();
        lines = p.zire->LineRecords().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

void BM_VerticalDefaultDial(benchmark::State& state) {
    runDial(state, "5", "2");
}
void BM_VerticalFineDial(benchmark::State& state) {
    runDial(state, "0.5", "12");
}

} // namespace

BENCHMARK(BM_VerticalDefaultDial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalFineDial)->Unit(benchmark::kMillisecond);
