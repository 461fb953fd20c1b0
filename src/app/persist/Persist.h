#pragma once
// Defaults file, project files and translation dictionary: the hooks through
// which the main window and the plot window take part. The main window model
// installs them once at start-up; every hook left empty falls back to a plain
// behaviour that needs no window (used by tests and by a program without one).
#include <functional>
#include <string>

struct PersistHooks {
    // Runs Run (CmdRun_Click): a project load ends by drawing the loaded dial.
    std::function<void()> runDial;
    // The plot window's caption: the title of the last loaded project, "" when
    // none. Empty hooks keep the caption in a value of this module.
    std::function<std::string()> projectCaption;
    std::function<void(const std::string&)> setProjectCaption;
    // Gives the focus to the Run button (after the defaults are saved).
    std::function<void()> focusRun;
    // Full path of the program file; its base name names the defaults file and
    // its folder is where the project dialogs start. Empty: /proc/self/exe.
    std::function<std::string()> programPath;
};

PersistHooks& persistHooks();

// Program file base name without folder and extension, spaces trimmed.
std::string programBaseName();
// Folder of the program file ("." when unknown).
std::string programFolder();

std::string projectCaption();
void setProjectCaption(const std::string& caption);

// The question asked before an open project is closed (File > Load, a new plot
// window, closing the plot window): true when no project is open or the user
// answers Yes.
bool confirmCloseProject();
