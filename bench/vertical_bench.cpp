// The vertical dial: a Run of the default dial with every family of hour
// lines, curves and numerals ticked, at the default and at a ten times finer
// resolution with twelfth-hour lines (on a plot cleared between Runs, and on a
// fresh plot each time); the first Run of a new process against the steady
// Runs after it (FirstRun.h); and the engine's cost per shadow point against the same grid
// computed by plain vector projection.
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/vertical/Vertical.h"
#include "engines/vertical/VerticalInternal.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include "BenchPanel.h"
#include "FirstRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Program : BenchPanel {
    Program(const char* definition, const char* hour) {
        for (const char* box : {"chkOreAstronomiche", "ckRomani", "ckArabi", "Ck_DayLightCurves",
                                "ck_Italiche", "ck_babiloniche", "ckTemp", "ck_Equinoziale", "ck_Sustilare"})
            form.chk(box).setValue(1);
        form.txt("txt_Definition").setText(definition);
        form.txt("TxtHour").setText(hour);
        DialState& d = dial();
        d.gHemisphere = 1;
        d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    }
};

void runDial(benchmark::State& state, const char* definition, const char* hour, bool fresh) {
    Program p(definition, hour);
    size_t lines = 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            p.freshPlot();
            state.ResumeTiming();
        } else {
            p.zire->Clear();
        }
        DrawVerticalDial();
        lines = p.zire->LineRecords().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.counters["shapes"] = double(p.zire->ShapeRecords().size());
    state.counters["points"] = double(p.zire->PointRecords().size());
}

void BM_VerticalDefaultDial(benchmark::State& state) {
    runDial(state, "5", "2", false);
}
void BM_VerticalDenseSteady(benchmark::State& state) {
    runDial(state, "0.5", "12", false);
}
void BM_VerticalDenseFreshPlot(benchmark::State& state) {
    runDial(state, "0.5", "12", true);
}

// The first Run of a new process (FirstRun.h): after the user's pause, and at
// once as the window shows.
struct FirstRunDial : firstrun::Dial {
    Program p;
    FirstRunDial(const char* definition, const char* hour) : p(definition, hour) {}
    void draw() override { DrawVerticalDial(); }
    void clear() override { p.zire->Clear(); }
};

void BM_VerticalDenseFirstRun(benchmark::State& state) {
    firstrun::measure(state, {"0.5", "12"});
}
void BM_VerticalDenseFirstRunAtOnce(benchmark::State& state) {
    firstrun::measure(state, {"0.5", "12"}, 0);
}
void BM_VerticalDefaultFirstRun(benchmark::State& state) {
    firstrun::measure(state, {"5", "2"});
}

// The grid of the hour lines of the dense dial: every 1.25 degrees of hour
// angle, every 0.05 degrees of declination.
constexpr double kLat = 45.7438, kDecl = -14.57, kStyle = 0.2;

void BM_ShadowPointEngine(benchmark::State& state) {
    Program p("0.5", "12");
    DialState& d = dial();
    d.gPi = 3.141592654;
    d.gLatRad = kLat * d.gPi / 180;
    d.gDeclRad = kDecl * d.gPi / 180;
    d.gStyle = kStyle;
    int64_t points = 0;
    for (auto _ : state) {
        vertical::Shadow sp;
        double sum = 0;
        for (double hd = -120; hd <= 120; hd += 1.25)
            for (double sd = -23.445; sd <= 23.445; sd += 0.05) {
                sp.compute(hd * d.gPi / 180, sd * d.gPi / 180, vertical::Fold::AwayFromWall);
                sum += sp.x + sp.y;
                ++points;
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(points);
}

// P = G - (L / (s.n)) s with the sun vector s, the wall's normal n and the
// gnomon's tip G = L n; coordinates along the wall's right and up axes.
void BM_ShadowPointVectorReference(benchmark::State& state) {
    const double k = M_PI / 180, phi = kLat * k, D = kDecl * k, L = kStyle;
    const double sp = std::sin(phi), cp = std::cos(phi), sD = std::sin(D), cD = std::cos(D);
    // East, north, up components.
    const double n[3] = {-sD, -cD, 0}, r[3] = {cD, -sD, 0};
    int64_t points = 0;
    for (auto _ : state) {
        double sum = 0;
        for (double hd = -120; hd <= 120; hd += 1.25) {
            const double sH = std::sin(hd * k), cH = std::cos(hd * k);
            for (double sd = -23.445; sd <= 23.445; sd += 0.05) {
                const double sdl = std::sin(sd * k), cdl = std::cos(sd * k);
                const double s[3] = {-cdl * sH, cp * sdl - sp * cdl * cH, sp * sdl + cp * cdl * cH};
                const double t = L / (s[0] * n[0] + s[1] * n[1]);
                const double P[3] = {L * n[0] - t * s[0], L * n[1] - t * s[1], -t * s[2]};
                sum += P[0] * r[0] + P[1] * r[1] + P[2];
                ++points;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(points);
}

} // namespace

BENCHMARK(BM_VerticalDefaultDial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalDenseSteady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalDenseFreshPlot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalDenseFirstRun)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalDenseFirstRunAtOnce)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalDefaultFirstRun)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowPointEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadowPointVectorReference)->Unit(benchmark::kMicrosecond);

// The child of the first-Run benchmarks: argv after the pause is Definition and Hour fraction.
int main(int argc, char** argv) {
    return firstrun::main(argc, argv, [](const std::vector<std::string>& a) -> std::unique_ptr<firstrun::Dial> {
        return std::make_unique<FirstRunDial>(a.at(0).c_str(), a.at(1).c_str());
    });
}
