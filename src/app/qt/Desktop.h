#pragma once
// The whole desktop program: the window models, their views and every link
// between the shell and the desktop (windows, dialogs, the plot window).
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/qt/FormWindow.h"
#include "forms/qt/QtHost.h"
#include "plot/qt/PlotWindow.h"

#include <memory>

class Desktop {
  public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Runs the start-up sequence (splash, main window, defaults, plot window).
    void start();

    MDIForm1 mainModel;
    frmSplash splashModel;
    MainWindowView mainView;
    SplashView splashView;
    PlotWindows plotWindows;

  private:
    void showOptions();
    void showAbout();
};

// The application's name, icon and the user's decimal separator for texts on
// the plot; called once the QApplication exists.
void prepareApplication();

// The desktop with the host its messages and dialogs go through, installed
// for the desktop's whole life.
struct DesktopProgram {
    QtHost host;
    struct Installed {
        explicit Installed(QtHost& h) { setHost(&h); }
        ~Installed() { setHost(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    } installed{host};
    Desktop desktop;
    DesktopProgram() { host.setDialogParent(&desktop.mainView); }
};

// Keeps the process's memory to what it uses: the C library otherwise sets
// aside a large heap area for every thread that allocates (the toolkit's
// threads among them), address space a limit counts. Called first thing in
// main, before any thread starts.
void limitHeapAreas();

// Builds the desktop program and runs its start-up (prepareApplication
// included). When memory runs out on the way, it says so in one line on
// standard error and returns nothing: the program then ends with
// kCannotStart, the window half built or not at all.
std::unique_ptr<DesktopProgram> startDesktopProgram();
// Called in main right after limitHeapAreas: until start-up is over, memory running out
// where the toolkit cannot pass it on ends the program with the same line and
// status instead of an abort. False (the line written) when there is not even
// room to start a thread: the program then ends with kCannotStart.
bool watchStartupMemory();
constexpr int kCannotStart = 1;
// The line it writes.
extern const char* const kCannotStartText;
