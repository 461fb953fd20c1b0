/*
 * Keeps the translator and title as function-local statics and carries the window's load, resize
 * and close events to the plot control.
 */
#include "plot/PlotWindow.h"

#include "common/Colors.h"
#include "common/DialState.h"
#include "forms/Host.h"

std::function<std::string(const std::string&)>& frmIX::translator() {
    static std::function<std::string(const std::string&)> f;
    return f;
}

std::string& frmIX::applicationTitle() {
    static std::string title = "Tolvarine Mirror";
    return title;
}

void frmIX::Form_Load() {
    // The toolbar and its panels in the language of the dictionary loaded at start.
    daZire1.translateCaptions(translator());
    daZire1.BackColor(gOptions().IXBackColor());
    daZire1.Marchio(applicationTitle());
    const DialState& d = dial();
    // Saved sizes apply only when their sum is positive; otherwise the control keeps its own area.
    if (d.gQuadHSaved + d.gQuadLSaved > 0) {
        daZire1.QuadranteH(d.gQuadHSaved);
        daZire1.QuadranteL(d.gQuadLSaved);
    }
}

void frmIX::Form_Resize(double innerWidth, double innerHeight) {
    daZire1.Resize(innerWidth, innerHeight);
    // The shift follows the new area: half its width, and its height divided by 3.3333333.
    daZire1.ShiftX(daZire1.QuadranteL() / 2);
    daZire1.ShiftY(daZire1.QuadranteH() / 3.3333333);
}

void frmIX::Form_Unload(bool& Cancel) {
    // With no project open the window closes unasked.
    if (Caption.empty()) return;
    const std::string first = "Attention! do you wish to close the file ";
    const auto& tr = translator();
    const std::string question = (tr ? tr(first) : first) + Caption + "?";
    if (!host().askYesNo(question)) Cancel = true;
}
