#pragma once
// Start-up: the splash window and the entry procedure that brings up the main
// window, fills it from the defaults file and prepares the plot.
#include "app/MainWindow.h"

class frmSplash : public Form {
  public:
    frmSplash();
    void Form_Load();
    // A key or a click on the frame or the logo closes it.
    void Form_KeyPress();
    void Frame1_Click();
    void imgLogo_Click();
    bool loaded() const { return loaded_; }
    void unload();

  private:
    friend void Main(MDIForm1&, frmSplash&);
    bool loaded_ = false;
};

// Runs the start-up sequence once, in order. The caller owns both windows;
// afterwards the desktop's event loop takes over.
void Main(MDIForm1& window, frmSplash& splash);
