#pragma once
// The small dialogs of the main window as models: display options, About box
// and the light-spot instruction window. The desktop edge shows them.
#include "forms/Controls.h"

#include <functional>
#include <string>
#include <vector>

// Display options dialog.
class OptionsDialog : public Form {
  public:
    OptionsDialog();
    void Form_Load(); // translate, select the current options
    void Applica();
    void ApplicaSfondo();
    void ApplicaColori();
    std::function<void()> Close; // the edge closes the window
};

// Program title and version shown by the About box and the splash.
extern const char* const kAppTitle;
constexpr int kVersionMajor = 2016, kVersionMinor = 0, kVersionRevision = 35;
std::string versionText();  // "Version 2016.0.35"
std::string releaseText();  // "Release 2016.0.35"

class AboutBox : public Form {
  public:
    AboutBox();
    void Form_Load();
    std::function<void()> ShowSplash; // the edge shows the splash modally
    std::function<void()> Close;
    std::string credits, bibliography, contact1, contact2;
};

// Starts the first system-information tool present at its fixed place, or
// says that none is available.
void StartSysInfo();
// The places looked at, in order (absolute paths; started with no arguments).
const std::vector<std::string>& sysInfoCandidates();
void setSysInfoCandidates(std::vector<std::string> paths); // tests

// Instruction window for surveying the light spot.
class InfoMirrorWindow : public Form {
  public:
    InfoMirrorWindow();
    double imageTop() const { return imageTop_; }

  private:
    double imageTop_ = 0;
};
