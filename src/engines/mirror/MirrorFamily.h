#pragma once
// The sweep every line family of the reflection dial shares.
#include "engines/mirror/MirrorGeometry.h"

#include "plot/Plot.h"

namespace mirror {

// One line of a family: the loop variable runs from start to end by step (a
// counted loop; when var is given the variable also lives there, as the
// declination does in the dial state), the spot is computed at each value, and
// from the second value on a newer spot strictly inside the frame is joined to
// the previous spot, wherever that lies. The previous spot carries over from
// line to line; the first-step rule keeps lines apart.
struct FamilyLine {
    double start, end, step;
    int32_t colour;
    const LayerArg& layer;
    double* var = nullptr;
};

template <class SpotAt> void traceLine(LightSpot& ls, const FamilyLine& line, SpotAt&& spotAt) {
    daZire& z = plot();
    auto body = [&](double& v) {
        spotAt(v);
        if (v > line.start && ls.inside())
            skipStep([&] { z.xLine(ls.xg, -ls.yg, ls.xp, -ls.yp, line.colour, 1, true, line.layer); });
        ls.keep();
    };
    if (line.var)
        sweep(*line.var, line.start, line.end, line.step, body);
    else
        loop(line.start, line.end, line.step, body);
}

} // namespace mirror
