#include "app/RunDispatch.h"

#include "app/AppLinks.h"
#include "app/Layouts.h"
#include "app/PendingModules.h"
#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "engines/common/EngineKit.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "plot/Plot.h"
#include "inputs/PanelRules.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

void allOrNothing(const std::function<void()>& action) {
    DialState kept = dial();
    // The panel's texts as the user left them: an engine writes some (a
    // horizontal plane's declination "0") before the dial is accepted.
    KeptTexts typed(mainForm());
    daZire& z = plot();
    const daZire::Mark drawn = z.mark();
    // Refused (a typed value, an engine's own refusal) or abandoned: the
    // tools go on drawing on the dial the screen shows, and the boxes hold
    // what the user typed. Putting a text back starts no handler, and what
    // was kept is moved back, not copied.
    auto undo = [&] {
        dial() = std::move(kept);
        typed.restore();
        skipStep([&] { z.rollBack(drawn); });
    };
    const uint64_t failedBefore = memoryFailures();
    try {
        action();
        // A handler the action raised (the box a tool clears, a text it
        // writes) ran out of memory: the action is undone as a whole.
        if (memoryFailures() != failedBefore) throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        // Room to undo it and to say so.
        releaseMemoryReserve();
        undo();
        throw;
    } catch (...) {
        undo();
        throw;
    }
}

namespace {
// The cylinder, and the vertical dial's half-year analemma (S), draw for one
// of the two options "Concave"/"22D-21J" and "Convex"/"22J-21D": with neither
// selected (a project saved so by an older version) the Run is refused with
// one message, rather than drawn for a choice the panel does not show.
bool halfChoiceMissing(const Form& f, size_t chosen) {
    if (f.opt("Optconcave").Value() || f.opt("OptConvex").Value()) return false;
    if (chosen == size_t(DialType::CCs)) {
        host().message(Traduci("Select Concave or Convex for the cylindrical dial."));
        return true;
    }
    if (chosen == size_t(DialType::VertSph) && f.chk("ck_Lemniscate").Value() == 1 &&
        f.chk("Ck_Section").Value() == 1) {
        host().message(Traduci("Select 22D-21J or 22J-21D for the half analemma."));
        return true;
    }
    return false;
}
} // namespace

void CmdRun_Click() {
    Form& f = mainForm();
    // A box beyond the number range would end Run here without a word.
    if (inputs::panelRefused(inputs::Reader::Run)) return;

    size_t chosen = 0;
    while (chosen < kDialTypeItems.size() && !f.mnu(kDialTypeItems[chosen]).Checked) ++chosen;
    // Refused before anything is read or drawn: the dial, the drawing and
    // the panel stay as they were.
    if (halfChoiceMissing(f, chosen)) return;

    // Everything read and worked out first; the dial's state takes it only
    // when the engine accepts the dial, and the tools and the report see the
    // last accepted Run until then.
    DialState run = dial();
    run.gDeclSignFactor = 1;
    // Only the side of the longitude: each dial that uses the longitude reads
    // the box by its rule (the diagram hides it and never does).
    skipStep([&] { run.gEastSign = Sgn(Val(f.txt("txtLON").Text())) == -1 ? 1 : -1; });
    run.gHemisphere = inputs::panelHemisphere();
    // The declination is one angle for every dial: read and reduced into
    // (-180, 180] as every reader takes it, so its sign is the wall's side.
    // Run's own check above has passed these boxes, so no read here refuses.
    run.gDeclDeg = engine::panelDeclination() * run.gDeclSignFactor;
    run.gDeclRad = run.gPi * run.gDeclDeg / 180;
    run.gDeclSign = Sgn(run.gDeclDeg);
    if (run.gDeclDeg == 0) run.gDeclSign = 1;

    // The dial's plane, worked out here once: every engine, overlay, map and
    // place tool and the report take it as it stands; the box keeps its text.
    // The vertical and cylindrical layouts hide the tilt: their dials stand
    // upright whatever a flat dial left in the box, and so does the plane the
    // map, place and almucantar tools take from this Run.
    const DialPlane plane = inputs::panelPlane(run.gHemisphere);
    run.gReclination = plane.reclination;
    run.gInclCompl = plane.inclCompl;
    // Data describes this dial, whatever was opened or drawn before it: the
    // plane dials (the diagram's included) get their tilt and the sun on the
    // plane, the reflection and cylindrical dials their tangent lighted
    // planes. The reflection dial has no radius of its own: its lit planes
    // are a flat plane's, not those of a cylinder drawn earlier.
    const DialType type = DialType(chosen);
    run.gPlaneDialFlag = type == DialType::VertSph || type == DialType::Uni || type == DialType::Dia ? 1 : 0;
    if (type == DialType::Mirror) run.gRadius = 0;

    AppLinks& l = links();
    const std::function<void()>* engines[] = {&l.DrawVerticalDial, &l.DrawInclinedDial,
                                              &l.StereographicDiagram, &l.DrawMirrorDial,
                                              &l.DrawCylindricalDial};
    allOrNothing([&] {
        dial() = run;
        if (chosen < kDialTypeItems.size()) {
            // The title line names the dial now drawn: the engines that have a
            // title set it, and a dial without one (flat, reflection) leaves no
            // earlier dial's title standing over its drawing.
            plot().Messaggio("");
            // A failing engine unwinds through here to the event boundary; the
            // guard puts the pointer back on the way.
            BusyCursor busy;
            if (*engines[chosen]) (*engines[chosen])();
        }
        // Accepted: Data and the tools work on this dial from now on, with the
        // boxes as the Run and its engine left them (a horizontal plane's
        // declination "0"), whatever is typed before the next Run.
        dial().gAcceptedPanel = inputs::panelSnapshot();
    });
    f.cmd("cmdData").Visible = true;
    f.cmd("cmdData").touch();
}

void NuovoGrafico() {
    PlotWindowLink& w = links().plotWindow;
    if (w.unload()) w.load();
    plot().Messaggio("");
}
