// The conical gnomon for Italic and Babylonian hours: the cone with its apex at
// the gnomon's tip, the polar style as axis and the latitude as half-angle,
// drawn as its trace on the wall with the generatrices that build it.
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Loop.h"
#include "engines/common/PlotSpan.h"
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "persist/Dictionary.h"
#include "plot/Plot.h"

using namespace overlay;

namespace {

// Minus the sine of the style's elevation above the plane; 0 where the style
// lies parallel to the plane.
double styleSine(double phi, double D, double i) {
    const DialState& d = dial();
    double A = std::sin(i) * std::sin(phi) - std::cos(i) * std::cos(phi) * std::cos(D);
    if ((std::abs(d.gDeclDeg) == 90 && i == 0) || (d.atPole(&DialState::gLatD) && i == 0) ||
        (std::abs(d.gDeclDeg) == 90 && phi == 0))
        A = 0;
    return A;
}

struct Pt {
    double x = 0, y = 0;
};

} // namespace

void DrawConicalGnomon() {
    abandonOnFailure([] {
        DialState& d = dial();
        const DialFrame f = DialFrame::read();
        const double phi = d.gLatRad, D = d.gDeclRad, i = d.gReclinationRad, L = d.gStyle, ds = d.gDeclSign;
        const double h = phi == 0 ? 1.0 : double(Sgn(phi));
        daZire& z = plot();
        double eps = 0;
        // At the pole the style lies along the wall and the cone's axis with
        // it: the trace is a parabola's limit, a line pair, its eccentricity
        // cos e / cos phi infinite (the stored pi leaves some 5e9 there).
        bool infiniteEps = false;

        if (d.gLat != 0) {
            const double A = styleSine(phi, D, i);
            infiniteEps = d.atPole(&DialState::gLat) && A == 0;
            double e = 0, K = 0, B = 0, C = 0, Dq = 0, s = 0, p = 0;
            let(e, [&] { return -ArcSin(A); });
            let(K, [&] {
                const double t = ctan(phi);
                return fin(std::sin(e) * std::sin(e) - t * t * std::cos(e) * std::cos(e));
            });
            let(B, [&] { return cdiv(-2 * L * ctan(e), K); });
            let(C, [&] { return cdiv(1, K); });
            let(Dq, [&] {
                const double q = cdiv(L, std::cos(e));
                return cdiv(fin(q * q), K);
            });
            d.gConeB = B;
            d.gConeC = C;
            d.gConeD = Dq;
            // A north wall turns the substyle, and the generatrices along it,
            // the way the declinations just below 180 do.
            let(s, [&] { return catan(cdiv(engine::declinationSine(D, d.gDeclDeg), ctan(phi))); });
            let(p, [&] { return fin(L * ctan(e)); });
            let(eps, [&] { return std::abs(cdiv(std::cos(e), std::cos(phi))); });
            d.gSubstyleAngle3 = s;

            // The conic's half-length along the substyle squared, B^2/4 - Dq,
            // and the frame's offset p from the foot. Where the style stands
            // far steeper than the cone is wide (a hair off the equator) that
            // difference of two huge numbers keeps none of its digits, nor
            // does cos e taken through the arcsine: the same from the style's
            // components along the wall, a^2 = (L tan phi / K)^2, with the
            // frame put at the foot and the centre at
            // L sin e cos e / (K cos^2 phi) along the substyle.
            double a2 = B * B / 4 - Dq, offset = p, half = B / 2;
            skipStep([&] {
                const double t = std::tan(phi), w = L * t / K;
                if (!(B * B / 4 > 1e6 * (w * w))) return;
                const double cp = std::cos(phi);
                const double ce = std::hypot(cp * std::sin(D), std::sin(phi) * std::cos(i) + cp * std::sin(i) * std::cos(D));
                const double se = -A, k = se * se - t * t * ce * ce;
                const double a = fin(L * t / k), c = fin(L * se * ce / (k * cp * cp));
                a2 = a * a, offset = 0, half = -c;
            });
            const double cs = std::cos(s), sn = std::sin(s);
            auto onWall = [&](double u, double v) {
                return Pt{fin(u * cs - (v - offset) * sn), fin(u * sn + (v - offset) * cs)};
            };
            auto line = [&](Pt a, Pt b, int32_t colour, const LayerArg& layer) {
                skipStep([&] { z.xLine(a.x, -a.y, b.x, -b.y, colour, 1, true, layer); });
            };

            // The two branches of the trace, v^2 + B v + C u^2 + Dq = 0, swept
            // across the substyle by u. The trace of a larger gnomon is the
            // default gnomon's scaled, so the band and the step scale with
            // it: the same points, scaled. Below the default gnomon the
            // written band and points stand, and each interval between two
            // points that may reach the frame is cut into as many as the
            // trace scaled down needs, so that no chord is coarser than at
            // the default gnomon scaled.
            const double scale = sizeScale(L);
            int parts = L < kDefaultGnomon ? int(std::min(std::ceil(kDefaultGnomon / L), 1e6)) : 1;
            // |u| of a point inside the frame is at most the largest |u| of its corners.
            double reach = 0;
            for (double cx : {f.x1, f.x2})
                for (double cy : {f.y1, f.y2}) reach = std::max(reach, std::abs(cx * cs + cy * sn));
            if (!std::isfinite(reach)) reach = 1;
            // Past this many points a branch would not fit an action's work:
            // the intervals across the frame then share them.
            constexpr double kFinePoints = 200000;
            if (parts > 1) parts = int(std::max(1.0, std::min(double(parts), kFinePoints / (std::min(reach, 1.0) / 0.001 + 2))));
            // The foot is not on the trace: each branch's first point joins nothing.
            Joiner join(f, 0.01, scale);
            double disc = 0;
            for (int branch = 1; branch <= 2; ++branch) {
                const int32_t colour = Colore(branch == 1 ? 11 : 7);
                const LayerArg layer(branch == 1 ? "stiloconico1" : "stiloconico2");
                // One step at u; onGrid: a point of the written grid, marked.
                auto trace = [&](double u, bool onGrid) {
                    // No point of the branch here, or one that cannot be
                    // placed: the branch breaks and goes on afresh after it.
                    Pt P;
                    if (!skipStep([&] { disc = fin(a2 - C * u * u); }) || !(disc > 0) || !skipStep([&] {
                            const double r = csqrt(disc);
                            P = onWall(u, branch == 1 ? -half + r : -half - r);
                        }))
                        return join.gap();
                    if (onGrid && (branch == 1 || u > -scale)) skipStep([&] { z.xPset(P.x, -P.y, colour); });
                    if (join.joins(P.x, P.y)) line(P, Pt{join.xp, join.yp}, colour, layer);
                    join.moveTo(P.x, P.y);
                };
                join.startLine();
                double uPrev = 0;
                forStep(-1, 1, 0.002, [&](double w) {
                    const double u = w * scale;
                    if (parts > 1 && w > -1 && !(uPrev < -reach && u < -reach) && !(uPrev > reach && u > reach))
                        for (int j = 1; j < parts; ++j) trace(uPrev + (u - uPrev) * j / parts, false);
                    trace(u, true);
                    uPrev = u;
                });
            }

            let(d.gCentreX, [&] { return fin(-L * ctan(D)); });
            let(d.gCentreY, [&] { return cdiv(L * ctan(phi), std::cos(D)); });
            const Pt centre{d.gCentreX, d.gCentreY};
            const Pt tip{ds * L * cs, ds * L * sn};
            const Pt hTip{h * tip.x, h * tip.y};
            const bool parallel = std::abs(d.gDeclDeg) == 90;

            // The style laid flat onto the wall.
            if (parallel) {
                Pt end{ds, 0};
                let(end.y, [&] { return tip.y + cdiv(tip.x - ds, ctan(s)); });
                line(hTip, end, Colore(9), "polar");
            } else {
                line(hTip, centre, Colore(9), "polar");
                line(hTip, Pt{centre.x, 0}, Colore(2), "genoriz");
            }
            skipStep([&] { z.xPset(0, 0, Colore(15)); });

            // Vertices of the trace on the substyle.
            Pt v1{}, v2{};
            skipStep([&] { v1 = onWall(0, -half - csqrt(fin(a2))); });
            skipStep([&] { v2 = onWall(0, -half + csqrt(fin(a2))); });

            // Generatrices in the plane of the substyle.
            bool secondDrawn = false;
            if (eps < 1) line(hTip, v1, Colore(10), "generatrice1");
            if (std::abs(d.gDeclDeg) < 90) {
                Pt top{0, f.y1};
                if (d.gDeclDeg == 0 && std::abs(d.gLatD) < 45) {
                    // Facing due south below 45 degrees the first generatrix
                    // is the gnomon itself: V1 is the foot and T'V1 the line
                    // y = 0, which meets the top edge nowhere (or the foot is
                    // on it). The walls beside it meet it ever farther out
                    // along y = 0: beyond T' above the foot, back through the
                    // foot below it.
                    const double far = engine::BeyondDrawing();
                    top = {f.y1 > 0 ? far : f.y1 < 0 ? -far : 0.0, 0};
                } else {
                    let(top.x, [&] { return tip.x + cdiv((f.y1 - tip.y) * (v1.x - tip.x), v1.y - tip.y); });
                }
                line(tip, top, Colore(10), "generatrice1");
            }
            if (d.gDeclDeg > 90 || d.gDeclDeg < -90) {
                skipStep([&] { z.xLine(tip.x, -tip.y, v1.x, -v1.y, Colore(10)); });
                const double edge = d.gDeclDeg > 90 ? f.x2 : f.x1;
                Pt side{edge, 0};
                let(side.y, [&] { return tip.y + cdiv((edge - tip.x) * (v2.y - tip.y), v2.x - tip.x); });
                line(tip, side, Colore(12), "generatrice2");
                secondDrawn = true;
            }
            if (d.gDeclDeg == 0 && std::abs(d.gLatD) >= 45) {
                // Facing due south at 45 degrees and above the second
                // generatrix is the gnomon: V2 is the foot and T'V2 the line
                // y = 0. A top edge below the foot meets it nowhere; the walls
                // beside it meet it ever farther out, back through the foot.
                // On or below the top edge the foot stays.
                v2 = {f.y1 < 0 ? -engine::BeyondDrawing() : 0.0, 0};
            } else if (v2.y > f.y1) {
                let(v2.x, [&] { return tip.x + cdiv((f.y1 - tip.y) * (v2.x - tip.x), v2.y - tip.y); });
                v2.y = f.y1;
            }
            if (!secondDrawn) line(hTip, v2, Colore(12), "generator");
        }

        z.ForeColor(0xFFFF);
        skipStep([&] { z.Dati("", 0, 0.5); });
        skipStep([&] { z.Dati("ecc. " + (infiniteEps ? Traduci("infinite") : LocaleNumber(Round(eps, 4)))); });
    });
    ReadDialGeometry();
}

