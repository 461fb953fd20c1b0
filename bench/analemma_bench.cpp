// The vertical dial's analemma: a Run of the default vertical dial with the
// analemma of every quarter hour from 3:00 to 21:00 (73 figures), its date
// marks, noon line and zodiac glyphs, over the default panel.
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/vertical/Vertical.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include "BenchPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_VerticalAnalemmaQuarterHours(benchmark::State& state) {
    Form form{"MDIForm1"};
    auto zire = std::make_unique<daZire>();
    buildInputPanel(form);
    setMainForm(&form);
    setPlotFactory([&]() -> daZire& { return *zire; });
    for (const char* box : {"ck_Lemniscate", "CheckL", "ckFunction", "ckZodiaco"}) form.chk(box).setValue(1);
    form.txt("TxtHour").setText("4");
    form.txt("y2txt").setText("-3");
    startupArea(*zire);
    DialState& d = dial();
    d.gHemisphere = 1;
    d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    size_t lines = 0;
    for (auto _ : state) {
        zire->Clear();
        DrawVerticalDial();
        lines = zire->LineRecords().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    setPlotFactory(nullptr);
    setMainForm(nullptr);
}

} // namespace

BENCHMARK(BM_VerticalAnalemmaQuarterHours)->Unit(benchmark::kMillisecond);
