// Hostile panel values: a Run through the main window's Run button (inside
// one action's work budget) and the DXF export of what it drew. The Runs that
// reach the budget show what one action may cost at most.
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "common/DialState.h"
#include "engines/common/Frame.h"
#include "engines/vertical/Vertical.h"
#include "forms/Host.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Typed = std::vector<std::pair<const char*, std::string>>;

// The real main window over a scripted host and its own plot, with the Run button's links pointing
// at the vertical dial and frame drawers.
struct Program {
    ScriptedHost host;
    std::unique_ptr<MDIForm1> window;
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();
    explicit Program(const Typed& typed) {
        // Resets the shared dial state, so values left by an earlier benchmark in this process do
        // not carry into this one.
        dial() = DialState();
        setHost(&host);
        setPlotFactory([this]() -> daZire& { return *zire; });
        window = std::make_unique<MDIForm1>();
        setMainForm(window.get());
        links().DrawVerticalDial = ::DrawVerticalDial;
        links().DrawFrame = ::DrawFrame;
        // A 15 by 15 area, not the start-up area that BenchPanel uses.
        zire->QuadranteL(15);
        zire->QuadranteH(15);
        window->Visible = true;
        for (const char* box : {"chkOreAstronomiche", "ckSiderali", "ckStar", "Ck_DayLightCurves", "ck_Italiche",
                                "ck_babiloniche", "ckTemp", "ck_Equinoziale", "ckRomani"})
            window->chk(box).setValue(1);
        // Typed after the boxes are ticked, replacing the panel's text for the named boxes only.
        for (const auto& [box, text] : typed) window->txt(box).setText(text);
    }
    // Clears the global hooks before the members are destroyed, so none is left pointing at the
    // freed window, plot or host.
    ~Program() {
        setPlotFactory(nullptr);
        setMainForm(nullptr);
        setHost(nullptr);
    }
    void run() { window->cmd("cmdRun").click(); }
};

void hostileRun(benchmark::State& state, Typed typed) {
    Program p(typed);
    for (auto _ : state) {
        state.PauseTiming();
        p.zire->Clear(); // Run draws over what is there: each Run here starts on an empty plot
        state.ResumeTiming();
        p.run();
    }
    // Both counters describe the last iteration's Run.
    state.counters["work"] = double(lastEventWork());
    state.counters["records"] = double(p.zire->RecordCount());
}

void hostileDxf(benchmark::State& state, Typed typed) {
    Program p(typed);
    // One Run outside the loop; the loop times only the building of the DXF text from the same
    // records.
    p.run();
    size_t bytes = 0;
    for (auto _ : state) bytes = p.zire->DXF_Text().size();
    state.counters["records"] = double(p.zire->RecordCount());
    state.counters["MB"] = double(bytes) / 1e6;
}

const Typed kLargestHourFraction = {{"TxtHour", "75"}};
const Typed kTinyDefinition = {{"txt_Definition", "1e-300"}};
// A 1 followed by 308 zeros: 309 digits, the value 1e308.
const Typed kHugeLatitude = {{"txtLAT", "1" + std::string(308, '0')}};
const Typed kSiderealFraction = {{"TxtHour", "1e15"}};

} // namespace

BENCHMARK_CAPTURE(hostileRun, largest_hour_fraction, kLargestHourFraction)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileRun, definition_1e-300, kTinyDefinition)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileRun, latitude_309_digits, kHugeLatitude)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileRun, hour_fraction_1e15, kSiderealFraction)->Unit(benchmark::kMillisecond);
// Only the largest hour fraction also has its DXF export timed.
BENCHMARK_CAPTURE(hostileDxf, largest_hour_fraction, kLargestHourFraction)->Unit(benchmark::kMillisecond);
