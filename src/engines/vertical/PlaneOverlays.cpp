// The four overlays that the vertical and the flat dials share: almucantars,
// azimuth lines, the Asr line and the Qibla line. Each works on a plane of any
// declination and reclination (the reclination only under the flat dial type).
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Loop.h"
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "plot/Plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace overlay;

namespace {

using engine::kSolstice;

bool flatDialChosen() {
    return dialTypeChosen("mnuUni");
}

double signOrOne(double v) {
    return v == 0 ? 1.0 : double(Sgn(v));
}

} // namespace

void Almucantars() {
    abandonOnFailure([] {
        DialState& d = dial();
        const DialFrame f = DialFrame::read();
        let(d.gLat, [] { return panelValue("txtLAT"); });
        let(d.gLatRad, [&] { return d.latitudeRad(&DialState::gLat); });
        let(d.gStyle, [] { return panelValue("TxtStilo"); });
        let(d.gDeclRad, [] { return engine::panelDeclination() * dial().gPi / 180; });
        const double pi = d.gPi;
        double i = 0;
        const bool flat = flatDialChosen();
        if (flat) let(i, [&] { return fin(pi * d.gReclination / 180); });
        d.gReclinationRad = i;
        const bool horizontal = std::abs(d.gReclination) == 90;
        if (horizontal) {
            d.gDeclRad = 0;
            d.gHorizontalPlane = 1;
        }
        const double z = pi / 2 - i;
        d.gPointZ = z;
        const double L = d.gStyle;
        double yh = 0;
        let(yh, [&] { return fin(L * ctan(i)); });
        const PlaneLit lit = PlaneLit::ofPlane(flat ? d.gReclination : 0, yh);
        double def = 0;
        let(def, [] { return panelValue("txt_Definition"); });
        const double step = 0.005 * def;

        const double phi = d.gLatRad;
        const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        const PlaneShadowPoint sp(phi, d.gDeclRad, z, L);
        const int32_t colour = Colore(7);
        const LayerArg layer("almucantarat");
        Joiner join(f, 0.01, sizeScale(L));
        double x = 0, y = 0, den = 0, t = 0, H = 0;
        for (double side : {-1.0, 1.0}) {
            forStep(10, 90 - d.gLat + kSolstice, 10, [&](double hDeg) {
                const double sinH = std::sin(hDeg * pi / 180);
                // Each altitude's curve starts afresh (the zenith's lone
                // point of 90 degrees included).
                join.startLine();
                forStep(-kSolstice, kSolstice, step, [&](double declDeg) {
                    const double decl = declDeg * pi / 180;
                    // No sun of this declination reaches the altitude, or it
                    // has no shadow on the face: the curve breaks here.
                    if (!skipStep([&] { t = cdiv(sinH - sinPhi * std::sin(decl), cosPhi * std::cos(decl)); }) ||
                        std::abs(t) > 1)
                        return join.gap();
                    let(H, [&] { return side * ArcCos(t); });
                    if (!sp.place(H, std::tan(decl), x, y, den) || !lit(y, den)) return join.gap();
                    if (join.joins(x, y)) skipStep([&] { plot().xLine(x, -y, join.xp, -join.yp, colour, 1, true, layer); });
                    join.moveTo(x, y);
                });
            });
        }
    });
}

