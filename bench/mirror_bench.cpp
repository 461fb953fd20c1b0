// The reflection dial: a Run of the demo dial (default place and wall, a
// horizontal mirror half a metre out) with half-hour and twelfth-hour lines,
// once with the hour lines, numerals, declination curves and equinoctial
// ticked, once with every family of the dial ticked (construction included);
// the first Run of a new process at twelfths against the steady Runs after it
// (FirstRun.h).
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/mirror/Mirror.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"

#include "BenchPanel.h"
#include "FirstRun.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>

namespace {

struct Program : BenchPanel {
    Program(const char* hour, bool everyFamily) {
        for (const char* box : {"chkOreAstronomiche", "ckRomani", "Ck_DayLightCurves", "ck_Equinoziale"})
            form.chk(box).setValue(1);
        if (everyFamily)
            for (const char* box : {"ck_Orizzonte", "ck_Triangolo", "ck_Lemniscate", "CheckL", "ck_Sustilare",
                                    "ck_Italiche", "ck_babiloniche", "ckTemp"})
                form.chk(box).setValue(1);
        form.txt("TxtHour").setText(hour);
        form.txt("TxtStilo").setText("0.5");
        form.txt("Txtinc_mirror").setText("90");
        form.txt("txtmirror_dec").setText("0");
        form.txt("x1txt").setText("-1.5");
        form.txt("x2txt").setText("1.5");
        form.txt("y1txt").setText("2.5");
        form.txt("y2txt").setText("-0.3");
        DialState& d = dial();
        d.gHemisphere = 1;
        d.gReclination = 0;
        d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    }
};

void runDial(benchmark::State& state, const char* hour, bool everyFamily) {
    Program p(hour, everyFamily);
    size_t lines = 0;
    for (auto _ : state) {
        p.zire->Clear();
        DrawMirrorDial();
        lines = p.zire->LineRecords().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.counters["shapes"] = double(p.zire->ShapeRecords().size());
    state.counters["points"] = double(p.zire->PointRecords().size());
}

void BM_MirrorDemoDialHalfHours(benchmark::State& state) {
    runDial(state, "2", false);
}
void BM_MirrorDemoDialTwelfthHours(benchmark::State& state) {
    runDial(state, "12", false);
}
void BM_MirrorEveryFamilyHalfHours(benchmark::State& state) {
    runDial(state, "2", true);
}
void BM_MirrorEveryFamilyTwelfthHours(benchmark::State& state) {
    runDial(state, "12", true);
}

struct FirstRunDial : firstrun::Dial {
    Program p;
    FirstRunDial(const char* hour, bool everyFamily) : p(hour, everyFamily) {}
    void draw() override { DrawMirrorDial(); }
    void clear() override { p.zire->Clear(); }
};

void BM_MirrorDemoDialTwelfthHoursFirstRun(benchmark::State& state) {
    firstrun::measure(state, {"12", "0"});
}

} // namespace

BENCHMARK(BM_MirrorDemoDialHalfHours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorDemoDialTwelfthHours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorEveryFamilyHalfHours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorEveryFamilyTwelfthHours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorDemoDialTwelfthHoursFirstRun)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The child of the first-Run benchmark: argv after the pause is the Hour
// fraction and 1 for every family.
int main(int argc, char** argv) {
    return firstrun::main(argc, argv, [](const std::vector<std::string>& a) -> std::unique_ptr<firstrun::Dial> {
        return std::make_unique<FirstRunDial>(a.at(0).c_str(), a.at(1) == "1");
    });
}
