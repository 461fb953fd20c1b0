// The Data button after a Run of the default vertical dial with "F" ticked
// and half-hour lines: the report with its hour tables, about 250 lines.
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "common/DialState.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"
#include "report/Report.h"

#include "BenchPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Program {
    MDIForm1 window;
    ScriptedHost host;
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();
    Program() {
        resetLinks();
        setMainForm(&window);
        setHost(&host);
        setPlotFactory([this]() -> daZire& { return *zire; });
        startupArea(*zire);
        window.chk("ckFunction").setValue(1);
        window.txt("TxtHour").setText("2");
        window.cmd("cmdRun").click();
    }
    ~Program() {
        resetLinks();
        setPlotFactory(nullptr);
        setHost(nullptr);
        setMainForm(nullptr);
    }
};

void BM_ReportDataButton(benchmark::State& state) {
    Program p;
    const size_t before = p.zire->TextRecords().size();
    size_t lines = 0;
    for (auto _ : state) {
        cmdData_Click();
        lines = p.zire->TextRecords().size() - before;
        state.PauseTiming();
        // Keep the display list as one press leaves it.
        p.zire->Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ReportDataButton)->Unit(benchmark::kMillisecond);

} // namespace
