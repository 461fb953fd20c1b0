#pragma once
// The whole desktop program: the window models, their views and every link
// between the shell and the desktop (windows, dialogs, the plot window).
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/qt/FormWindow.h"
#include "plot/qt/PlotWindow.h"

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