void ReadDialGeometry() {
    DialState& d = dial();
    d.gCylSign = d.gDeclRad == 0 ? 1.0 : double(Sgn(d.gDeclRad));
    abandonOnFailure([&] {
        d.gPi = 3.141592654;
        const double pi = d.gPi;
        let(d.gLatD, [] { return panelValue("txtLAT"); });
        d.gLat = d.gLatD;
        d.gLatRad = d.latitudeRad(&DialState::gLatD);
        let(d.gLonDeg, [] { return panelValue("txtLON"); });
        d.gLonAbs = std::abs(d.gLonDeg);
        let(d.gLonCorrection, [] { return fin(longitudeCorrection()); });
        let(d.gDecl, [] { return engine::panelDeclination(); });
        d.gDeclDeg = d.gDecl;
        d.gDeclRad = d.gDecl * pi / 180 * d.gHemisphere;

        const double phi = d.gLatRad, D = d.gDeclRad, i = d.gReclinationRad, L = d.gStyle;
        const double A = styleSine(phi, D, i);
        let(d.gStyleElevation, [&] { return -ArcSin(A); });
        double xc = 0, yc = 0;
        if (A != 0) {
            let(xc, [&] { return cdiv(d.gHemisphere * L * std::cos(phi) * std::sin(D), A); });
            let(yc, [&] {
                return cdiv(-d.gHemisphere * L *
                                (std::sin(phi) * std::cos(i) + std::cos(phi) * std::sin(i) * std::cos(D)),
                            A);
            });
        }
        if (phi == 0 && i == 0) {
            d.gSubstyleAngle = engine::equatorSubstyleAngle(d.gDeclDeg, A, xc, pi);
        } else {
            let(d.gSubstyleAngle, [&] {
                return catan(cdiv(std::sin(D), ctan(phi) * std::cos(i) + std::cos(D) * std::sin(i)));
            });
            if (A != 0 && yc < 0) {
                if (xc <= 0)
                    d.gSubstyleAngle += pi;
                else
                    d.gSubstyleAngle -= pi;
            }
        }
        const double sa = d.gSubstyleAngle;
        if (std::abs(sa) > pi) d.gSubstyleAngle = -Sgn(sa) * std::abs(2 * pi - std::abs(sa));
        d.gSubstyleAngle3 = d.gSubstyleAngle;
    });
}
