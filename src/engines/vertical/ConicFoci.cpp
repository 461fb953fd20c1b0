// The foci of the solstice conic: the wall's section of the cone of the sun's
// rays at the solstices, whose axis is the polar style.
#include "common/Angles.h"
#include "common/Colors.h"
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "plot/Plot.h"

using namespace overlay;

// Coordinates in the listing are cut (not rounded) to five decimals.
void DrawSolsticeConicFoci() {
    abandonOnFailure([] {
        DialState& d = dial();
        const double pi = d.gPi;
        const DialFrame f = DialFrame::read();
        const double phi = d.gLatRad, D = d.gDeclRad, i = d.gReclinationRad, L = d.gStyle;

        // On the equator tan(phi) is 0 and the angle is that of the latitudes
        // a hair north: a quarter turn towards the side sin D gives, the noon
        // line facing due south or north (where the stored pi's sine of 180
        // degrees is not 0).
        double s = 0;
        const double sD = facesMeridian(d.gDeclDeg) ? 0 : std::sin(D);
        if (phi == 0)
            s = Atan2(sD, 0);
        else
            let(s, [&] { return Atan2(std::sin(D), ctan(phi)); });

        double A = std::sin(i) * std::sin(phi) - std::cos(i) * std::cos(phi) * std::cos(D);
        if ((std::abs(d.gDeclDeg) == 90 && i == 0) || (d.atPole(&DialState::gLatD) && i == 0) ||
            (std::abs(d.gDeclDeg) == 90 && phi == 0))
            A = 0;
        let(d.gStyleElevation, [&] { return -ArcSin(A); });
        const double e = d.gStyleElevation;
        double p = 0;
        let(p, [&] { return fin(L * ctan(e)); });

        double k = 0;
        let(k, [&] {
            const double t = ctan(kSolstice * pi / 180);
            return cdiv(1, t * t);
        });
        d.gConstK = k;
        let(d.gConicE, [&] { return fin(std::sin(e) * std::sin(e) - k * std::cos(e) * std::cos(e)); });
        const double E = d.gConicE;
        let(d.gConicC, [&] {
            const double q = cdiv(L, std::cos(e));
            return cdiv(fin(q * q), E);
        });
        const double C = d.gConicC;
        double B = 0, c = 0;
        let(B, [&] { return cdiv(-2 * L * ctan(e), E); });
        let(c, [&] { return csqrt(fin((B * B - 4 * C) * (1 - E))) / 2; });

        // A point (u, v) of the conic's frame, v along the substyle.
        auto onWall = [&](double u, double v, double& X, double& Y) {
            X = fin(u * std::cos(s) - (v - p) * std::sin(s));
            Y = fin(u * std::sin(s) + (v - p) * std::cos(s));
        };
        double f1x = 0, f1y = 0, f2x = 0, f2y = 0;
        skipStep([&] { onWall(0, c - B / 2, f1x, f1y); });
        skipStep([&] { onWall(0, -c - B / 2, f2x, f2y); });

        daZire& z = plot();
        if (f.contains(f1x, f1y)) skipStep([&] { z.xCircle(f1x, -f1y, 0.001, Colore(7)); });
        if (f.contains(f2x, f2y)) skipStep([&] { z.xCircle(f2x, -f2y, 0.001, Colore(7)); });
        skipStep([&] { z.Dati("F1", f1x, -f1y); });
        skipStep([&] { z.Dati("F2", f2x, -f2y); });
        skipStep([&] { z.Dati("F1", -0.979, -0.8); });
        skipStep([&] { z.Dati(" " + F5(f1x) + "  " + F5(f1y)); });
        skipStep([&] { z.Dati("F2"); });
        skipStep([&] { z.Dati(" " + F5(f2x) + "  " + F5(f2y)); });
    });
}
