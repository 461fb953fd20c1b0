#pragma once
// How the main window reaches the rest of the program: the engines, the tools,
// the dictionary and files, the plot window and the desktop windows. Each link
// starts as the program's own routine; the desktop edge replaces the window
// links, and tests replace any link with a recording stand-in.
#include "forms/Controls.h"

#include <functional>
#include <string>

struct PlotWindowLink {
    // Creates the plot window (a fresh plot control with an empty display list)
    // and shows it.
    std::function<void()> load;
    // Closes it; false when the user chose to keep it open.
    std::function<bool()> unload;
    // The window caption: the title of the project file last loaded.
    std::function<std::string()> caption;
    std::function<void(const std::string&)> setCaption;
};

struct AppLinks {
    AppLinks();

    // Engines started by Run.
    std::function<void()> DrawVerticalDial, DrawInclinedDial, StereographicDiagram, DrawMirrorDial,
        DrawCylindricalDial;
    // Tools and report started by the panel's buttons and boxes.
    std::function<void()> DrawFrame, DrawMirrorAzimuthLine, MirrorStarTool, cmdData_Click, LoadWorldMap,
        MarkOptionalPosition;
    std::function<void(double)> DrawWorldMapMirror, DrawWorldMapPlane, MarkCitiesPlane, MarkCitiesMirror;
    // Modal windows.
    std::function<void()> ShowUtilityBoard, ShowOptionsDialog, ShowAboutBox;
    // Dictionary, defaults and project files.
    std::function<void(Form&, const std::string&)> TraduciForm;
    std::function<void()> CaricaParametri, SalvaParametri;
    std::function<void(const std::string&)> SalvaFile, ApriFile;

    // Desktop windows: show a loaded window without waiting, close it.
    std::function<void(Form&)> showWindow, closeWindow;
    PlotWindowLink plotWindow;
    // File > Exit.
    std::function<void()> endProgram;
    // Where the project dialogs open: the folder of the program file.
    std::string programFolder;
};

AppLinks& links();
// Back to the program's own routines (tests call it between cases).
void resetLinks();
