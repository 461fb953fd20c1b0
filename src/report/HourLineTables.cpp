// Frame crossings of the Italic and Babylonian hour lines of a vertical dial.
// Each line passes through the point where the equinoctial line meets the
// ordinary hour line of the same moment at the equinox, and touches the
// conic traced on the day the sun's parallel just touches the horizon
// (declination 90 degrees less the latitude).
#include "report/Report.h"
#include "report/ReportText.h"


#include <cmath>
#include <optional>

using namespace report;

namespace {

std::string coordText(double v) { return PictureNumber(v, 1, 3); }

// Of the two slopes m (dV/dU) of the lines through (U0, 0), the one whose line
// passes nearest the point (U, V); with a point at infinity, the one most
// nearly parallel to the direction (dU, dV).
bool nearer(double m1, double m2, double U0, double U, double V) {
    auto gap = [&](double m) { return std::abs(V - m * (U - U0)) / std::sqrt(1 + m * m); };
    return gap(m1) <= gap(m2);
}
bool moreParallel(double m1, double m2, double dU, double dV) {
    auto skew = [&](double m) { return std::abs(dV - m * dU) / std::sqrt(1 + m * m); };
    return skew(m1) <= skew(m2);
}

} // namespace

void report::hourLineTable(bool babylonian, const HourLineCrossings& hourLine) {
    DialState& d = dial();
    const double pi = d.gPi;
    double n = 0;
    let(n, [] { return panelValue("TxtHour"); });
    const engine::DialFrame frame = engine::DialFrame::read();
    const double x1 = frame.x1, y1 = frame.y1, x2 = frame.x2, y2 = frame.y2;
    const double L = d.gStyle, phi = d.gLatRad, e = d.gStyleElevation2, sa = d.gSubstyleAngle2;
    const double hs = d.gSubstyleHourAngle;

    let(d.gPointY, [&] { return fin(L * ctan(e)); });
    const double k = d.gPointY;
    let(d.gCounter, [&] {
        const double te = ctan(phi);
        return fin(std::sin(e) * std::sin(e) - te * te * std::cos(e) * std::cos(e));
    });
    const double E = d.gCounter;
    let(d.gConeB, [&] { return cdiv(-2 * L * ctan(e), E); });
    let(d.gConeC, [&] { return cdiv(1, E); });
    let(d.gConeD, [&] {
        const double r = cdiv(L, std::cos(e));
        return cdiv(fin(r * r), E);
    });
    const double B = d.gConeB, C = d.gConeC, Dk = d.gConeD;
    const double cs = std::cos(sa), ss = std::sin(sa);

    line(babylonian ? "Babylonic Hour  Ora Babilonica  Heure Babylonique Babylonische Stunden "
                    : "Italic Hour  Ora Italica  Heure Italique Italinische Stunden ");

    // The point where a row's line touches the conic is the shadow of the sun
    // on that day at the hour of the row's label.
    const engine::PlaneShadowPoint touch(phi, d.gDeclRad, pi / 2, L);
    double tanTouch = 0;
    let(tanTouch, [&] { return cdiv(1, ctan(phi)); });

    // Just off the equator the conic the lines touch shrinks to the centre
    // and, on a wall near due south or north, the equinoctial line runs off
    // to infinity: the tangent's quadratic then keeps little more than its
    // rounding (cells go wrong from about a tenth of a degree down, on such
    // a wall nearly all of them below a thousandth). Below a degree each line
    // is drawn instead through the shadows of two suns on its circle of the
    // sky: the equinox's sun at the row's hour angle and the sun on the
    // touching day at the touching hour. The circle is the horizon turned
    // about the pole by the hours since sunset or sunrise, so both shadows
    // lie on the line at every latitude. From a degree up the quadratic keeps
    // its digits and stays.
    const bool throughShadows = d.gLatD != 0 && std::abs(d.gLatD) < 1;
    const double step = 15 / n;
    const double start = babylonian ? -(90 - step) : -90, end = babylonian ? 90 : 90 - step;

    double U0 = 0, W = 0, m = 0, mU0 = 0, yX = 0, xY = 0, tx = 0, ty = 0, den = 0;
    // The slope of the row's line through the hour line's foot U0 on the
    // equinoctial line, touching the conic.
    auto hourLineSlope = [&](double H, double Ht) {
        let(U0, [&] { return fin(cdiv(L, std::cos(e)) * ctan(H * pi / 180 - hs)); });
        let(W, [&] { return fin(C * C * B * B * U0 * U0 + C * Dk * B * B - 4 * C * Dk * Dk - 4 * C * C * Dk * U0 * U0); });
        skipStep([&] {
            const double q = csqrt(W);
            const double dn = fin(B * B - 4 * Dk - 4 * C * U0 * U0);
            const double mMinus = cdiv(-2 * C * B * U0 - 2 * q, dn);
            const double mPlus = cdiv(-2 * C * B * U0 + 2 * q, dn);
            // The touching point, in the equinoctial frame of the wall.
            touch.place(Ht, tanTouch, tx, ty, den);
            bool takeMinus;
            if (den != 0) {
                const double U = tx * cs + ty * ss, V = k - tx * ss + ty * cs;
                takeMinus = nearer(mMinus, mPlus, U0, U, V);
            } else {
                // The sun lies in the wall: the shadow escapes along the
                // sun's direction projected on the wall.
                double nx = 0, ny = 0;
                touch.project(Ht, tanTouch, nx, ny, den);
                takeMinus = moreParallel(mMinus, mPlus, nx * cs + ny * ss, -nx * ss + ny * cs);
            }
            m = takeMinus ? mMinus : mPlus;
            // The sign in front of the root, as the table's rule names it.
            d.gAuxB = (takeMinus ? 1 : -1) * (babylonian ? -1 : 1);
        });
    };

    Table tb;
    tb.plain("h            x1          y         y1           x ");
    for (int pass = 0; pass < 2; ++pass) {
        const double X = pass == 0 ? x1 : x2, Y = pass == 0 ? y1 : y2;
        if (pass == 1) tb.plain("h            x2          y         y2           x ");
        double j = 0;
        d.gAuxCoord = Y;
        sweep(d.gConicC, start, end, step, [&](double H) {
            if (babylonian) ++j;
            const double label = babylonian ? j / n : 12 + j / n;
            d.gAuxB = std::abs(H * pi / 180 - hs) > pi / 2 ? -1 : 1;
            const double Ht = (label - 12) * 15 * pi / 180;
            // The row: where the line crosses the vertical edge x = X and the
            // level edge y = Y, "none" where it meets one nowhere.
            auto writeRow = [&](std::optional<double> yAtX, std::optional<double> xAtY) {
                tb.row();
                tb.field("", PictureNumber(label, 2, 2));
                tb.field("  ", coordText(X));
                tb.field("  ", yAtX ? coordText(*yAtX) : tr("none"));
                tb.field("  ", coordText(Y));
                tb.field("  ", xAtY ? coordText(*xAtY) : tr("none"));
                if (!babylonian) ++j;
            };
            if (d.gLatD == 0) {
                // The conic the lines touch is the centre alone, which every
                // hour line passes through: the row's line is the ordinary
                // hour line of H (the tangent's formula is 0 over 0 there).
                const EdgeCrossings cr = hourLine(H, X, Y);
                writeRow(cr.y, cr.x);
                return;
            }
            const bool alongEquinoctial = parallelToEquinoctial(H);
            if (throughShadows) {
                // The two shadows as fractions (L nx : L ny : den), the line
                // a x + b y + c L = 0 through them their cross product. An
                // hour line parallel to the equinoctial line meets it at
                // infinity, along the equinoctial line's own direction.
                double a = 0, b = 0, c = 0;
                skipStep([&] {
                    double p1[3] = {cs, ss, 0}, p2[3] = {0, 0, 0};
                    touch.project(Ht, tanTouch, p2[0], p2[1], p2[2]);
                    if (!alongEquinoctial) touch.project(H * pi / 180, 0, p1[0], p1[1], p1[2]);
                    a = p1[1] * p2[2] - p1[2] * p2[1];
                    b = p1[2] * p2[0] - p1[0] * p2[2];
                    c = p1[0] * p2[1] - p1[1] * p2[0];
                });
                let(yX, [&] { return cdiv(-(a * X + c * L), b); });
                let(xY, [&] { return cdiv(-(b * Y + c * L), a); });
                writeRow(b == 0 ? std::nullopt : std::optional(yX), a == 0 ? std::nullopt : std::optional(xY));
                return;
            }
            if (alongEquinoctial) {
                // The hour line meets the equinoctial line at infinity: the
                // line is the conic's tangent parallel to the equinoctial
                // line, V = v with v^2 + B v + Dk = 0 (where the slope's
                // formula tends to), the root nearer the touching point.
                skipStep([&] {
                    const double q = csqrt(fin(B * B - 4 * Dk));
                    const double vMinus = (-B - q) / 2, vPlus = (-B + q) / 2;
                    double v = vMinus;
                    touch.place(Ht, tanTouch, tx, ty, den);
                    if (den != 0) {
                        const double V = k - tx * ss + ty * cs;
                        if (std::abs(V - vPlus) < std::abs(V - vMinus)) v = vPlus;
                    }
                    m = 0;
                    mU0 = -v;
                });
            } else {
                hourLineSlope(H, Ht);
                mU0 = m * U0;
            }
            let(yX, [&] { return cdiv(X * (m * cs + ss) - (mU0 + k), cs - m * ss); });
            let(xY, [&] { return cdiv(Y * (cs - m * ss) + (mU0 + k), m * cs + ss); });
            // At latitude 45 the parallel that touches the horizon passes
            // through the zenith, so the lines of the sun at the east and west
            // points (H of a right angle) are the prime vertical's trace: a
            // vertical line, parallel to the wall when it faces due south or
            // north. The stored pi leaves huge numbers there.
            const bool primeVertical = d.gLatD == 45 && std::abs(H) == 90;
            const bool wallParallel = primeVertical && (d.gDeclDeg == 0 || std::abs(d.gDeclDeg) == 180);
            // A line parallel to an edge meets it nowhere (rather than
            // repeating the row before).
            const bool vertical = cs - m * ss == 0;
            const bool horizontal = m * cs + ss == 0;
            // At the pole the parallel that touches the horizon is the
            // horizon itself, which is the equinoctial line: every line is
            // that level line, and meets a level edge nowhere.
            const bool atPole = d.gLatD == 90;
            writeRow(primeVertical || vertical ? std::nullopt : std::optional(yX),
                     wallParallel || horizontal || atPole ? std::nullopt : std::optional(xY));
        });
    }
    tb.write();
    d.gCounter = 0;
}
