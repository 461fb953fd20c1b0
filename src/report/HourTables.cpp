// The hour tables of a vertical plane dial: the equinoctial coordinates of
// the hours, the distances along the hour lines, the frame crossings of the
// hour, equinoctial and substyle lines, and the marks P and C on the drawing.
#include "report/Report.h"
#include "report/ReportText.h"

#include "common/Angles.h"

#include <cmath>

using namespace report;

namespace {

std::string hourText(double v) { return PictureNumber(v, 2, 2); }

const char* const kSep2 = "  ";
const char* const kSep4 = "    ";
const char* const kSep8 = "        ";
const char* const kSep16 = "                ";

} // namespace

// Whether the hour subdivision gives tables of a sensible size; when it does
// not, one line says so in place of the tables.
static bool hourSubdivisionFits(double n) {
    // The message names the limit; it must follow the hour-line limit.
    static_assert(16 * 74 + 1 <= engine::kMaxHourLines && 16 * 75 + 1 > engine::kMaxHourLines);
    if (n > 0 && 16 * n + 1 <= engine::kMaxHourLines) return true;
    line(tr("Hour tables need an hour subdivision above 0 and below 75"));
    return false;
}

bool report::parallelToEquinoctial(double Hdeg) {
    // A right angle from the substyle's hour, which is exact on a wall facing
    // due south or north (0 or a half turn), due east or west, and on the
    // equator (a right angle). Decided on the degrees: the stored pi leaves
    // the tangents huge there.
    // At the pole the substyle's hour is the declination itself.
    const DialState& d = dial();
    const bool hsMeridian = d.gDeclDeg == 0 || std::abs(d.gDeclDeg) == 180;
    const bool hsRight = std::abs(d.gDeclDeg) == 90 || (d.gLatD == 0 && !hsMeridian);
    return (hsMeridian && std::abs(Hdeg) == 90) || (hsRight && Hdeg == 0) ||
           (d.gLatD == 90 && std::fmod(std::abs(Hdeg - d.gDeclDeg), 180) == 90);
}

