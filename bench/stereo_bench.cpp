// The stereographic diagram: a Run of the default panel with "F" and Roman
// numerals ticked, computed and recorded (no painting).
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/stereo/Stereo.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include "BenchPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Program : BenchPanel {
    Program() {
        form.chk("ckFunction").setValue(1);
        form.chk("ckRomani").setValue(1);
        DialState& d = dial();
        d.gHemisphere = 1;
        d.gDeclSignFactor = 1;
        d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
        d.gReclination = Val(form.txt("txtReclinZ").Text());
    }
};

void BM_StereoDefaultDiagram(benchmark::State& state) {
    Program p;
    size_t primitives = 0;
    for (auto _ : state) {
        p.zire->Clear();
        StereographicDiagram();
        primitives = p.zire->DrawKinds().size();
        benchmark::DoNotOptimize(primitives);
    }
    state.counters["primitives"] = double(primitives);
}
BENCHMARK(BM_StereoDefaultDiagram)->Unit(benchmark::kMillisecond);

} // namespace
