#include "app/Startup.h"

#include "app/AppLinks.h"
#include "app/Dialogs.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "engines/vertical/Vertical.h"
#include "forms/Host.h"
#include "plot/Plot.h"

#include <chrono>
#include <new>
#include <string>

frmSplash::frmSplash() : Form("frmSplash") {
    add<FrameBox>("Frame1");
    add<PictureBox>("imgLogo").Container = "Frame1";
    add<Label>("lblProductName").Container = "Frame1";
    add<Label>("lblVersion").Container = "Frame1";
}

void frmSplash::Form_Load() {
    lbl("lblVersion").Caption = releaseText();
    lbl("lblProductName").Caption = kAppTitle;
    loaded_ = true;
}

void frmSplash::unload() {
    if (!loaded_) return;
    loaded_ = false;
    links().closeWindow(*this);
}

void frmSplash::Form_KeyPress() {
    unload();
}
void frmSplash::Frame1_Click() {
    unload();
}
void frmSplash::imgLogo_Click() {
    unload();
}

void Main(MDIForm1& window, frmSplash& splash) {
    DialState& d = dial();
    AppLinks& l = links();
    // Room kept from the start for undoing an action that runs out of memory.
    // Without it the program cannot start: the windows the toolkit is about
    // to make would not fit either, and it does not survive that.
    holdMemoryReserve();
    if (!memoryReserveHeld()) throw std::bad_alloc();

    splash.Form_Load();
    splash.Caption = kAppTitle;
    l.showWindow(splash);
    host().processEvents();

    d.gDictTag = "Quorx";

    // Two seconds on the steady clock, without dispatching events. The pass
    // cap only guards against a clock that never moves. The storage of the
    // display list and of the default dial's sweeps is put in memory within
    // them, unseen behind the splash.
    using namespace std::chrono;
    const auto end = host().steadyNow() + seconds(2);
    try {
        daZire::prepareStorage();
        PrepareVerticalStorage();
    } catch (const std::bad_alloc&) {
        // The storage only speeds up the first Run; without it a Run takes
        // memory as it goes.
    }
    for (int pass = 0; pass < 10000; ++pass) {
        const auto now = host().steadyNow();
        if (now >= end) break;
        host().sleepFor(ceil<milliseconds>(end - now));
    }
    splash.unload();

    d.gPi = 3.141592654;
    gOptions() = clsOptions();
    d.gSavedShiftX = 0;
    d.gSavedShiftY = 0;

    setMainForm(&window);
    window.MDIForm_Load();
    window.Caption = kAppTitle;
    l.showWindow(window);

    l.CaricaParametri();

    l.plotWindow.load();
    daZire& z = plot();
    d.gQuadHSaved = z.QuadranteH() * 10;
    d.gQuadLSaved = z.QuadranteL() * 10;
    z.QuadranteH(d.gQuadHSaved);
    z.QuadranteL(d.gQuadLSaved);
    z.ShiftX(z.QuadranteL() / 2);
    z.ShiftY(z.QuadranteH() / 3.333333);
    z.Assi();

    splash.unload();
    // The message an action that runs out of memory ends with, made now.
    host().prepareOutOfMemory();
    // The window shows: a dense dial's storage is prepared before the user's first Run.
    daZire::prepareStorageInBackground([](const std::atomic<bool>& stop) { PrepareVerticalStorage(stop); });
}
