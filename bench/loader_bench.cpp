// Oversized files under the loaders' names: the world map pressed "Load.."
// (one user action, its work budget) and the defaults read at start-up.
// Each file is made once per process in a folder of its own; run one
// benchmark per process (--benchmark_filter) so that "peakMB", the process's
// peak resident memory, belongs to that benchmark alone.
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "persist/Parametri.h"
#include "persist/Persist.h"
#include "common/DialState.h"
#include "forms/Host.h"
#include "forms/ScriptedHost.h"
#include "geo/Geo.h"
#include "plot/Plot.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Program {
    ScriptedHost host;
    std::unique_ptr<MDIForm1> window;
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();
    fs::path old = fs::current_path();
    std::string folder;
    Program() {
        std::string tmpl = (fs::temp_directory_path() / "tolv-loader-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        folder = tmpl;
        fs::current_path(folder);
        setHost(&host);
        setPlotFactory([this]() -> daZire& { return *zire; });
        window = std::make_unique<MDIForm1>();
        setMainForm(window.get());
        persistHooks().programPath = [this] { return folder + "/tolvarine"; };
    }
    ~Program() {
        fs::current_path(old);
        persistHooks().programPath = nullptr;
        setMainForm(nullptr);
        setPlotFactory(nullptr);
        setHost(nullptr);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // A file of about `bytes` bytes made of line(k) for k = 0, 1, 2, ...
    template <class Line> static void make(const char* name, size_t bytes, Line&& line) {
        FILE* f = std::fopen(name, "wb");
        if (!f) std::abort();
        std::string chunk;
        size_t written = 0;
        for (uint64_t k = 0; written < bytes; ++k) {
            chunk += line(k);
            if (chunk.size() >= (1u << 20) || written + chunk.size() >= bytes) {
                if (std::fwrite(chunk.data(), 1, chunk.size(), f) != chunk.size()) std::abort();
                written += chunk.size();
                chunk.clear();
            }
        }
        std::fclose(f);
    }
};

// A name of letters only, different for every k (a map identifier's digits
// are not part of its country).
std::string letters(uint64_t k) {
    std::string s = "C";
    do {
        s += char('a' + k % 26);
        k /= 26;
    } while (k);
    return s;
}

// "a;" + n digits + ";1" on one line, then n commas: every comma-separated item
// after the first lacks the identifier and latitude fields and reuses the
// first item's n-digit latitude; bytes is about 2n.
void writeReusedFieldMap(size_t bytes) {
    const size_t n = bytes / 2;
    std::string text = "a;" + std::string(n, '1') + ";1\n" + std::string(n, ',');
    FILE* f = std::fopen(geo::kMapFile, "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
    std::fclose(f);
}

double peakMB() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

enum class MapKind { Tiny, Countries, OneLine, ReusedField, Shipped };

void mapLoad(benchmark::State& state, MapKind kind) {
    Program p;
    const size_t bytes = size_t(state.range(0));
    if (kind == MapKind::Countries)
        Program::make(geo::kMapFile, bytes, [](uint64_t k) { return letters(k) + ";1;2\n"; });
    else if (kind == MapKind::Tiny)
        Program::make(geo::kMapFile, bytes, [](uint64_t) { return std::string("A;1;2\n"); });
    else if (kind == MapKind::OneLine)
        Program::make(geo::kMapFile, bytes, [](uint64_t) { return std::string("0,"); });
    else if (kind == MapKind::ReusedField)
        writeReusedFieldMap(bytes);
    else
        std::filesystem::copy_file(std::filesystem::path(TOLV_SOURCE_DIR) / "data" / geo::kMapFile, geo::kMapFile);
    for (auto _ : state) {
        p.window->cmd("cmdStati").click();
        benchmark::DoNotOptimize(dial().gMapPointCount);
    }
    const geo::WorldMap& m = geo::gMapPoints();
    state.counters["points"] = double(dial().gMapPointCount);
    state.counters["runs"] = double(m.runs.size());
    state.counters["countries"] = double(m.countries.size());
    state.counters["work"] = double(lastEventWork());
    state.counters["messages"] = double(p.host.messages.size());
    state.counters["peakMB"] = peakMB();
}

// 1: a map of tiny entries, all of one outline.
void BM_MapTinyEntries(benchmark::State& state) { mapLoad(state, MapKind::Tiny); }
BENCHMARK(BM_MapTinyEntries)
    ->Arg(6000000)    // 1 M entries
    ->Arg(32000000)   // just under 32 MiB
    ->Arg(252000000)  // the 252 MB file
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 1: a map whose every entry names a new country.
void BM_MapCountryNames(benchmark::State& state) { mapLoad(state, MapKind::Countries); }
BENCHMARK(BM_MapCountryNames)
    ->Arg(12000000)   // about 1 M entries
    ->Arg(32000000)
    ->Arg(249000000)  // the 249 MB file
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A map of one line of two-byte items, just under 32 MiB.
void BM_MapOneLine(benchmark::State& state) { mapLoad(state, MapKind::OneLine); }
BENCHMARK(BM_MapOneLine)->Arg(32000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A map whose items reuse one long latitude field.
void BM_MapReusedField(benchmark::State& state) { mapLoad(state, MapKind::ReusedField); }
BENCHMARK(BM_MapReusedField)
    ->Arg(60000)    // 60 kB
    ->Arg(200000)   // 200 kB
    ->Arg(2000000)  // 2 MB
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The map the program ships, for comparison.
void BM_MapShipped(benchmark::State& state) { mapLoad(state, MapKind::Shipped); }
BENCHMARK(BM_MapShipped)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

// 2: a defaults file of 250 MB read at start-up.
void BM_DefaultsHuge(benchmark::State& state) {
    Program p;
    Program::make("tolvarine.dat", size_t(state.range(0)),
                  [](uint64_t k) { return "\"K" + std::to_string(k) + "\",\"1\"\r\n"; });
    for (auto _ : state) CaricaParametri();
    state.counters["messages"] = double(p.host.messages.size());
    state.counters["peakMB"] = peakMB();
}
BENCHMARK(BM_DefaultsHuge)->Arg(250000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A defaults file just under its 1 MiB cap holding no record (blank lines),
// read at start-up.
void BM_DefaultsBlank(benchmark::State& state) {
    Program p;
    Program::make("tolvarine.dat", size_t(state.range(0)), [](uint64_t) { return std::string("\r\n"); });
    for (auto _ : state) CaricaParametri();
    state.counters["messages"] = double(p.host.messages.size());
}
BENCHMARK(BM_DefaultsBlank)->Arg(kMaxDefaultsBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
