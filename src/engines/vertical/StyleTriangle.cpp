// The style triangle of the vertical dial laid flat on the wall: the foot F,
// the centre C where the polar style meets the wall, and the gnomon's tip P
// turned down about the substyle.
#include "common/Colors.h"
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "plot/Plot.h"

using namespace overlay;

void DrawStyleTriangle() {
    abandonOnFailure([] {
        DialState& d = dial();
        const double pi = d.gPi;
        const DialFrame f = DialFrame::read();
        const double phi = d.gLatRad, D = d.gDeclRad, L = d.gStyle, ds = d.gDeclSign;
        // This is the vertical dial's own figure: the wall is vertical whatever
        // reclination an earlier flat or mirror Run left behind.
        const double cosI = 1;

        double a = 0, b = 0, c = 0;
        a = -std::cos(phi) * std::cos(D);
        let(b, [&] { return cdiv(L * std::cos(phi) * std::sin(D), a); });
        let(c, [&] { return cdiv(-L * std::sin(phi) * cosI, a); });

        double s = 0;
        if (phi == 0) {
            s = ds * pi / 2;
        } else {
            let(s, [&] { return catan(cdiv(std::sin(D), ctan(phi))); });
            if (c < 0) {
                if (b <= 0)
                    s = s + pi;
                else
                    s = s - pi;
            }
        }
        if (std::abs(s) > pi) s = -Sgn(s) * std::abs(2 * pi - std::abs(s));

        double px = 0, py = 0;
        let(px, [&] { return -L * std::cos(s) * ds * Sgn(phi); });
        let(py, [&] { return -L * std::sin(s) * ds; });

        daZire& z = plot();
        if (f.contains(b, c)) skipStep([&] { z.xCircle(b, -c, 0.005, Palette16(12)); });
        skipStep([&] { z.xCircle(px, -py, 0.005, Palette16(12)); });
        skipStep([&] { z.xLine(px, -py, 0, 0, Palette16(13), 1, true, "ortostilo"); });

        // The substyle: the line through F along (-sin s, cos s), across the frame.
        double ts = 0;
        let(ts, [&] { return ctan(s); });
        if (ts == 0) {
            if (f.x1 <= 0 && 0 <= f.x2) skipStep([&] { z.xLine(0, -f.y2, 0, -f.y1, Palette16(12)); });
        } else {
            double xL = f.x1, yL = 0, xR = f.x2, yR = 0;
            let(yL, [&] { return cdiv(-xL, ts); });
            if (yL > f.y1) yL = f.y1, xL = -yL * ts;
            if (yL < f.y2) yL = f.y2, xL = -yL * ts;
            let(yR, [&] { return cdiv(-xR, ts); });
            if (yR < f.y2) yR = f.y2, xR = -yR * ts;
            if (yR > f.y1) yR = f.y1, xR = -yR * ts;
            skipStep([&] { z.xLine(xR, -yR, xL, -yL, Palette16(12)); });
        }

        // The hypotenuse C-P, started where it enters the frame.
        double sx = 0, sy = 0;
        auto atY = [&](double Y) {
            let(sx, [&] { return b + cdiv((px - b) * (Y - c), py - c); });
            sy = Y;
        };
        auto atX = [&](double X) {
            sx = X;
            let(sy, [&] { return c + cdiv((py - c) * (X - b), px - b); });
        };
        bool draw = false;
        const bool overFrame = f.x1 < b && b < f.x2;
        if (c > 0 && overFrame) {
            draw = true;
            if (c <= f.y1)
                sx = b, sy = c;
            else
                atY(f.y1);
        } else if (c <= 0 && overFrame) {
            draw = true;
            if (c > f.y2)
                sx = b, sy = c;
            else
                atY(f.y2);
        } else if (b < f.x1 && c < 0) {
            if (c < f.y2) {
                draw = true;
                atY(f.y2);
                if (sx < f.x1) atX(f.x1);
            }
        } else if (b < f.x1 && c >= 0) {
            draw = true;
            atX(f.x1);
            if (sy > f.y1) atY(f.y1);
        } else if (b > f.x2 && c < 0) {
            if (c < f.y2) {
                draw = true;
                atY(f.y2);
                if (sx > f.x2) atX(f.x2);
            }
        } else if (b > f.x2 && c >= 0) {
            draw = true;
            atX(f.x2);
            if (sy > f.y1) atY(f.y1);
        }
        if (draw) skipStep([&] { z.xLine(sx, -sy, px, -py, Palette16(15)); });
    });
}
