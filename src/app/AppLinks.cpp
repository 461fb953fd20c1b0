#include "app/AppLinks.h"

#include "app/PendingModules.h"
#include "persist/Persist.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "engines/vertical/Vertical.h"
#include "forms/Host.h"
#include "plot/Plot.h"

#include <cstdlib>

namespace {
// The plot window as the main window sees it, until the plot window's own
// model is wired in by the desktop edge: a fresh window is the plot control
// emptied and given the saved drawing area again.
std::string gPlotCaption;

void loadPlotWindow() {
    daZire& z = plot();
    z.BackColor(gOptions().IXBackColor());
    DialState& d = dial();
    if (d.gQuadHSaved + d.gQuadLSaved > 0) {
        z.QuadranteH(d.gQuadHSaved);
        z.QuadranteL(d.gQuadLSaved);
    }
    z.ShiftX(z.QuadranteL() / 2);
    z.ShiftY(z.QuadranteH() / 3.3333333);
}

bool unloadPlotWindow() {
    if (!gPlotCaption.empty()) {
        std::string q = Traduci("Attention! do you wish to close the file ") + gPlotCaption + "?";
        if (!host().askYesNo(q)) return false;
    }
    plot().Clear();
    gPlotCaption.clear();
    return true;
}

AppLinks gLinks;
} // namespace

AppLinks::AppLinks()
    : DrawVerticalDial(::DrawVerticalDial), DrawInclinedDial(::DrawInclinedDial),
      StereographicDiagram(::StereographicDiagram), DrawMirrorDial(::DrawMirrorDial),
      DrawCylindricalDial(::DrawCylindricalDial), DrawFrame(::DrawFrame),
      DrawMirrorAzimuthLine(::DrawMirrorAzimuthLine), MirrorStarTool(::MirrorStarTool),
      cmdData_Click(::cmdData_Click), LoadWorldMap(::LoadWorldMap),
      MarkOptionalPosition(::MarkOptionalPosition), DrawWorldMapMirror(::DrawWorldMapMirror),
      DrawWorldMapPlane(::DrawWorldMapPlane), MarkCitiesPlane(::MarkCitiesPlane),
      MarkCitiesMirror(::MarkCitiesMirror), ShowUtilityBoard(::ShowUtilityBoard),
      // The Options dialog and the About box are windows of the desktop,
      // which installs them; without it there is nothing to show.
      ShowOptionsDialog([] {}), ShowAboutBox([] {}), TraduciForm(::TraduciForm),
      CaricaParametri(::CaricaParametri), SalvaParametri(::SalvaParametri), SalvaFile(::SalvaFile),
      ApriFile(::ApriFile), showWindow([](Form& f) { f.Visible = true; }),
      closeWindow([](Form& f) { f.Visible = false; }), plotWindow{
                                                           loadPlotWindow, unloadPlotWindow,
                                                           [] { return gPlotCaption; },
                                                           [](const std::string& c) { gPlotCaption = c; }},
      endProgram([] { std::exit(0); }), programFolder(::programFolder()) {}

AppLinks& links() {
    return gLinks;
}

void resetLinks() {
    gLinks = AppLinks();
    gPlotCaption.clear();
}
