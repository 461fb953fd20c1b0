#pragma once
// Hooks through which the files module reaches the main window. The main
// window model installs them once at start-up; a hook left empty does nothing
// (or falls back to the plain behaviour described below).
#include <functional>
#include <string>

struct PersistHooks {
    // Runs Run (CmdRun_Click): a project load ends by drawing the loaded dial.
    std::function<void()> runDial;
    // Called once the file's values are in the boxes: whatever a layout put
    // aside before the load (the tick the diagram keeps for the other dials)
    // is forgotten, so that no later layout gives it back over the file's.
    std::function<void()> boxesLoaded;
    // Gives the labels the words of the loaded dial type in the panel's own
    // language, before that Run: the file's captions are in the language it
    // was saved in, and a load never changes the panel's.
    std::function<void()> panelWords;
    // Full path of the program file; its base name names the defaults file.
    // Empty: the running executable (/proc/self/exe).
    std::function<std::string()> programPath;
};

PersistHooks& persistHooks();

// Program file base name without folder and extension, spaces trimmed.
std::string programBaseName();
// Folder of the program file ("." when unknown).
std::string programFolder();
// A file name as a message shows it: with its folder, so the user can find
// it (a relative name is taken from the current folder).
std::string absolutePath(const std::string& name);
