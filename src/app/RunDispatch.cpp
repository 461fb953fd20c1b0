#include "app/RunDispatch.h"

#include "app/AppLinks.h"
#include "app/Layouts.h"
#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "plot/Plot.h"
#include "inputs/PanelRules.h"

void CmdRun_Click() {
    Form& f = mainForm();
    DialState& d = dial();
    // A box beyond the number range would end Run here without a word.
    if (inputs::panelRefused(inputs::Reader::Run)) return;

    f.cmd("cmdData").Visible = true;
    f.cmd("cmdData").touch();

    d.gHemisphere = 1;
    d.gDeclSignFactor = 1;
    d.gEastSign = Sgn(Val(f.txt("txtLON").Text())) == -1 ? 1 : -1;
    d.gHemisphere = Sgn(Val(f.txt("txtLAT").Text())) >= 0 ? 1 : -1;

    d.gDeclDeg = Val(f.txt("txtDecl").Text()) * d.gDeclSignFactor;
    d.gDeclRad = d.gPi * d.gDeclDeg / 180;
    d.gDeclSign = Sgn(d.gDeclDeg);
    if (d.gDeclDeg == 0) d.gDeclSign = 1;

    // The dial's plane, worked out here once: every engine, overlay, map and
    // place tool and the report take it as it stands; the box keeps its text.
    size_t chosen = 0;
    while (chosen < kDialTypeItems.size() && !f.mnu(kDialTypeItems[chosen]).Checked) ++chosen;
    // The vertical and cylindrical layouts hide the tilt: their dials stand
    // upright whatever a flat dial left in the box, and so does the plane the
    // map, place and almucantar tools take from this Run.
    const bool tiltShown = f.txt("txtReclinZ").Visible;
    const DialPlane plane = DialPlaneOf(tiltShown ? Val(f.txt("txtReclinZ").Text()) : 0,
                                        tiltShown && f.opt("OptHorizontal").Value(), d.gHemisphere,
                                        chosen == size_t(DialType::Uni));
    d.gReclination = plane.reclination;
    d.gInclCompl = plane.inclCompl;

    AppLinks& l = links();
    const std::function<void()>* engines[] = {&l.DrawVerticalDial, &l.DrawInclinedDial,
                                              &l.StereographicDiagram, &l.DrawMirrorDial,
                                              &l.DrawCylindricalDial};
    if (chosen == kDialTypeItems.size()) return;
    // A failing engine unwinds through here to the event boundary; the guard
    // puts the pointer back on the way.
    BusyCursor busy;
    if (*engines[chosen]) (*engines[chosen])();
}

void NuovoGrafico() {
    PlotWindowLink& w = links().plotWindow;
    if (w.unload()) w.load();
    plot().Messaggio("");
}
