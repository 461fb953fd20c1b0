// The world map: loading the shipped file, and drawing the whole world on the
// default vertical dial (compute and record, no painting).
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "geo/Geo.h"
#include "plot/Plot.h"

#include "BenchPanel.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

struct Program {
    Form form{"MDIForm1"};
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();
    std::filesystem::path old = std::filesystem::current_path();
    Program() {
        buildInputPanel(form);
        setMainForm(&form);
        setPlotFactory([this]() -> daZire& { return *zire; });
        startupArea(*zire);
        // The shipped map, as the program reads it from its folder.
        std::filesystem::current_path(TOLV_SOURCE_DIR "/data");
        DialState& d = dial();
        d.gReclination = 0;
        d.gInclCompl = 90; // a vertical Run
    }
    ~Program() {
        std::filesystem::current_path(old);
        setPlotFactory(nullptr);
        setMainForm(nullptr);
    }
};

void BM_LoadWorldMap(benchmark::State& state) {
    Program p;
    for (auto _ : state) {
        LoadWorldMap();
        benchmark::DoNotOptimize(dial().gMapPointCount);
    }
    state.counters["points"] = double(dial().gMapPointCount);
}
BENCHMARK(BM_LoadWorldMap)->Unit(benchmark::kMillisecond);

void BM_DrawWorldMapPlane(benchmark::State& state) {
    Program p;
    LoadWorldMap();
    size_t segments = 0;
    for (auto _ : state) {
        p.zire->Clear();
        DrawWorldMapPlane(200.0);
        segments = p.zire->LineRecords().size();
    }
    state.counters["segments"] = double(segments);
}
BENCHMARK(BM_DrawWorldMapPlane)->Unit(benchmark::kMillisecond);

// The whole world on a reflection dial: a wall facing south, the mirror 1 m
// out, turned 30 degrees west and inclined 60 degrees, every hour angle.
void BM_DrawWorldMapMirror(benchmark::State& state) {
    Program p;
    p.form.txt("TxtStilo").setText("1");
    p.form.txt("txtDecl").setText("0");
    p.form.txt("txtmirror_dec").setText("30");
    p.form.txt("Txtinc_mirror").setText("60");
    for (auto [box, v] : {std::pair{"x1txt", "-2"},
                          {"x2txt", "2"},
                          {"y1txt", "1"},
                          {"y2txt", "-3"},
                          {"txt_R2", "-180"},
                          {"TxtRayon", "180"}})
        p.form.txt(box).setText(v);
    LoadWorldMap();
    size_t segments = 0, dots = 0;
    for (auto _ : state) {
        p.zire->Clear();
        DrawWorldMapMirror(150.0);
        segments = p.zire->LineRecords().size();
        dots = p.zire->PointRecords().size();
    }
    state.counters["segments"] = double(segments);
    state.counters["dots"] = double(dots);
}
BENCHMARK(BM_DrawWorldMapMirror)->Unit(benchmark::kMillisecond);

} // namespace
