// A redraw of a recorded dial on the screen picture: the display list of the
// default vertical dial, and of a ten times finer one, replayed through the
// QPainter back-end, as a change of scale or inversion does.
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/vertical/Vertical.h"
#include "forms/Controls.h"
#include "plot/Plot.h"
#include "plot/qt/PainterBackend.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds the input panel, a plot painting into a picture back-end and the main form links, ticks
// the line families and draws the dial once with DrawVerticalDial. Only the Refresh loop is timed.
// Then the back-end, factory and main form are unhooked, and the objects go out of scope.
void redraw(benchmark::State& state, const char* definition, const char* hour) {
    static int argc = 1;
    static char name[] = "plot_qt_bench";
    static char* argv[] = {name, nullptr};
    // A static QGuiApplication is created on the first call only and never deleted, so both
    // benchmarks share it; Qt painting needs one per process.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    Form form{"MDIForm1"};
    buildInputPanel(form);
    setMainForm(&form);
    auto zire = std::make_unique<daZire>();
    PictureBackend picture(zire->form().pic("picPlot"));
    zire->setScreenBackend(&picture);
    // The factory captures zire by reference, so it is reset to nullptr before zire is destroyed
    // at the end of the function.
    setPlotFactory([&]() -> daZire& { return *zire; });
    // Scaling both quadrants by ten gives the finer picture. The shifts use the same ratios as the
    // plot window's load, half the width and the height over 3.333333, taken after scaling.
    zire->QuadranteH(zire->QuadranteH() * 10);
    zire->QuadranteL(zire->QuadranteL() * 10);
    zire->ShiftX(zire->QuadranteL() / 2);
    zire->ShiftY(zire->QuadranteH() / 3.333333);
    for (const char* box : {"chkOreAstronomiche", "ckRomani", "Ck_DayLightCurves", "ck_Italiche",
                            "ck_babiloniche", "ckTemp", "ck_Equinoziale", "ck_Sustilare"})
        form.chk(box).setValue(1);
    form.txt("txt_Definition").setText(definition);
    form.txt("TxtHour").setText(hour);
    dial().gHemisphere = 1;
    dial().gEastSign = 1;
    DrawVerticalDial();
    for (auto _ : state) {
        zire->Refresh();
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    state.counters["lines"] = double(zire->LineRecords().size());
    // picture is declared after zire and so is destroyed first; detaching it here keeps zire from
    // holding a pointer to a destroyed back-end.
    zire->setScreenBackend(nullptr);
    setPlotFactory(nullptr);
    setMainForm(nullptr);
}

void BM_RedrawDefaultDial(benchmark::State& state) { redraw(state, "5", "2"); }
void BM_RedrawFineDial(benchmark::State& state) { redraw(state, "0.5", "12"); }

} // namespace

BENCHMARK(BM_RedrawDefaultDial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFineDial)->Unit(benchmark::kMillisecond);