namespace {

// The part of the line p + t (dx, dy), t from 0 to tEnd (infinite for a ray),
// that lies in the frame and on the lit side of the horizon line (y <= yh, or
// y >= yh on a plane reclined beyond 90 degrees), as the interval [t0, t1];
// false when that part is empty or a single point. A cut end lies on the
// frame's edge; a line running along an edge is outside, as a point on an
// edge is.
bool clipToDrawable(const DialFrame& f, const PlaneLit& lit, double px, double py, double dx, double dy,
                    double tEnd, double& t0, double& t1) {
    t0 = 0, t1 = tEnd;
    // One bound at a time: the line stays where q + t d >= 0 (> 0 for an
    // edge of the frame that the line runs along).
    auto keep = [&](double d, double q, bool edge) {
        if (d == 0) return edge ? q > 0 : q >= 0;
        const double t = -q / d;
        if (d > 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!keep(dx, px - f.x1, true) || !keep(-dx, f.x2 - px, true) || !keep(dy, py - f.y2, true) ||
        !keep(-dy, f.y1 - py, true))
        return false;
    if (!lit.horizontal) {
        const bool ok = lit.downSlope ? keep(dy, py - lit.limit, false) : keep(-dy, lit.limit - py, false);
        if (!ok) return false;
    }
    return t0 < t1 && std::isfinite(t1);
}

} // namespace

void AzimuthLines() {
    abandonOnFailure([] {
        DialState& d = dial();
        const double pi = d.gPi;
        let(d.gLat, [] { return panelValue("txtLAT"); });
        let(d.gLatRad, [&] { return d.latitudeRad(&DialState::gLat); });
        const DialFrame f = DialFrame::read();
        let(d.gDecl, [] { return engine::panelDeclination(); });
        d.gDeclDeg = d.gDecl;
        d.gDeclRad = d.gDecl * pi / 180;
        let(d.gStyle, [] { return panelValue("TxtStilo"); });
        double i = 0;
        const bool flat = flatDialChosen();
        if (flat) let(i, [&] { return fin(pi * d.gReclination / 180); });
        d.gReclinationRad = i;
        const double L = d.gStyle;
        double yh = 0;
        let(yh, [&] { return fin(L * ctan(i)); });
        const double z = pi / 2 - i;
        const PlaneLit lit = PlaneLit::ofPlane(flat ? d.gReclination : 0, yh);

        const double phi = d.gLatRad;
        const double sinPhi = std::sin(phi), tanPhi = std::tan(phi);
        const PlaneShadowPoint sp(phi, d.gDeclRad, z, L);
        const int32_t colour = Colore(6);
        const LayerArg layer("azimut");
        // Draws the drawable part of p + t (dx, dy), 0 <= t <= tEnd, where
        // (ex, ey) is the point at tEnd; an end that needs no cut is drawn
        // exactly as computed.
        auto drawPart = [&](double px, double py, double dx, double dy, double tEnd, double ex, double ey) {
            double t0 = 0, t1 = 0;
            if (!clipToDrawable(f, lit, px, py, dx, dy, tEnd, t0, t1)) return;
            skipStep([&] {
                const double ax = t0 == 0 ? px : fin(px + t0 * dx), ay = t0 == 0 ? py : fin(py + t0 * dy);
                const double bx = t1 == tEnd ? ex : fin(px + t1 * dx),
                             by = t1 == tEnd ? ey : fin(py + t1 * dy);
                plot().xLine(ax, -ay, bx, -by, colour, 1, true, layer);
            });
        };
        const double inf = std::numeric_limits<double>::infinity();
        double xp = 0, yp = 0, x = 0, y = 0, den = 0, w = 0, s = 0, H = 0;
        forStep(-90, 90, 15, [&](double aDeg) {
            let(w, [&] { return catan(ctan(aDeg * pi / 180) * sinPhi); });
            if (mainForm().chk("ckAz").Value() != 1) return;
            // On the equator sin w / tan(phi) tends to tan A: sin H = -tan A tan(delta).
            double tanA = 0;
            if (phi == 0) let(tanA, [&] { return ctan(aDeg * pi / 180); });
            bool first = true, frontP = false;
            forStep(-kSolstice, kSolstice, 0.05, [&](double declDeg) {
                const double decl = declDeg * pi / 180;
                if (phi == 0)
                    let(s, [&] { return fin(tanA * std::tan(decl)); });
                else
                    let(s, [&] { return cdiv(std::sin(w) * std::tan(decl), tanPhi); });
                if (std::abs(s) > 1) return;
                let(H, [&] { return w - ArcSin(s); });
                double nx = 0, ny = 0;
                sp.project(H, std::tan(decl), nx, ny, den);
                // A sun in the plane, or a shadow beyond the number range,
                // places no point: the previous one stays.
                if (!skipStep([&] {
                        const double xn = cdiv(L * nx, den), yn = cdiv(L * ny, den);
                        x = xn, y = yn;
                    }))
                    return;
                const bool front = den > 0;
                // An azimuth line is straight. Between two steps the shadow
                // runs along the segment joining them, unless the sun crossed
                // the plane (den changed sign): then it ran out to infinity
                // beyond each end. Only the part inside the frame and on the
                // lit side of the horizon is drawn.
                if (!first) {
                    if (front == frontP) {
                        drawPart(x, y, xp - x, yp - y, 1, xp, yp);
                    } else {
                        drawPart(x, y, x - xp, y - yp, inf, 0, 0);
                        drawPart(xp, yp, xp - x, yp - y, inf, 0, 0);
                    }
                }
                xp = x;
                yp = y;
                frontP = front;
                first = false;
            });
        });
    });
}

void AsrLine() {
    abandonOnFailure([] {
        DialState& d = dial();
        const double pi = d.gPi;
        const DialFrame f = DialFrame::read();
        const double phi = d.gLatRad;
        const double sg = signOrOne(phi);
        let(d.gDeclRad, [] { return engine::panelDeclination() * dial().gPi / 180; });
        const bool vertical = dialTypeChosen("mnuVertSph");
        double i = d.gReclinationRad;
        if (vertical) i = d.gReclinationRad = 0;
        let(d.gStyleLen, [] { return panelValue("TxtStilo"); });
        const double L = d.gStyleLen;
        // The gnomon's tip in plane coordinates (origin at the foot).
        d.gPointX = 0;
        d.gPointY = 0;
        d.gPointZ = L;
        let(d.gHorizonY, [&] { return cdiv(L * std::sin(i), std::cos(i)); });
        if (mainForm().chk("ckAsr").Value() != 1) return;

        const double z = pi / 2 - i;
        const PlaneLit lit = PlaneLit::ofPlane(vertical ? 0 : d.gReclination, d.gHorizonY);
        const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        const PlaneShadowPoint sp(phi, d.gDeclRad, z, d.gStyle);
        const int32_t colour = RGB(0, 193, 97);
        const LayerArg layer("Asr");
        Joiner join(f, 0.01, gnomonScale());
        double x = 0, y = 0, den = 0, hA = 0, c = 0, H = 0;
        forStep(-kSolstice, kSolstice, 0.05, [&](double declDeg) {
            const double decl = declDeg * pi / 180;
            // The Asr shadow is the stick's length plus its noon shadow; the
            // noon shadow's length is |tan(phi - delta)| on either side of the zenith.
            // A step with no such sun, or none that casts a shadow on the
            // face, breaks the line.
            if (!skipStep([&] {
                    hA = catan(cdiv(1, 1 + std::abs(ctan(phi - decl))));
                    c = cdiv(std::sin(hA) - sinPhi * std::sin(decl), cosPhi * std::cos(decl));
                }) ||
                std::abs(c) > 1)
                return join.gap();
            let(H, [&] { return sg * ArcCos(c); });
            const bool placed = sp.place(H, std::tan(decl), x, y, den);
            if (placed && lit(y, den)) {
                if (join.joins(x, y)) skipStep([&] { plot().xLine(x, -y, join.xp, -join.yp, colour, 1, true, layer); });
                join.moveTo(x, y);
            } else {
                join.gap();
            }
            if (z == 0) skipStep([&] { plot().xPset(sg * x, -sg * y, RGB(78, 203, 174)); });
        });
    });
}

void DrawQiblaLine() {
    abandonOnFailure([] {
        DialState& d = dial();
        const double pi = d.gPi;
        let(d.gLat, [] { return panelValue("txtLAT"); });
        let(d.gLatRad, [&] { return d.latitudeRad(&DialState::gLat); });
        const double phi = d.gLatRad;
        const double sg = signOrOne(phi);
        const DialFrame f = DialFrame::read();

        daZire& zire = plot();
        zire.Dati("");
        zire.Dati("", -zire.ShiftX(), 0.75);
        zire.Dati(mainForm().txt("txtLocation").Text());

        let(d.gStyle, [] { return panelValue("TxtStilo"); });
        double latK = 0, lonK = 0, lon = 0;
        let(latK, [] { return panelValue("txtQlat"); });
        let(lonK, [] { return panelValue("txtQlon"); });
        let(lon, [] { return panelValue("txtLON"); });
        double i = 0;
        const bool flat = flatDialChosen();
        if (flat) let(i, [&] { return fin(pi * d.gReclination / 180); });
        d.gReclinationRad = i;
        const double z = pi / 2 - i;
        d.gPointZ = z;

        // Tangent of the location's azimuth from the south, west positive.
        const double dL = (lonK - lon) * pi / 180;
        double tq = 0, w = 0;
        let(tq, [&] {
            return cdiv(std::sin(dL), std::sin(phi) * std::cos(dL) - std::cos(phi) * ctan(latK * pi / 180));
        });
        let(w, [&] { return catan(tq * std::sin(phi)); });
        if (mainForm().chk("CkQibla").Value() != 1) return;

        const PlaneLit lit = PlaneLit::ofPlane(flat ? d.gReclination : 0, d.gHorizonY);
        const double tanPhi = std::tan(phi);
        const PlaneShadowPoint sp(phi, d.gDeclRad, z, d.gStyle);
        const int32_t colour = Palette16(10);
        const LayerArg layer("Quibla");
        Joiner join(f, 0.01, gnomonScale());
        double x = 0, y = 0, den = 0, s = 0, H = 0;
        forStep(-kSolstice, kSolstice, 0.005, [&](double declDeg) {
            const double tanDecl = std::tan(declDeg * pi / 180);
            // On the equator the general form tends to tq * tan(delta).
            if (phi == 0)
                s = tq * tanDecl;
            else if (!skipStep([&] { s = cdiv(std::sin(w) * tanDecl, tanPhi); }))
                return join.gap();
            if (std::abs(s) > 1) return join.gap();
            let(H, [&] { return sg * (w - ArcSin(s)); });
            // A sun in the plane casts no point, nor one below the horizon.
            if (!sp.place(H, tanDecl, x, y, den) || !lit.aboveHorizon(y)) return join.gap();
            if (join.joins(x, y)) skipStep([&] { plot().xLine(x, -y, join.xp, -join.yp, colour, 1, true, layer); });
            join.moveTo(x, y);
        });
    });
}