void PrintEquinoctialCoordinates() {
    DialState& d = dial();
    const engine::DialFrame frame = engine::DialFrame::read();
    const double x1 = frame.x1, y1 = frame.y1, x2 = frame.x2, y2 = frame.y2;
    d.gPi = 3.141592654;
    const double pi = d.gPi;

    double latDeg = 0;
    let(latDeg, [] { return panelValue("txtLAT"); });
    d.gLatD = latDeg;
    d.gLat = d.gLatD;
    d.gLatRad = d.latitudeRad(&DialState::gLatD);
    const double phi = d.gLatRad;
    if (latDeg < 0) return;

    double Ddeg = 0, lon = 0, zone = 0, n = 0, delta = 0;
    let(Ddeg, [] { return engine::panelDeclination(); });
    let(lon, [] { return panelValue("txtLON"); });
    d.gDeclDeg = Ddeg;
    d.gLonDeg = lon;
    let(zone, [] { return panelValue("TxtFuso"); });
    const double t = panelCheck("ck_Etna");
    let(n, [] { return panelValue("TxtHour"); });
    let(delta, [] { return std::abs(panelValue("txtLineofdeclination")); });
    if (delta > 23.445) delta = 23.45;
    if (!hourSubdivisionFits(n)) return;

    const double D = d.gDeclRad, L = d.gStyle, h = d.gHemisphere;
    const double c = lon - 15 * zone;
    const bool eastWest = std::abs(Ddeg) == 90;
    // A wall facing due south or north on the equator is the equator's own
    // plane: the style stands square to it, the centre is the foot and the
    // equinoctial line, with P, lies at infinity (the stored pi would leave
    // 1e9 there, of either sign). Its distances from P and from the centre
    // are infinite, as the latitudes a hair north tend to, save the noon
    // line's, which passes through P.
    const bool squareStyle = latDeg == 0 && engine::facesMeridian(Ddeg);
    // At the pole the polar style stands upright along the wall, as on a wall
    // facing due east or west: the centre lies at infinity above the foot and
    // the hour lines stand upright and parallel. Distances from the centre
    // are infinite and no hour line meets an upright edge (the stored pi would
    // leave some 1e9 m there, and the crossings with a level edge on the
    // far side of the pole).
    const bool atPole = latDeg == 90 && !eastWest;
    const double sphi = std::sin(phi), cphi = std::cos(phi), sD = std::sin(D), cD = std::cos(D);

    double e = 0, R = 0, sa = 0, hs = 0, dist = 0, xc = 0, yc = 0, Cp = 0, rho = 0;
    let(e, [&] { return ArcSin(cD * cphi); });
    let(R, [&] { return cdiv(L, std::cos(e)); });
    let(sa, [&] { return atanOverPositive(sD, ctan(phi), pi); });
    if (std::abs(Ddeg) > 90) let(sa, [&] { return sa - pi * Sgn(sa); });
    d.gSubstyleAngle2 = sa;
    if (eastWest)
        hs = pi / 2 * Sgn(Ddeg);
    else
        let(hs, [&] { return atanOverPositive(ctan(D), sphi, pi); });
    if (!eastWest) {
        let(dist, [&] { return std::abs(cdiv(L, ctan(e))); });
        xc = -dist * std::sin(sa);
        // On the equator the centre lies on the horizon, exactly.
        yc = std::abs(sa) == pi / 2 ? 0 : dist * std::cos(sa);
        d.gCentreX = xc;
        d.gCentreY = yc;
        let(Cp, [&] { return cdiv(cdiv(L, std::sin(e)), std::cos(e)); });
    }
    if (std::abs(Ddeg) > 90) hs -= pi * Sgn(Ddeg);
    d.gSubstyleHourAngle = hs;
    let(rho, [&] { return cdiv(L, std::sin(e)); });

    PrintHorizonIntersections();
    // The equinoctial line and the substyle run at the angle the crossings
    // leave. P, where they meet, takes the centre's substyle angle: on a wall
    // turned more than 90 degrees from the south the other one is half a turn
    // away and would mirror P through the foot.
    const double saLine = d.gSubstyleAngle2;
    double px = 0, py = 0;
    if (!eastWest && !squareStyle) {
        let(px, [&] { return fin(L * ctan(std::abs(e)) * std::sin(sa)); });
        let(py, [&] { return fin(-L * ctan(std::abs(e)) * std::cos(sa)); });
    }

    palette(7);
    line("  ");
    line("Equinoxial coordinates of the hours. The origin is the crossing point of the equinoxial and substyle lines");
    line("Coo equinoziali delle ore. L'origine \u00E8 l'incontro equinoziale-sustilare");
    line("Coo \u00E9quinoxiales des heures. L'origine est le point de rencontre des lignes \u00E9quinoxiale-sous stylaire");
    line("Aequinoktialkoordinaten der Stunden: Ursprung ist der Schnittpunkt von Aequinoktialline und Substilare");

    const double step = 15 / n;
    // A crossing of two parallel lines is "none"; a distance to one is infinite.
    const std::string none = tr("none"), infinite = tr("infinite");
    // Where sin D sin phi is 0 the hour lines of 6 and 18 are horizontal.
    const bool sixHorizontal = Ddeg == 0 || std::abs(Ddeg) == 180 || latDeg == 0;
    // On the equator the substyle is horizontal and the equinoctial line
    // vertical, exactly.
    const bool saVertical = std::abs(d.gSubstyleAngle2) == pi / 2;
    // Distance along the equinoctial line from P to the hour line of H';
    // false when they never meet.
    auto eqX = [&](double Hp, double& x) {
        if (parallelToEquinoctial(Hp)) return false;
        if (squareStyle)
            x = Hp == 0 ? 0 : INFINITY;
        else
            let(x, [&] { return fin(-R * ctan(hs - Hp * pi / 180)); });
        return true;
    };
    auto eqXText = [&](double x) { return std::isinf(x) ? infinite : R4(x); };

    {
        Table tb;
        tb.plain("HA-AO-AH          h       eq-x");
        double x = 0;
        forStep(-120, 120, step, [&](double& H) {
            d.gHourAngleLoop = H;
            const double Hs = H - t * c;
            const bool meets = eqX(Hs, x);
            tb.row();
            tb.field("", hourText(Hs));
            tb.field(kSep8, hourText(H / 15 + 12));
            tb.field(kSep8, meets ? eqXText(x) : none);
        });
        tb.write();
    }

    palette(14);
    line(std::string("  delta = ") + kPlusMinus + LocaleNumber(delta));
    palette(7);

    {
        Table tb;
        tb.plain("  h         c-ss      c-ws         ss-ws       c-e       ss-e      ws-e");
        const double dr = delta * pi / 180;
        double psi = 0, r = 0, css = 0, cws = 0, ce = 0;
        forStep(-120, 120, step, [&](double& H) {
            d.gHourAngleLoop = H;
            const double Hp = H * pi / 180 - t * c * pi / 180;
            d.gSunAngle = Hp;
            let(psi, [&] { return std::atan(cdiv(ctan(e), std::cos(hs - Hp))); });
            tb.row();
            tb.field("", hourText(12 + H / 15));
            // A line whose centre is at infinity: the solstices lie r either
            // side of the equinoctial line along it.
            auto withoutCentre = [&] {
                tb.field(kSep4, infinite);
                tb.field(kSep4, infinite);
                tb.field(kSep4, F4(2 * std::abs(r)));
                tb.field(kSep4, infinite);
                tb.field(kSep4, F4(std::abs(r)));
                tb.field(kSep4, F4(std::abs(r)));
            };
            if (eastWest) {
                if (Hp == 0) return;
                let(r, [&] { return cdiv(L * ctan(dr), std::sin(Hp)); });
                withoutCentre();
            } else if (parallelToEquinoctial(H - t * c)) {
                // Such a line meets the solstice curves at rho / tan(delta)
                // from the centre, both at one distance (at infinity with
                // the curves of declination 0, as near it), and the
                // equinoctial line nowhere.
                d.gPolarStyle = rho;
                std::string solstice = infinite;
                if (dr != 0) skipStep([&] { solstice = atPole ? infinite : F4(std::abs(cdiv(rho, ctan(dr)))); });
                const std::string apart = F4(0);
                tb.field(kSep4, solstice);
                tb.field(kSep4, solstice);
                tb.field(kSep4, apart);
                tb.field(kSep4, infinite);
                tb.field(kSep4, infinite);
                tb.field(kSep4, infinite);
            } else if (atPole) {
                // The solstices lie L tan(delta) / cos(hs - H') either side
                // of the equinoctial line, which is the horizon.
                let(r, [&] { return cdiv(L * ctan(dr), std::cos(hs - Hp)); });
                withoutCentre();
            } else {
                d.gPolarStyle = rho;
                let(css, [&] { return std::abs(cdiv(rho * std::cos(dr), std::cos(psi + dr))); });
                let(cws, [&] { return std::abs(cdiv(rho * std::cos(dr), std::cos(psi - dr))); });
                let(ce, [&] { return std::abs(cdiv(rho, std::cos(psi))); });
                // On the equator's own plane the curves of declination 0 are
                // the equinoctial line, at infinity; those either side of it
                // are one circle about the foot, no distance apart.
                const bool curvesAtInfinity = squareStyle && dr == 0;
                tb.field(kSep4, curvesAtInfinity ? infinite : F4(css));
                tb.field(kSep4, curvesAtInfinity ? infinite : F4(cws));
                tb.field(kSep4, F4(curvesAtInfinity ? 0 : std::abs(css - cws)));
                tb.field(kSep4, squareStyle ? infinite : F4(ce));
                tb.field(kSep4, squareStyle ? infinite : F4(std::abs(css - ce)));
                tb.field(kSep4, squareStyle ? infinite : F4(std::abs(cws - ce)));
            }
        });
        tb.write();
    }

    // Where the hour line of the hour angle Hd (degrees; Hp in radians)
    // crosses the edge lines x = xa and y = ya. On a wall facing due east or
    // west, x is its abscissa along the equinoctial line and (qx, qy) its foot
    // there, when it meets that line (met).
    double xh = 0, yv = 0, Q = 0, x = 0, qx = 0, qy = 0;
    bool met = false;
    auto crossingsAt = [&](double Hd, double Hp, double xa, double ya) {
        EdgeCrossings cr;
        if (atPole) {
            // An upright line at its abscissa on the equinoctial line.
            if (eqX(Hd, x)) cr.x = x;
        } else if (!eastWest) {
            const double tH = std::tan(Hp);
            let(Q, [&] { return fin(cD + sD * sphi * tH); });
            let(xh, [&] { return fin(xc + cdiv((yc - ya) * cphi * tH, Q)); });
            // The level lines of six run through the centre: at its height
            // exactly (the stored pi's tangent of a right angle leaves a
            // residue a truncation shows).
            if (sixHorizontal && std::abs(Hd) == 90) {
                cr.y = yc;
            } else {
                if (Hp != 0) {
                    let(yv, [&] { return fin(yc + cdiv((xc - xa) * Q, cphi * tH)); });
                    cr.y = yv;
                }
                cr.x = xh;
            }
        } else if ((met = eqX(Hd, x))) {
            // (The noon line of a wall facing due east or west, at infinity,
            // meets no edge.)
            qx = x * std::cos(saLine);
            qy = x * std::sin(saLine);
            const double beta = saLine + pi / 2;
            if (saVertical) {
                // On the equator the hour lines of such a wall are
                // horizontal: they cross a vertical edge at their own height
                // and a horizontal one nowhere.
                cr.y = qy;
            } else if (saLine == 0) {
                // At the pole the equinoctial line is the horizon and the
                // hour lines stand upright: they meet an upright edge nowhere
                // and a level one at their own abscissa.
                cr.x = qx;
            } else {
                let(yv, [&] { return fin(qy + (xa - qx) * ctan(beta)); });
                let(xh, [&] { return fin(qx + cdiv(ya - qy, ctan(beta))); });
                cr.y = yv;
                cr.x = xh;
            }
        }
        return cr;
    };

    {
        const char* header = " h             x            y           y            x  ";
        Table tb;
        tb.plain("  ");
        tb.plain(header);
        for (int pass = 0; pass < 2; ++pass) {
            const double xa = pass == 0 ? x1 : x2, ya = pass == 0 ? y1 : y2;
            if (pass == 1) {
                tb.plain("  ");
                if (!eastWest) tb.plain(header);
            }
            forStep(-120, 120, step, [&](double& H) {
                d.gHourAngleLoop = H;
                const EdgeCrossings cr = crossingsAt(H - t * c, H * pi / 180 - t * c * pi / 180, xa, ya);
                tb.row();
                tb.field("", hourText(12 + H / 15));
                tb.field(kSep4, F4(xa));
                tb.field(kSep4, cr.y ? F4(*cr.y) : none);
                tb.field(kSep4, F4(ya));
                tb.field(kSep4, cr.x ? F4(*cr.x) : none);
                if (eastWest) {
                    tb.field(kSep8, met ? R4(x) : none);
                    tb.field(kSep8, met ? R4(qx) : none);
                    tb.field(kSep8, met ? R4(qy) : none);
                }
            });
        }
        tb.write();
    }

    palette(9);
    {
        // P on the equinoctial line; on an east or west wall it is the foot.
        const char* header = "  x             y            x            y";
        Table tb;
        tb.plain("  Equinoctial line - Equinoziale - Ligne des \u00E9quinoxes - Aequinoktioallinie");
        tb.plain(header);
        double yq = 0, xq = 0, xs = 0, ys = 0;
        for (int pass = 0; pass < 2; ++pass) {
            const double xa = pass == 0 ? x1 : x2, ya = pass == 0 ? y1 : y2;
            std::string yqText = none, xqText = none;
            if (squareStyle) {
                yqText = infinite;
            } else if (!saVertical) {
                let(yq, [&] { return fin(py + (xa - px) * ctan(saLine)); });
                yqText = F4(yq);
            }
            if (saLine != 0) {
                let(xq, [&] { return fin(px + cdiv(ya - py, ctan(saLine))); });
                xqText = F4(xq);
            }
            tb.row();
            tb.field("", F4(xa));
            tb.field(kSep4, yqText);
            tb.field(kSep4, xqText);
            tb.field(kSep8, F4(ya));
        }
        tb.plain("  Substyle line - Sustilare - Sous-stylaire - Substilare");
        tb.plain(header);
        for (int pass = 0; pass < 2; ++pass) {
            const double xa = pass == 0 ? x1 : x2, ya = pass == 0 ? y1 : y2;
            std::string xsText = none, ysText = none;
            if (!saVertical) {
                let(xs, [&] { return fin(-ya * ctan(saLine)); });
                xsText = F4(xs);
            }
            if (saLine != 0) {
                let(ys, [&] { return fin(cdiv(-xa, ctan(saLine))); });
                ysText = F4(ys);
            }
            tb.row();
            tb.field("", F4(xa));
            tb.field(kSep4, ysText);
            tb.field(kSep4, xsText);
            tb.field(kSep8, F4(ya));
        }
        tb.write();
    }

    palette(7);
    line("  ");
    line("  h hour, ora, heure, heur, Stunde");
    line("  c center, centro, centre, Zentrum");
    line("  ss summer solstice, solstizio estivo, solstice d'\u00E9t\u00E9, Sommersonnenwende");
    line("  ws winter solstice, solstizio d'inverno, solstice d'hiver,Wintersonnenwende");
    line("  e  equinoctial line, equinoziale, ligne des \u00E9quinoxes, Aequinoktioallinie  ");
    line("  ");

    palette(12);
    if (!eastWest) line(" CP = " + (squareStyle || atPole ? infinite : R4(std::abs(Cp))));
    line(" px = " + R4(px) + kSep2 + " py = " + (squareStyle ? infinite : R4(py)));

    // The Italic and Babylonian lines are those of the apparent hours.
    hourLineTable(panelCheck("ck_babiloniche") == 1,
                  [&](double Hd, double xa, double ya) { return crossingsAt(Hd, Hd * pi / 180, xa, ya); });

    daZire& z = plot();
    // P at infinity has no mark.
    if (!squareStyle) skipStep([&] { z.Dati("P", fin(px * 10 / 9), -py, Palette16(12)); });
    palette(7);
    if (!squareStyle) skipStep([&] { z.xCircle(px, -py, L / 100, Palette16(12)); });
    palette(12);
    // A centre at infinity has no mark.
    if (eastWest || atPole) return;
    const double K = -cphi * cD;
    if (K != 0) {
        skipStep([&] {
            const double xC = cdiv(h * sD * cphi * L, K), yC = cdiv(-L * sphi, K);
            z.Dati("C", fin(xC * 10 / 9), -yC, Palette16(12));
        });
    }
    palette(7);
}
