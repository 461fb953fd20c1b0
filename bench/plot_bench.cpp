// The plot surface with a million segments: recording, replay to a device
// that paints nothing, and DXF export.
#include "plot/daZire.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {
// Every benchmark here multiplies its items-processed count by this one million, so changing it
// changes both the work done and the reported rate.
constexpr int kSegments = 1000000;

// A fan of short segments over the area, a few layers, as an engine draws.
void drawMany(daZire& z, int n) {
    // Segment i takes layer i & 3, so the four names repeat in turn and each gets a quarter of the
    // segments.
    static const char* layers[] = {"Line", "oreastro", "Ita", "analemma"};
    for (int i = 0; i < n; ++i) {
        // The angle grows by 1e-5 per segment and the radius cycles through 1000 steps of 0.001
        // from 0.5. For example, i = 1234 gives a = 0.01234 and r = 0.5 + 234e-3 = 0.734, and the
        // segment runs outward along that angle from r to r + 0.01.
        const double a = i * 1e-5, r = 0.5 + (i % 1000) * 1e-3;
        z.xLine(r * std::cos(a), r * std::sin(a), (r + 0.01) * std::cos(a), (r + 0.01) * std::sin(a), 0xFF, 1,
                true, layers[i & 3]);
    }
}

// Both quadrant sizes are 3 and both shifts are 1.5, half of each, as every benchmark in this file
// draws with.
void setView(daZire& z) {
    z.QuadranteL(3);
    z.QuadranteH(3);
    z.ShiftX(1.5);
    z.ShiftY(1.5);
}

// The plot is built and filled inside the timed loop, so the time covers construction and all
// display-list growth, not only the calls to xLine.
void BM_Record(benchmark::State& state) {
    for (auto _ : state) {
        daZire z;
        setView(z);
        drawMany(z, kSegments);
        benchmark::DoNotOptimize(z.LineRecords().size());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_Record)->Unit(benchmark::kMillisecond);

// Recording happens once before the loop, so only Refresh, the replay of the already recorded
// segments, is timed.
void BM_Replay(benchmark::State& state) {
    daZire z;
    setView(z);
    drawMany(z, kSegments);
    for (auto _ : state) z.Refresh();
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);

void BM_DxfText(benchmark::State& state) {
    daZire z;
    setView(z);
    drawMany(z, kSegments);
    size_t bytes = 0;
    for (auto _ : state) bytes = z.DXF_Text().size();
    state.SetItemsProcessed(state.iterations() * kSegments);
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_DxfText)->Unit(benchmark::kMillisecond);

void BM_DxfFile(benchmark::State& state) {
    daZire z;
    setView(z);
    drawMany(z, kSegments);
    // The process id in the name keeps two runs at once from writing the same temporary file; the
    // file is removed once, after every iteration.
    const std::string name =
        (std::filesystem::temp_directory_path() / ("plot_bench_" + std::to_string(::getpid()) + ".dxf")).string();
    for (auto _ : state) benchmark::DoNotOptimize(z.DXF_Generate(name));
    std::remove(name.c_str());
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_DxfFile)->Unit(benchmark::kMillisecond);

// Heap bytes the display list holds per recorded line, after a million lines.
void BM_BytesPerLine(benchmark::State& state) {
    double perLine = 0;
    for (auto _ : state) {
        daZire z;
        setView(z);
        drawMany(z, kSegments);
        // This measures one fully built plot, so the benchmark is pinned to a single iteration.
        perLine = double(z.DisplayListBytes()) / double(z.LineRecords().size());
    }
    state.counters["bytes/line"] = perLine;
}
BENCHMARK(BM_BytesPerLine)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
