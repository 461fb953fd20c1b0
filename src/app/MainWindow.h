#pragma once
// The main window: menu bar, the strips with Run, Data and "!", the scroll bar
// and the input panel, with every handler wired. Handlers work on mainForm(),
// which start-up (or a test) points at this window.
#include "forms/Controls.h"

class MDIForm1 : public Form {
  public:
    MDIForm1();

    // Load step: places the panel and translates the window.
    void MDIForm_Load();
    // The scroll bar reaches the bottom of the window's inner area.
    void MDIForm_Resize(double clientHeightTwips);
};

// Panel position under the two strips, in twips.
inline constexpr int kPanelTop = 690;

// Handlers of the main window besides Run, the dial types, the language
// items and the key filter.
void VScroll1_Change();
void cmdSave_Click();
void cmdStati_Click();
void cmdPlot_Click();
void Option_P_Click();
void ckFrame_Click();
void ckAz_Click();
void ckBase_Click();
void ckMirror_Click();
void ck_Italiche_Click();
void ck_babiloniche_Click();
void ckTemp_Click();
void mnuLoad_Click();
void MnuSalva_Click();
void mnuPrinter_Click();
void mnuExit_Click();
void mnu_Decl_Click();
void mnuOption_Click();
void M_About_Click();
