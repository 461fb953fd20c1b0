// The analemma of mean time on the unrolled cylinder.
#include "engines/analemma/AnalemmaSeries.h"
#include "engines/cylinder/Cylinder.h"
#include "engines/cylinder/CylinderInternal.h"

#include "common/Colors.h"

using namespace cylinder;
using namespace engine;

// The figure of 12:00 zone mean time, whatever the time box says. It is not
// clipped to the frame; a convex cylinder hides what the tip cannot see.
void CylinderAnalemma() {
    DialState& d = dial();
    setFamilyConvexSign();
    d.gLonAbs = d.gLonCorrection;
    ProjectionRules rules;
    // The altitude's arctangent has no closed form here: a sun in the zenith gives no point.
    rules.zenithClosedForm = false;
    CylinderShadowPoint project(d.gDeclTyped, rules);
    const analemma::Variant v = analemma::kPlainFigure;
    // The first point kept starts the figure; it is never joined to the foot.
    Curve figure(unframed(0.05), Visibility::current());
    const int32_t colour = Colore(15);
    analemma::sweepYear(v, [&](double L, const analemma::SunOfDay& sun) {
        d.gHourAngle = sun.eot - d.gLonAbs;
        const auto p = project(d.gHourAngle, sun.decl);
        if (!(L > v.start)) return figure.gap();
        figure.add(p, [&](double x1, double y1, double x2, double y2) { plot().xLine(x1, y1, x2, y2, colour); });
    });
}
