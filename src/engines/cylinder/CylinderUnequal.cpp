// Italic, Babylonian and temporary hours of the cylindrical dial: each line
// swept over the solar declination, its hour angle taken from the day arc.
#include "engines/cylinder/Cylinder.h"
#include "engines/cylinder/CylinderInternal.h"

#include "common/Colors.h"
#include "engines/common/UnequalHours.h"

using namespace engine;
using namespace cylinder;

namespace {

struct UnequalRow {
    UnequalFamily family;
    double firstN, lastN;
    int32_t colour;
};

void drawUnequal(const UnequalRow& row) {
    DialState& d = dial();
    setFamilyConvexSign();
    // The twelfth temporary hour is the sunset itself.
    ProjectionRules rules;
    rules.equatorHorizonLimit = row.family != UnequalFamily::Temporary;
    CylinderShadowPoint project(d.gDeclTyped, rules);
    Curve curve(unframed(0.012), Visibility::current());
    const double pi = d.gPi, tanLat = std::tan(d.gLatRad);
    daZire& p = plot();
    loop(row.firstN, row.lastN, 1, [&](double& n) {
        curve.restart();
        sweep(d.gSunDecl, kDeclFirst, 23.44, kDeclStep, [&](double& sd) {
            const double delta = sd * pi / 180;
            const auto h0 = semiDiurnalArc(tanLat, project.tanDecl(delta), pi);
            if (!h0) return curve.gap();
            d.gHourAngle = unequalHourAngle(row.family, n, *h0, pi);
            // The day arc grows with the latitude as tan delta near the
            // equator: the line's hour moves with it.
            project.setEquatorHourRate(row.family == UnequalFamily::Italic       ? 1
                                       : row.family == UnequalFamily::Babylonian ? -1
                                                                                 : n / 6 - 1);
            curve.add(project(d.gHourAngle, delta), [&](double x1, double y1, double x2, double y2) {
                p.xLine(x1, y1, x2, y2, row.colour);
            });
        });
    });
}

} // namespace

void CylinderItalicHours() {
    drawUnequal({UnequalFamily::Italic, 5, 23, RGB(255, 128, 255)});
}

void CylinderBabylonianHours() {
    drawUnequal({UnequalFamily::Babylonian, 1, 18, Colore(13)});
}

void CylinderTemporaryHours() {
    drawUnequal({UnequalFamily::Temporary, 1, 12, Colore(6)});
}
