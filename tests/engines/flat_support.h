#pragma once
// A program set up for Runs of the flat dial, and the turning of a drawn point
// back into the sun that casts it (the vector model of vertical2_support.h).
#include "common/Angles.h"
#include "common/Failure.h"
#include "engines/inclined/Inclined.h"
#include "plane_run_support.h"

#include <initializer_list>
#include <utility>

namespace flat {

using namespace planerun;

struct PlaneCase {
    double lat, decl, recl, L;
};

struct FlatRun : VerticalRun {
    PlaneCase c{45, 0, 0, 0.1};
    FlatRun() {
        form.mnu("mnuVertSph").Checked = false;
        form.mnu("mnuUni").Checked = true;
        set("txtLON", 0), set("TxtFuso", 0);
        // Each test ticks what it draws.
        for (const PanelControlRow& row : inputPanelRows())
            if (row.kind == ControlKind::CheckBox) chk(row.name).setValue(0);
    }
    explicit FlatRun(const PlaneCase& pc) : FlatRun() { plane(pc); }
    // The panel and the values Run sets before the engine starts; c.recl is
    // the reclination typed, whose plane Run works out.
    void plane(const PlaneCase& pc) {
        c = pc;
        set("txtLAT", c.lat), set("txtDecl", c.decl), set("TxtStilo", c.L), set("txtReclinZ", c.recl);
        runValues();
        const DialPlane p = DialPlaneOf(c.recl, false, dial().gHemisphere, true);
        dial().gReclination = p.reclination;
        dial().gInclCompl = p.inclCompl;
    }
    void runValues() {
        DialState& d = dial();
        d.gHemisphere = Val(txt("txtLAT").Text()) >= 0 ? 1 : -1;
        d.gEastSign = Val(txt("txtLON").Text()) < 0 ? 1 : -1;
        d.gDeclSignFactor = 1;
        const double decl = Val(txt("txtDecl").Text());
        d.gDeclSign = decl == 0 ? 1 : Sgn(decl);
    }
    void tick(std::initializer_list<const char*> boxes) {
        for (const char* b : boxes) chk(b).setValue(1);
    }
    // A refusal shows its message and ends the Run (the event boundary's catch).
    void run() {
        try {
            DrawInclinedDial();
        } catch (const InputRefused&) {
        }
    }
    // The model plane of the drawing: a horizontal plane (90 or -90) has no
    // declination and carries the gnomon on its upper face.
    Plane model() const { return std::abs(c.recl) == 90 ? Plane(0, 90) : Plane(c.decl, c.recl); }
    // The sun in front of the plane that casts the point, and its opposite.
    std::pair<SunPlace, SunPlace> suns(double x, double y) const {
        const Vec s = model().towardsSun(x, y, c.L);
        return {sunPlace(s, c.lat), sunPlace(mul(-1, s), c.lat)};
    }
};

} // namespace flat
