// Where the solstice curves of a vertical dial cross its horizon line (y = 0)
// and the vertical through the foot of the gnomon, and where the equinoctial
// line crosses the horizon. Also leaves the style elevation and the substyle
// angle that the hour tables use.
#include "report/Report.h"
#include "report/ReportText.h"

#include <cmath>

using namespace report;

void PrintHorizonIntersections() {
    DialState& d = dial();
    const double pi = d.gPi;
    palette(9);
    const double phi = d.gLatRad, D = d.gDeclRad, L = d.gStyle;
    const double eps = 23.445 * pi / 180;

    // A wall facing due north has sin D exactly 0 (the stored pi leaves a
    // hair, which would tilt the equinoctial line and the substyle by it).
    const double sD = std::abs(d.gDeclDeg) == 180 ? 0 : std::sin(D);
    // At the pole the substyle is the upright through the foot, the limit of
    // sin D / tan(latitude), where the stored pi's tangent (-4.9e9) would
    // tilt it a hair past upright.
    if (d.gLatD == 90)
        d.gSubstyleAngle2 = 0;
    else
        let(d.gSubstyleAngle2, [&] { return atanOverPositive(sD, ctan(phi), pi); });
    const double cc = std::cos(phi) * std::cos(D);
    // Where the style stands square to the wall (a south or north wall on the
    // equator) it rises at a right angle: the limit of the walls beside it.
    let(d.gStyleElevation2, [&] {
        return atanOverPositive(cc, csqrt(1 - std::cos(D) * std::cos(D) * std::cos(phi) * std::cos(phi)), pi);
    });
    const double sa = d.gSubstyleAngle2, e = d.gStyleElevation2;
    let(d.gPointY, [&] { return fin(L * ctan(e)); });
    const double k = d.gPointY;
    let(d.gConstK, [&] { return cdiv(1, fin(ctan(eps) * ctan(eps))); });
    let(d.gConicE, [&] { return fin(std::sin(e) * std::sin(e) - d.gConstK * std::cos(e) * std::cos(e)); });
    const double E = d.gConicE;
    let(d.gConicC, [&] {
        const double r = cdiv(L, std::cos(e));
        return cdiv(fin(r * r), E);
    });
    let(d.gStereoS, [&] { return cdiv(-2 * L * ctan(e), E); });
    let(d.gJulianT, [&] { return cdiv(1, E); });
    const double S = d.gStereoS, J = d.gJulianT;
    // The constant term k^2 + S k + Cc of both crossings, with t = tan e, as
    // L^2 (1 - K t^2) / (t^2 - K): its three terms grow as t^2 when the style
    // turns square to the wall and their sum would keep only their rounding
    // (there it tends to -K L^2, the solstice circles about the foot).
    double c0 = 0;
    let(c0, [&] {
        const double t = ctan(e), t2 = fin(t * t), K = d.gConstK;
        return cdiv(fin(L * L * (1 - K * t2)), t2 - K);
    });
    const double ss = std::sin(sa), cs = std::cos(sa);

    // The horizon, y = 0.
    double a = 0, b = 0, c = 0, disc = 0;
    let(a, [&] { return fin(ss * ss + J * cs * cs); });
    let(b, [&] { return fin(-(2 * k + S) * ss); });
    c = c0;
    let(disc, [&] { return fin(b * b - 4 * a * c); });
    if (disc >= 0) {
        line(tr("Abscissas of the solstices-horizon intersections"));
        skipStep([&] {
            d.gCrossX = cdiv(-b + csqrt(disc), 2 * a);
            line(PictureNumber(d.gCrossX, 1, 6));
        });
        skipStep([&] { line(PictureNumber(cdiv(-b - csqrt(disc), 2 * a), 1, 6)); });
    }

    // The vertical through the foot, x = 0.
    let(d.gAuxA, [&] { return fin(cs * cs + J * ss * ss); });
    let(d.gAuxB, [&] { return fin((2 * k + S) * cs); });
    c = c0;
    a = d.gAuxA, b = d.gAuxB;
    let(d.gSunDecl, [&] { return fin(b * b - 4 * a * c); });
    disc = d.gSunDecl;
    if (disc >= 0) {
        line(tr("Ordinate of the intersections of the solstices with the line x = 0"));
        skipStep([&] { line(PictureNumber(cdiv(-b + csqrt(disc), 2 * a), 1, 5)); });
        skipStep([&] { line(PictureNumber(cdiv(-b - csqrt(disc), 2 * a), 1, 5)); });
    }

    // The equinoctial line; parallel to the horizon on a wall facing due
    // south (where nothing is written) or north (where it meets it nowhere).
    if (D != 0) {
        line(tr("Abscissa of the equinoctial-horizon intersection"));
        if (sa == 0)
            line(tr("none"));
        else
            skipStep([&] { line(PictureNumber(cdiv(L * ctan(e), ss), 1, 5)); });
    }
}
