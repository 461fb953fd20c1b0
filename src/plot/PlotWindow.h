#pragma once
// The plot window frmIX: the child window of the main window that carries the
// one plot control daZire1. It hands the control its background, title and
// saved drawing area when it is created, keeps the origin at a fixed place
// when its size changes, and asks before closing while a project file is open.
#include "plot/daZire.h"

#include <functional>
#include <string>

class frmIX {
  public:
    explicit frmIX(const PrinterPage& page = {}) : daZire1(page) {}

    daZire daZire1;
    // Empty, or the title of the project file last loaded.
    std::string Caption;

    void Form_Load();
    // The window's inner size in twips.
    void Form_Resize(double innerWidth, double innerHeight);
    // Sets Cancel when the user wants the window kept.
    void Form_Unload(bool& Cancel);

    // Set once by the application: its title (printed on paper) and the
    // dictionary lookup of user texts.
    static std::string& applicationTitle();
    static std::function<std::string(const std::string&)>& translator();
};
