// The cylindrical dial: a Run of the default panel on a concave cylinder with
// every family of lines and numerals ticked, with the panel's half-hour lines
// and with twelfth-hour lines; the first Run of a new process of the default
// dial against the steady Runs after it (FirstRun.h).
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/cylinder/Cylinder.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include "BenchPanel.h"
#include "FirstRun.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Program : BenchPanel {
    explicit Program(const char* hour) {
        for (const char* box : {"chkOreAstronomiche", "ckRomani", "Ck_DayLightCurves", "ck_Equinoziale",
                                "ck_Sustilare", "ck_Italiche", "ck_babiloniche", "ckTemp"})
            form.chk(box).setValue(1);
        form.opt("Optconcave").setValue(true);
        if (hour) form.txt("TxtHour").setText(hour);
        DialState& d = dial();
        d.gHemisphere = 1;
        d.gDeclSignFactor = 1;
        d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    }
};

void runDial(benchmark::State& state, const char* hour) {
    Program p(hour);
    size_t lines = 0;
    for (auto _ : state) {
        p.zire->Clear();
        DrawCylindricalDial();
        lines = p.zire->LineRecords().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

void BM_CylinderDefaultDial(benchmark::State& state) {
    runDial(state, nullptr); // the panel's half hours
}
void BM_CylinderTwelfthHours(benchmark::State& state) {
    runDial(state, "12");
}

struct FirstRunDial : firstrun::Dial {
    Program p;
    explicit FirstRunDial(const char* hour) : p(hour) {}
    void draw() override { DrawCylindricalDial(); }
    void clear() override { p.zire->Clear(); }
};

void BM_CylinderDefaultFirstRun(benchmark::State& state) {
    firstrun::measure(state, {"-"});
}

} // namespace

BENCHMARK(BM_CylinderDefaultDial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CylinderTwelfthHours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CylinderDefaultFirstRun)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The child of the first-Run benchmark: argv after the pause is the Hour
// fraction, "-" for the panel's.
int main(int argc, char** argv) {
    return firstrun::main(argc, argv, [](const std::vector<std::string>& a) -> std::unique_ptr<firstrun::Dial> {
        return std::make_unique<FirstRunDial>(a.at(0) == "-" ? nullptr : a.at(0).c_str());
    });
}
