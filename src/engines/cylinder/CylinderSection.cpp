// The horizontal cross-section of the cylinder drawn below the dial, with the
// listing of the construction data.
#include "engines/cylinder/Cylinder.h"
#include "engines/cylinder/CylinderInternal.h"

#include "persist/Dictionary.h"
#include "common/Colors.h"
#include "common/Numbers.h"

using namespace engine;
using namespace cylinder;

namespace {

// Five decimals cut towards minus infinity.
double cut5(double v) {
    return std::floor(fin(100000 * v)) / 100000;
}

void writeListing(const SectionGeometry& g, double arcNM) {
    DialState& d = dial();
    daZire& p = plot();
    auto line = [&](const char* text, const std::string& value = {}) {
        skipStep([&] { p.Dati(Traduci(text) + value); });
    };
    auto value = [](auto&& f) {
        std::string out;
        skipStep([&] { out = f(); });
        return out;
    };
    p.Dati("", 0.9, -0.5);
    line("O general origin of coordinates = G ");
    if (g.noonExists) {
        p.Dati("", 0.9, -0.3);
        line("T R I A N G L E ");
        p.ForeColor(Palette16(8));
        // At a pole the polar style stands upright, parallel to the
        // cylinder's axis: it never meets the wall.
        line("Style: hypotenuse ", d.atPole(&DialState::gLatD) ? Traduci("infinite") : value([&] {
            return LocaleNumber(cut5(std::fabs(d.gStyleHypotenuse)));
        }));
        p.ForeColor(Palette16(13));
        line("Perpendicular style", value([&] { return LocaleNumber(d.gStyle); }));
        p.ForeColor(Palette16(11));
        line("radius ", value([&] { return LocaleNumber(d.gRadius); }));
        line("N is a point of the generator on the noon line (cyan)");
        p.ForeColor(Palette16(8));
        line("C centre of the section: origin of coordinates ");
        p.ForeColor(Palette16(11));
        line("N Coordinates on the section ",
             value([&] { return LocaleNumber(cut5(g.tip.x)) + " " + LocaleNumber(cut5(g.noonY)); }));
        line("M(white) is the generator aligned with the center of the cylinder");
        line("Arc between the foot G e M ");
        line("Arc GM = r*d ", value([&] { return LocaleNumber(Round(d.gDeclRad * d.gRadius, 5)); }));
        line("Arc between the generators N and M ", value([&] { return LocaleNumber(Round(arcNM, 5)); }));
        line("G coincides with O ");
        for (const char* box : {"x1", "x2", "y1", "y2"}) {
            const std::string name = std::string(box) + "txt";
            line((std::string(box) + " ").c_str(),
                 value([&] { return LocaleNumber(Round(panelValue(name.c_str()), 5)); }));
        }
    }
    p.Dati("");
}

// The sector of the wall's declination, between the reference radius (north
// on a concave cylinder, south on a convex one) and the radius to G. Angles as
// the plot takes them: counterclockwise from +x, negative to draw the radius.
struct SectorArc {
    double start, end;
    int32_t fill;
};
SectorArc sectorArc(bool concave, double D, double pi) {
    if (concave) {
        if (D < 0) return {-pi / 2, D - pi / 2, Palette16(2)};
        if (D < pi / 2) return {D - pi / 2, -pi / 2, Colore(6)};
        return {D - 5 * pi / 2, -pi / 2, Colore(6)};
    }
    if (D > 0) return {D - 3 * pi / 2, -3 * pi / 2, Colore(6)};
    if (D < -pi / 2) return {-3 * pi / 2, D + pi / 2, Colore(6)};
    return {-3 * pi / 2, D - 3 * pi / 2, Colore(6)};
}

} // namespace

void DrawCylinderSection() {
    DialState& d = dial();
    const double R = d.gRadius, L = d.gStyle, D = d.gDeclRad, pi = d.gPi;
    const SectionGeometry g = sectionGeometry();
    double arcNM = 0;
    if (g.noonExists) {
        let(d.gScratchAngle, [&] { return std::atan(cdiv(g.tip.x, g.noonY)); });
        arcNM = -d.gCylSign * R * d.gScratchAngle;
        // Outside a column facing north the noon point lies on the north side,
        // while M (x = R D) is the south generator on the back: the angle from
        // the north-south line then measures to the north generator, half a
        // turn from M.
        if (!g.concave && !(std::fabs(d.gDecl) < 90)) arcNM -= Sgn(d.gDecl) * pi * R;
        d.gAuxX = g.noonY;
    }
    d.gConvexSign = R == L ? 1 : Sgn(R - L);

    // A section point, placed below the dial in plot coordinates.
    const double xC = -g.foot.x;
    auto px = [&](double X) { return X - g.foot.x; };
    auto py = [&](double Y) { return -(Y - R - 1.1); };
    daZire& p = plot();
    const double yC = py(0);

    skipStep([&] { p.xLine(xC, yC, px(g.foot.x), py(g.foot.y), Colore(8), 1, true, "radius"); });
    writeListing(g, arcNM);

    if (D != 0) {
        const SectorArc a = sectorArc(g.concave, D, pi);
        skipStep([&] { p.xCircle(xC, yC, R * 99 / 100, Colore(7), a.fill, 1, a.start, a.end, true, "Circle"); });
    }
    skipStep([&] { p.Dati("North", xC - 0.03, 1); });
    // The reference radius and "d" on the sector's bisector at half the radius.
    const double side = g.concave ? 1 : -1;
    skipStep([&] { p.xLine(xC, yC, xC, g.concave ? 1.1 : 2 * R + 1.1, Colore(6)); });
    skipStep([&] { p.Dati("d", xC + side * R / 2 * std::sin(D / 2), yC - side * R / 2 * std::cos(D / 2)); });
    skipStep([&] { p.xCircle(xC, yC, R, Colore(8)); });
    skipStep([&] { p.Dati(" C ", xC, yC); });
    skipStep([&] { p.xPset(px(g.foot.x), py(g.foot.y), Colore(12)); });
    if (g.noonExists)
        skipStep([&] { p.xLine(px(g.tip.x), py(g.tip.y), px(g.tip.x), py(g.noonY), Colore(11), 1, true, "PS"); });
    skipStep([&] { p.xLine(px(g.foot.x), py(g.foot.y), px(g.tip.x), py(g.tip.y), Colore(13)); });
    skipStep([&] { p.Dati(" G ", px(g.foot.x), py(g.foot.y)); });
}
