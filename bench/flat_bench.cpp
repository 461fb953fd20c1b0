// The declining-reclining flat dial: a Run of the default panel with every
// family of the flat dial ticked, then with the four plane overlays as well,
// then with twelfth-hour lines.
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/inclined/Inclined.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include "BenchPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Ticks the flat dial's ten families on the default panel, and optionally the four overlays, sets
// the Hour fraction and fills the DialState fields a Run of the default panel uses, read from the
// form's own texts.
struct Program : BenchPanel {
    Program(const char* hour, bool overlays) {
        for (const char* box : {"chkOreAstronomiche", "ckRomani", "Ck_DayLightCurves", "ck_Equinoziale",
                                "ck_Italiche", "ck_babiloniche", "ckTemp", "ck_Sustilare", "ck_Triangolo",
                                "ck_Orizzonte"})
            form.chk(box).setValue(1);
        if (overlays)
            for (const char* box : {"CkQibla", "ckAsr", "ckAz", "ckAlt"}) form.chk(box).setValue(1);
        form.txt("TxtHour").setText(hour);
        // The Run values of the default panel.
        DialState& d = dial();
        d.gHemisphere = 1;
        // A negative longitude text gives 1; zero or positive gives -1.
        d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
        d.gDeclSignFactor = 1;
        // The declination sign follows the text, with zero counted as positive.
        d.gDeclSign = Val(form.txt("txtDecl").Text()) < 0 ? -1 : 1;
        d.gReclination = Val(form.txt("txtReclinZ").Text());
    }
};

void runDial(benchmark::State& state, const char* hour, bool overlays) {
    Program p(hour, overlays);
    // Copied once and written back before every Run, so each iteration draws from the declination
    // text the panel started with.
    const std::string decl = p.form.txt("txtDecl").Text();
    size_t lines = 0;
    for (auto _ : state) {
        p.zire->Clear();
        p.form.txt("txtDecl").setText(decl);
        DrawInclinedDial();
        lines = p.zire->LineRecords().size();
        benchmark::DoNotOptimize(lines);
    }
    // The count from the last iteration's Run, since the plot is cleared before each one.
    state.counters["lines"] = double(lines);
}

void BM_FlatDefaultDial(benchmark::State& state) {
    // The Hour fraction "2" gives half-hour lines; "12" gives twelfth-hour lines.
    runDial(state, "2", false);
}
void BM_FlatDialWithOverlays(benchmark::State& state) {
    runDial(state, "2", true);
}
void BM_FlatTwelfthHours(benchmark::State& state) {
    runDial(state, "12", false);
}

} // namespace

BENCHMARK(BM_FlatDefaultDial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatDialWithOverlays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatTwelfthHours)->Unit(benchmark::kMillisecond);
