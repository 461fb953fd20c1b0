// Roman hour numerals I to XII drawn in outline: every I is a bar outlined by
// its two edges, V and X are outlined letters, and the numeral stands between
// a top and a bottom bar. Design units are numeral heights; a point (a, b) has
// a to the numeral's right and b up.
#include "glyphs/Glyphs.h"

#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "inputs/PanelRules.h"
#include "plot/Plot.h"

#include <cmath>

namespace {

struct Offset {
    double X = 0, Y = 0; // dial offset from the numeral's origin
};

constexpr int kRowSize = 21;

} // namespace

void DrawRomanNumeral(double& x, double& y, double angle, int hour, int flag) {
    DialState& d = dial();
    double h = 0;
    skipStep([&] { h = inputs::boxValue("txtNumbersize"); });
    skipStep([&] { d.gLat = inputs::boxValue("txtLAT"); });
    const double theta = angle + (1 - flag) * d.gPi / 2;
    const double sn = std::sin(theta), cs = std::cos(theta);

    const double w = 1.0 / 13;  // width of an I and of each bar of the X
    const double wV = 1.0 / 12; // width of each stroke of the V
    auto at = [&](double a, double b) { return Offset{h * (a * sn - b * cs), h * (a * cs + b * sn)}; };
    auto along = [&](Offset p, double da) { return Offset{p.X + h * da * sn, p.Y + h * da * cs}; };

    // Two rows of columns on the top and bottom lines; entries not listed stay at the origin.
    Offset top[kRowSize], bottom[kRowSize];
    static constexpr double kColumns[13] = {-25.0 / 52, -21.0 / 52, -17.0 / 52, -1.0 / 4,  -1.0 / 6,
                                            1.0 / 6,    1.0 / 4,    17.0 / 52,  21.0 / 52, 29.0 / 52,
                                            33.0 / 52,  41.0 / 52,  45.0 / 52};
    for (int k = 0; k < 13; ++k) {
        top[k] = at(kColumns[k], 0.5);
        bottom[k] = at(kColumns[k], -0.5);
    }
    bottom[14] = bottom[6];
    bottom[16] = bottom[6];
    bottom[18] = bottom[8];
    bottom[20] = bottom[10];
    auto T = [&](double k) -> Offset& {
        if (!(k >= 0 && k < kRowSize)) fail(FailKind::InvalidCall, "column out of range");
        return top[int(k)];
    };
    auto B = [&](double k) -> Offset& {
        if (!(k >= 0 && k < kRowSize)) fail(FailKind::InvalidCall, "column out of range");
        return bottom[int(k)];
    };

    daZire& p = plot();
    const int32_t colour = Palette16(7);
    auto stroke = [&](auto&& from, auto&& to) {
        skipStep([&] {
            const Offset a = from(), b = to();
            p.xLine(x + a.X, -(y + a.Y), x + b.X, -(y + b.Y), colour);
        });
    };
    // The design point halfway between the left end on the top line and the
    // right end on the bottom line falls on the given point.
    auto centre = [&](auto&& left, auto&& right) {
        skipStep([&] {
            const Offset l = left(), r = right();
            x = x - (l.X + r.X) / 2;
            y = y - (l.Y + r.Y) / 2;
        });
    };

    d.gCounter = 2;
    const bool vBranch = 3 < hour && hour < 9;
    const bool xBranch = !vBranch && hour > 3;
    double wc = w;
    if (vBranch) {
        wc = wV;
        d.gConstK = 2 * hour - 4;
        centre([&] { return hour == 4 ? T(1) : T(3); }, [&] { return hour == 4 ? B(6) : B(2 * hour - 4); });
        const double r17 = std::sqrt(17.0);
        const Offset t4v = at(-0.25 + r17 / 48, 0.5), t5v = at(0.25 - r17 / 48, 0.5);
        const Offset vi = at(0, -0.5 + r17 / 12), vb = at(0, -0.5);
        top[2] = at(-1.0 / 3, 0.5);
        top[7] = at(1.0 / 3, 0.5);
        top[8] = at(5.0 / 12, 0.5);
        const Offset b2v = at(-1.0 / 3, -0.5);
        skipStep([&] { d.gSubstyleHourAngle = cdiv(cs - 4 * sn, sn + 4 * cs); });
        stroke([&] { return T(3); }, [&] { return vb; });
        stroke([&] { return T(6); }, [&] { return vb; });
        stroke([&] { return t4v; }, [&] { return vi; });
        stroke([&] { return vi; }, [&] { return t5v; });
        if (hour == 4) {
            stroke([&] { return top[2]; }, [&] { return b2v; });
        }
    } else if (xBranch) {
        d.gConstK = 2 * hour - 14;
        centre([&] { return hour == 9 ? T(1) : T(3); }, [&] { return B(2 * hour - 4); });
        const Offset cl = at(-1.0 / 24, 0), nb = at(0, -0.1), cr = at(1.0 / 24, 0), nt = at(0, 0.1);
        d.gFrameX1 = nb.X;
        d.gFrameX2 = cr.X;
        stroke([&] { return T(3); }, [&] { return cl; });
        stroke([&] { return cl; }, [&] { return B(3); });
        stroke([&] { return T(4); }, [&] { return nt; });
        stroke([&] { return nt; }, [&] { return T(5); });
        stroke([&] { return nb; }, [&] { return B(5); });
        stroke([&] { return nb; }, [&] { return B(4); });
        stroke([&] { return T(6); }, [&] { return cr; });
        stroke([&] { return cr; }, [&] { return B(6); });
        if (hour == 9) stroke([&] { return T(2); }, [&] { return B(2); });
    } else {
        const int right = 2 * hour + 6;
        centre([&] { return T(7); }, [&] { return B(right); });
        stroke([&] { return along(T(7), -w); }, [&] { return along(T(right), w); });
        stroke([&] { return along(B(7), -w); }, [&] { return along(B(right), w); });
        if (hour == 1 || hour == 2 || hour == 3) {
            stroke([&] { return T(7); }, [&] { return B(7); });
            stroke([&] { return T(8); }, [&] { return B(8); });
        }
        if (hour == 2 || hour == 3) {
            stroke([&] { return T(9); }, [&] { return B(9); });
            stroke([&] { return T(10); }, [&] { return B(10); });
        }
        if (hour == 3) {
            stroke([&] { return T(11); }, [&] { return B(11); });
            stroke([&] { return T(12); }, [&] { return B(12); });
        }
    }

    // I's after the V or the X.
    auto iPair = [&](int k) { stroke([&] { return T(k); }, [&] { return B(k); }); };
    if (hour == 6 || hour == 7 || hour == 8 || hour == 11 || hour == 12) iPair(7), iPair(8);
    if (hour == 7 || hour == 8 || hour == 12) iPair(9), iPair(10);
    if (hour == 8) iPair(11), iPair(12);

    // The I before the V of IV or the X of IX; its right edge is already drawn.
    if (hour == 4 || hour == 9) {
        iPair(1);
        d.gCounter = 0;
        d.gConstK = 6;
    }

    if (vBranch || xBranch) {
        stroke([&] { return T(d.gCounter); }, [&] { return along(T(d.gConstK), wc); });
        stroke([&] { return B(d.gCounter); }, [&] { return along(B(d.gConstK), wc); });
    }
}
